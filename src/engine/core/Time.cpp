/*
 * Keeps the frame clocks, advanced by one real time step per call, and a wall clock whose source
 * can be replaced. An empty replacement function means the system clock.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

void Time::Advance(double realDt) {
    if (realDt < 0) realDt = 0;
    unscaledDeltaTime = static_cast<float>(realDt);
    // The cap comes before the scale: a 1 s hitch at scale 2 with the default cap gives 2/3 s. The
    // unscaled values keep the full second.
    deltaTime = std::min(static_cast<float>(realDt), maximumDeltaTime) * timeScale;
    time += deltaTime;
    unscaledTime += realDt;
    realtimeSinceStartup += realDt;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = realtimeSinceStartup = 0;
    timeScale = 1;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
}

namespace {
std::function<int64_t()>& ClockFn() {
    static std::function<int64_t()> fn;
    return fn;
}
}  // namespace

int64_t WallClock::NowSeconds() {
    if (ClockFn()) return ClockFn()();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
void WallClock::Set(std::function<int64_t()> fn) {
    ClockFn() = std::move(fn);
}
void WallClock::Reset() {
    ClockFn() = nullptr;
}

}  // namespace engine
