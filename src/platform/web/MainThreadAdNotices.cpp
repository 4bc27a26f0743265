// The ad network's notices in the browser build, which has no threads: Advance runs what
// is due on the main thread itself, in the same order the desktop's thread would, before
// it returns, so the game sees the same notices at the same frames.
#include "platform/AdNoticeThread.h"

AdNoticeThread::AdNoticeThread() = default;

AdNoticeThread::~AdNoticeThread() = default;

void AdNoticeThread::At(double at, std::function<void()> task) {
    tasks_.emplace(std::make_pair(at, queued_++), std::move(task));
}

void AdNoticeThread::Advance(double now, bool online) {
    if (now > now_) now_ = now;
    online_ = online;
    ++tick_;
    Run();
}

double AdNoticeThread::Now() const {
    return now_;
}

bool AdNoticeThread::Online() const {
    return online_;
}

size_t AdNoticeThread::Pending() const {
    return tasks_.size();
}

void AdNoticeThread::Run() {
    // Tasks queued by a task for a moment already reached run in this same pass.
    while (!tasks_.empty() && tasks_.begin()->first.first <= now_) {
        auto task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
        if (task) task();
    }
    doneTick_ = tick_;
}
