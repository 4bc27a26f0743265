#include "app/FrameClock.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Application.h"

namespace {
double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / SDL_GetPerformanceFrequency();
}
}  // namespace

FrameClock::FrameClock(double fixedDt, bool headless)
    : fixedDt_(fixedDt > 0 ? fixedDt
               : headless  ? 1.0 / 60
                           : 0) {}

double FrameClock::nominalDt() const {
    if (fixedDt_ > 0) return fixedDt_;
    return Application::targetFrameRate > 0 ? 1.0 / Application::targetFrameRate : 1.0 / 60;
}

double FrameClock::NextDt() {
    uint64_t now = SDL_GetPerformanceCounter();
    frameStart_ = now;
    if (fixedDt_ > 0) return fixedDt_;
    double dt = last_ ? Seconds(now - last_) : nominalDt();
    last_ = now;
    return dt;
}

void FrameClock::WaitForNextFrame() {
    if (fixedDt_ > 0 || Application::targetFrameRate <= 0) return;
    double budget = 1.0 / Application::targetFrameRate;
    double spent = Seconds(SDL_GetPerformanceCounter() - frameStart_);
    // Sleep in whole milliseconds, leaving the last one to vsync or the next frame.
    if (double left = budget - spent; left > 0.0015)
        SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
}
