#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// One worker thread that writes files in the order they were asked for. Because every
// write goes through the same queue, two writes of one file never overlap and land in
// request order, whether they were queued (a saved match) or waited for (a direct save).
class FileWriteQueue {
  public:
    // Runs on the worker thread once the write has ended.
    using Done = std::function<void(bool ok, const std::string& error)>;

    static FileWriteQueue& Shared();
    FileWriteQueue() = default;
    ~FileWriteQueue();  // finishes what is queued, then stops
    FileWriteQueue(const FileWriteQueue&) = delete;
    FileWriteQueue& operator=(const FileWriteQueue&) = delete;

    void Enqueue(std::string path, std::string bytes, Done done = nullptr);
    // The bytes are made on the worker, so encoding a snapshot costs the caller nothing.
    // The path is copied into a kept slot, so a steady stream of saves asks no heap.
    void EnqueueProduced(const std::string& path, std::function<std::string()> produce,
                         Done done = nullptr);
    // Queues the write behind the ones already waiting and blocks until it has landed.
    bool WriteNow(std::string path, std::string bytes, std::string* error = nullptr);
    // Blocks until every queued write has ended (not from a completion).
    void Flush();
    size_t pendingCount() const;

  private:
    struct Job {
        std::string path;
        std::string bytes;
        Done done;
        std::function<std::string()> produce;  // when set, makes `bytes` on the worker
    };
    // First in, first out, over slots that are used again: the strings' and functions'
    // storage goes round between the slots and the worker instead of back to the heap.
    class JobFifo {
      public:
        bool empty() const { return count_ == 0; }
        size_t size() const { return count_; }
        Job& PushSlot() {
            if (count_ == slots_.size()) Grow();
            Job& job = slots_[(head_ + count_) % slots_.size()];
            ++count_;
            return job;
        }
        // Hands the oldest job over; the slot keeps what `out` held before.
        void PopInto(Job& out) {
            Job& job = slots_[head_];
            out.path.swap(job.path);
            out.bytes.swap(job.bytes);
            out.done = std::move(job.done);
            job.done = nullptr;
            out.produce = std::move(job.produce);
            job.produce = nullptr;
            head_ = (head_ + 1) % slots_.size();
            --count_;
        }

      private:
        void Grow() {
            std::vector<Job> bigger(slots_.empty() ? 4 : slots_.size() * 2);
            for (size_t i = 0; i < count_; ++i)
                std::swap(bigger[i], slots_[(head_ + i) % slots_.size()]);
            slots_.swap(bigger);
            head_ = 0;
        }
        std::vector<Job> slots_;
        size_t head_ = 0;
        size_t count_ = 0;
    };
    void Push(std::string&& bytes, const std::string& path, std::function<std::string()>&& produce,
              Done&& done);
    void Run();

    mutable std::mutex mtx_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    JobFifo jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
