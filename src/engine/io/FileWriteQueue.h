#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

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
    void EnqueueProduced(std::string path, std::function<std::string()> produce,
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
    void Run();

    mutable std::mutex mtx_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
