/*
 * Wall-clock and 2D direction helpers for the UI.
 */
#include "engine/core/Helper.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

int64_t Helper::GetTimestampSecond() {
    return WallClock::NowSeconds();
}

// Up (0, 1) gives 90 - 90 = 0, right (1, 0) gives -90.
float Helper::AngleFromDirUI(Vector2 dir) {
    return std::atan2(dir.y, dir.x) * Rad2Deg - 90.0f;
}

// Turning (0, 1) by 90 gives (1, 0).
Vector2 Helper::RotateVector2DUI(Vector2 v, float angleDegree) {
    float r = -angleDegree * Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
