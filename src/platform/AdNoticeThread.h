#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

// The ad network's own thread. Work is queued for a moment of the network's clock; the
// main thread moves that clock once a frame and waits until everything due by then has
// run, so a headless run with a fixed frame time stays repeatable while every notice
// still comes from this thread.
class AdNoticeThread {
  public:
    AdNoticeThread();
    ~AdNoticeThread();
    AdNoticeThread(const AdNoticeThread&) = delete;
    AdNoticeThread& operator=(const AdNoticeThread&) = delete;

    // Runs `task` on this thread once the clock has reached `at`. Any thread.
    void At(double at, std::function<void()> task);
    // Main thread: the clock moves to `now` (never back) and the device's network state
    // is taken; returns once every task due by then has run (or after a safety timeout).
    void Advance(double now, bool online);
    // The clock and network state as of the last Advance. Any thread.
    double Now() const;
    bool Online() const;
    size_t Pending() const;

  private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable handled_;
    // Keyed by (time, order queued), so tasks of one moment keep their order.
    std::map<std::pair<double, uint64_t>, std::function<void()>> tasks_;
    uint64_t queued_ = 0;
    double now_ = 0;
    bool online_ = true;
    uint64_t tick_ = 0;
    uint64_t doneTick_ = 0;
    bool stop_ = false;
    std::thread thread_;
};
