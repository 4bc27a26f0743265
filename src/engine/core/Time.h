#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Frame time. Advanced once per frame by the engine loop.
struct Time {
    static inline float deltaTime = 0;          // scaled, capped by maximumDeltaTime
    static inline float unscaledDeltaTime = 0;  // real time of the frame
    static inline double time = 0;              // game time since start (scaled)
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;

    static void Advance(double realDt);
    static void Reset();
};

// The wall clock behind time stamps; tests replace it.
struct WallClock {
    static int64_t NowSeconds();
    static void Set(std::function<int64_t()> fn);
    static void Reset();
};

}  // namespace engine
