#include "app/FrameClock.h"

#include <cerrno>
#include <thread>
#if defined(__linux__)
#include <time.h>
#endif

#include "engine/core/Application.h"

using namespace engine;

namespace {

using Clock = FrameClock::Clock;

// A present that blocked this share of a frame was held back by the display.
constexpr double kDisplayHeldShare = 0.25;
// How close to its deadline such a frame must end for the schedule to follow the display.
constexpr double kFollowShare = 0.1;

void SleepUntil(Clock::time_point t) {
#if defined(__linux__)
    // steady_clock is CLOCK_MONOTONIC here; an absolute sleep wakes on the deadline itself.
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    if (ns <= 0) return;
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
#else
    std::this_thread::sleep_until(t);
#endif
}

Clock::duration Seconds(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

}  // namespace

FrameClock::Source FrameClock::RealSource() {
    return {[] { return Clock::now(); }, SleepUntil};
}

FrameClock::FrameClock(double fixedDt, bool headless, Source source)
    : fixedDt_(fixedDt > 0 ? fixedDt
               : headless  ? 1.0 / 60
                           : 0),
      source_(std::move(source)) {}

double FrameClock::nominalDt() const {
    if (fixedDt_ > 0) return fixedDt_;
    return Application::targetFrameRate > 0 ? 1.0 / Application::targetFrameRate : 1.0 / 60;
}

double FrameClock::NextDt() {
    if (fixedDt_ > 0) return fixedDt_;
    Clock::time_point now = source_.now();
    double dt = last_ != Clock::time_point{} ? std::chrono::duration<double>(now - last_).count()
                                             : nominalDt();
    last_ = now;
    return dt;
}

void FrameClock::NotePresent(double seconds) {
    presentSeconds_ = seconds;
}

void FrameClock::WaitForNextFrame() {
    const double presented = presentSeconds_;
    presentSeconds_ = 0;
    if (fixedDt_ > 0 || Application::targetFrameRate <= 0) return;
    const double period = 1.0 / Application::targetFrameRate;
    const Clock::time_point now = source_.now();
    if (!scheduled_) {
        // The first frame began at the last NextDt.
        deadline_ = last_ != Clock::time_point{} ? last_ : now;
        scheduled_ = true;
    }
    deadline_ += Seconds(period);
    const double early = std::chrono::duration<double>(deadline_ - now).count();
    if (presented >= kDisplayHeldShare * period && early > 0 && early < kFollowShare * period) {
        deadline_ = now;  // the display paced this frame; keep in step with it
        return;
    }
    if (early <= 0) {
        // Late: the next frame starts now, and the schedule starts again from here once
        // a whole frame has been lost, so no burst of short frames follows.
        if (-early >= period) deadline_ = now;
        return;
    }
    source_.sleepUntil(deadline_);
}
