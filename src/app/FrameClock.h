#pragma once
#include <cstdint>

// How far each frame advances time, and the wait that holds the target frame rate.
class FrameClock {
  public:
    // fixedDt > 0: every frame advances exactly that (no sleeping). Headless runs without
    // it step by 1/60. Windowed runs measure real time.
    FrameClock(double fixedDt, bool headless);
    // The step of the frame about to run.
    double NextDt();
    // Sleeps what is left of the frame at Application::targetFrameRate.
    void WaitForNextFrame();
    // The step "move" commands are paced by.
    double nominalDt() const;

  private:
    double fixedDt_;
    uint64_t last_ = 0;
    uint64_t frameStart_ = 0;
};
