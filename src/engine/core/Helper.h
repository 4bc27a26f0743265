#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Math.h"

namespace engine {

// Small helpers shared by every game folder.
struct Helper {
    // Current UTC time in whole seconds since 1970-01-01; every stored time stamp uses it.
    static int64_t GetTimestampSecond();
    // Angle of the direction in degrees from +x, counter-clockwise, minus 90.
    static float AngleFromDirUI(Vector2 dir);
    // The vector turned clockwise by the angle.
    static Vector2 RotateVector2DUI(Vector2 input, float angleDegree);
};

// The game's chatty log: gone entirely from release builds.
struct CommonLog {
#ifdef FD_RELEASE_LOG_OFF
    static constexpr bool kEnabled = false;
#else
    static constexpr bool kEnabled = true;
#endif
    template <class T>
    static void Log([[maybe_unused]] const T& obj) {
#ifndef FD_RELEASE_LOG_OFF
        Debug::Log(StrCat(obj));
#endif
    }
    template <class T>
    static void LogError([[maybe_unused]] const T& obj) {
#ifndef FD_RELEASE_LOG_OFF
        Debug::LogError(StrCat(obj));
#endif
    }
};

}  // namespace engine
