// FileWriteQueue for the browser build, which has no threads: queued writes run on the
// main thread when it is idle (requestIdleCallback, with a deadline so a busy match still
// gets them within half a second), in request order as on the desktop. Direct writes and
// Flush run what is queued ahead of them first.
#include <emscripten.h>

#include <exception>

#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"

namespace engine {

namespace {
FileWriteQueue* scheduledQueue = nullptr;
void (*runOne)(FileWriteQueue*) = nullptr;
}  // namespace

// clang-format off
EM_JS(void, fd_writes_schedule, (), {
    const run = function (deadline) {
        Module._fd_idle_writes(deadline && deadline.timeRemaining ? deadline.timeRemaining() : 8);
    };
    if (typeof requestIdleCallback === "function") requestIdleCallback(run, {timeout: 500});
    else setTimeout(run, 0);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void fd_idle_writes(double msLeft) {
    FileWriteQueue* q = scheduledQueue;
    scheduledQueue = nullptr;
    if (!q) return;
    double end = emscripten_get_now() + msLeft;
    // At least one write per idle turn, so a page that is never idle still saves.
    do runOne(q);
    while (q->pendingCount() > 0 && emscripten_get_now() < end);
    if (q->pendingCount() > 0 && !scheduledQueue) {
        scheduledQueue = q;
        fd_writes_schedule();
    }
}

// The page calls it when it is hidden or left: what waits for an idle turn is written now.
extern "C" EMSCRIPTEN_KEEPALIVE void fd_flush_writes() {
    FileWriteQueue::Shared().Flush();
}

// Writes still waiting for their idle turn (the page's test waits for none before a reload).
extern "C" EMSCRIPTEN_KEEPALIVE int fd_pending_writes() {
    return static_cast<int>(FileWriteQueue::Shared().pendingCount());
}

FileWriteQueue& FileWriteQueue::Shared() {
    static FileWriteQueue q;
    return q;
}

FileWriteQueue::~FileWriteQueue() {
    Flush();
    if (scheduledQueue == this) scheduledQueue = nullptr;
}

void FileWriteQueue::Push(std::string&& bytes, const std::string& path,
                          std::function<std::string()>&& produce, Done&& done) {
    Job& job = jobs_.PushSlot();
    job.path.assign(path);
    job.bytes.swap(bytes);
    job.done = std::move(done);
    job.produce = std::move(produce);
    Run();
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
    Flush();
    return FileIo::WriteAtomic(path, bytes, error);
}

void FileWriteQueue::Flush() {
    // A completion that writes again lands behind, and is run here too.
    while (!jobs_.empty() && !busy_) {
        Job job;
        jobs_.PopInto(job);
        busy_ = true;
        std::string err;
        bool ok = true;
        if (job.produce) {
            try {
                job.bytes = job.produce();
            } catch (const std::exception& e) {
                ok = false;
                err = std::string("cannot encode ") + job.path + ": " + e.what();
            }
            job.produce = nullptr;
        }
        if (ok) ok = FileIo::WriteAtomic(job.path, job.bytes, &err);
        busy_ = false;
        if (job.done) job.done(ok, err);
        if (stopping_) break;  // one job: the idle turn decides whether to go on
    }
    stopping_ = false;
}

size_t FileWriteQueue::pendingCount() const {
    return jobs_.size() + (busy_ ? 1 : 0);
}

// Schedules the idle turn; it runs one job at a time through Flush.
void FileWriteQueue::Run() {
    runOne = [](FileWriteQueue* q) {
        q->stopping_ = true;
        q->Flush();
    };
    if (!scheduledQueue) {
        scheduledQueue = this;
        fd_writes_schedule();
    }
}

}  // namespace engine
