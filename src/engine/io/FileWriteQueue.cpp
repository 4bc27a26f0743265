#include "engine/io/FileWriteQueue.h"

#include <exception>
#include <future>

#include "engine/io/FileIo.h"

namespace engine {

FileWriteQueue& FileWriteQueue::Shared() {
    static FileWriteQueue q;
    return q;
}

FileWriteQueue::~FileWriteQueue() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard<std::mutex> lock(mtx_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void FileWriteQueue::Push(std::string&& bytes, const std::string& path,
                          std::function<std::string()>&& produce, Done&& done) {
    {
        std::lock_guard<std::mutex> lock(mtx_);
        Job& job = jobs_.PushSlot();
        job.path.assign(path);
        job.bytes.swap(bytes);
        job.done = std::move(done);
        job.produce = std::move(produce);
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void FileWriteQueue::Enqueue(std::string path, std::string bytes, Done done) {
    Push(std::move(bytes), path, nullptr, std::move(done));
}

void FileWriteQueue::EnqueueProduced(const std::string& path, std::function<std::string()> produce,
                                     Done done) {
    std::string none;
    Push(std::move(none), path, std::move(produce), std::move(done));
}

bool FileWriteQueue::WriteNow(std::string path, std::string bytes, std::string* error) {
    bool onWorker;
    {
        std::lock_guard<std::mutex> lock(mtx_);
        // The worker must not wait for a job that only it can run, so a call from a completion
        // writes directly.
        onWorker = worker_.get_id() == std::this_thread::get_id();
    }
    if (onWorker) {
        // Asked from a completion on the worker itself: the queue ahead is already done.
        return FileIo::WriteAtomic(path, bytes, error);
    }
    std::promise<std::pair<bool, std::string>> result;
    auto landed = result.get_future();
    // Turns the completion into a value this thread can wait for; a failed write comes back as
    // false with its text.
    Enqueue(std::move(path), std::move(bytes), [&result](bool ok, const std::string& err) {
        result.set_value({ok, err});
    });
    auto [ok, err] = landed.get();
    if (error) *error = err;
    return ok;
}

void FileWriteQueue::Flush() {
    std::unique_lock<std::mutex> lock(mtx_);
    // busy_ stays set until a completion has returned, so a Flush from inside one would wait for
    // itself.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

size_t FileWriteQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(mtx_);
    return jobs_.size() + (busy_ ? 1 : 0);
}

void FileWriteQueue::Run() {
    std::unique_lock<std::mutex> lock(mtx_);
    Job job;  // kept across jobs: its storage goes back into the queue's slots
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping with nothing left
        jobs_.PopInto(job);
        busy_ = true;
        lock.unlock();
        std::string err;
        bool ok = true;
        if (job.produce) {
            try {
                job.bytes = job.produce();
            } catch (const std::exception& e) {
                ok = false;
                err = std::string("cannot encode ") + job.path + ": " + e.what();
            }
            job.produce = nullptr;  // the snapshot is freed here, on the worker
        }
        if (ok) ok = FileIo::WriteAtomic(job.path, job.bytes, &err);
        if (job.done) job.done(ok, err);
        job.done = nullptr;  // what it held goes now, not with the next job
        // The bytes too: kept, they would go round to a slot and be freed by the next
        // caller to take it, on the main thread (produced bytes are made anew anyway).
        std::string().swap(job.bytes);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
