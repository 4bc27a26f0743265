#pragma once
#include <chrono>
#include <functional>

// How far each frame advances time, and the wait that holds the target frame rate.
//
// Frames start on a fixed schedule of deadlines (frame k at start + k / rate), and the
// wait sleeps to the next deadline itself, not to "now + what is left", so rounding and
// wake-up latency never add up into a drift. A late frame starts the schedule again from
// when it ended instead of rushing the following ones. When presenting blocks (a vsync
// the back-end honours) and a frame ends about on its deadline, the schedule follows the
// display, so the two never beat against each other.
class FrameClock {
  public:
    using Clock = std::chrono::steady_clock;
    // What the clock reads and how it sleeps: the real ones unless a test gives others.
    struct Source {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
    };
    static Source RealSource();

    // fixedDt > 0: every frame advances exactly that (no sleeping). Headless runs without
    // it step by 1/60. Windowed runs measure real time.
    FrameClock(double fixedDt, bool headless, Source source = RealSource());
    // The step of the frame about to run.
    double NextDt();
    // Sleeps to the next deadline at Application::targetFrameRate.
    void WaitForNextFrame();
    // How long this frame's present took; call after presenting, before the wait.
    void NotePresent(double seconds);
    // The step "move" commands are paced by.
    double nominalDt() const;

  private:
    double fixedDt_;
    Source source_;
    Clock::time_point last_{};
    Clock::time_point deadline_{};
    bool scheduled_ = false;
    double presentSeconds_ = 0;  // of the frame being finished; 0 when it presented nothing
};
