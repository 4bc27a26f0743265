/*
 * Runs queued tasks on one worker thread, in step with a clock moved from outside. Advance raises
 * tick_ and waits; Run executes the due tasks and then copies the tick into doneTick_, which
 * releases the waiter. One mutex guards all of this state.
 */
#include "platform/AdNoticeThread.h"

#include <chrono>

#include "engine/core/Debug.h"

using namespace engine;

AdNoticeThread::AdNoticeThread() : thread_([this] { Run(); }) {}

AdNoticeThread::~AdNoticeThread() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    // Run checks stop_ only between passes, so a pass under way finishes its due tasks before the
    // join returns; tasks for later moments are dropped.
    thread_.join();
}

void AdNoticeThread::At(double at, std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.emplace(std::make_pair(at, queued_++), std::move(task));
}

void AdNoticeThread::Advance(double now, bool online) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (now > now_) now_ = now;
    online_ = online;
    const uint64_t tick = ++tick_;
    wake_.notify_all();
    // A handler that never returns must not freeze the game.
    if (!handled_.wait_for(lock, std::chrono::seconds(2), [&] { return doneTick_ >= tick; }))
        Debug::LogError("ad network: its thread did not answer within 2 seconds");
}

double AdNoticeThread::Now() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

bool AdNoticeThread::Online() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return online_;
}

size_t AdNoticeThread::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

void AdNoticeThread::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || doneTick_ != tick_; });
        if (stop_) return;
        const uint64_t tick = tick_;
        // Tasks queued by a task for a moment already reached run in this same pass.
        while (!tasks_.empty() && tasks_.begin()->first.first <= now_) {
            // The task leaves the map before the unlock, because it may call At, which takes the
            // mutex and changes the map.
            auto task = std::move(tasks_.begin()->second);
            tasks_.erase(tasks_.begin());
            lock.unlock();
            if (task) task();
            lock.lock();
        }
        doneTick_ = tick;
        handled_.notify_all();
    }
}
