/*
 * Computes a punch's offset directly from the cycle position, keeping nothing between calls.
 * PunchOffset finds the segment that holds x, asks SegmentTarget for the offsets at its two ends
 * and eases between them.
 */
#include "engine/tween/Punch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/tween/TweenPlayback.h"

namespace engine {

namespace tween_detail {
namespace {

float Magnitude(const float* v, int dims) {
    float m = 0;
    for (int i = 0; i < dims; ++i) m += v[i] * v[i];
    return std::sqrt(m);
}

// Where segment i heads, as an offset from the start.
void SegmentTarget(const Core& t, int i, int n, float strength, float* out) {
    const int dims = t.dims;
    if (i < 0 || i == n - 1) {
        std::fill(out, out + dims, 0.0f);
        return;
    }
    // With no strength, the division by strength below would be by zero.
    if (i == 0 || strength <= 0) {
        std::copy(t.to, t.to + dims, out);
        return;
    }
    const float e = Mathf::Clamp01(t.elasticity);
    // With a punch of 10, n = 5 and elasticity 0.5, segments 0 to 4 head for 10, -4, 6, -2 and 0.
    const float si = strength * (1.0f - static_cast<float>(i) / n);
    const bool back = (i % 2) != 0;
    const float len = std::min(strength, back ? si * e : si);
    const float k = (back ? -len : len) / strength;
    for (int d = 0; d < dims; ++d) out[d] = t.to[d] * k;
}

}  // namespace

void PunchOffset(const Core& t, float x, float* out) {
    const int dims = t.dims;
    if (x <= 0 || x >= 1) {
        std::fill(out, out + dims, 0.0f);
        return;
    }
    // A single segment would also be the last one, whose target is 0, so nothing would move.
    const int n = std::max(2, static_cast<int>(static_cast<float>(t.vibrato) * t.duration));
    const float total = static_cast<float>(n) * static_cast<float>(n + 1);
    // Segment i spans [i(i+1), (i+1)(i+2)) / (N(N+1)) of the cycle.
    int i = 0;
    while (i < n - 1 && static_cast<float>((i + 1) * (i + 2)) / total <= x) ++i;
    // With n = 5, total is 30; x = 0.25 falls in segment 2, which spans 6/30 to 12/30, so s is
    // 0.25.
    const float c0 = static_cast<float>(i * (i + 1)) / total;
    const float c1 = static_cast<float>((i + 1) * (i + 2)) / total;
    const float s = Mathf::Clamp01((x - c0) / (c1 - c0));
    const float strength = Magnitude(t.to, dims);
    float a[4], b[4];
    SegmentTarget(t, i - 1, n, strength, a);
    SegmentTarget(t, i, n, strength, b);
    const float eased = EaseAt(t, s);
    for (int d = 0; d < dims; ++d) out[d] = a[d] + (b[d] - a[d]) * eased;
}

}  // namespace tween_detail

}  // namespace engine
