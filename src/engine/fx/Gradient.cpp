/*
 * Sorts colour keys by time once, on construction, so that Evaluate can find the two keys around a
 * time by binary search.
 */
#include "engine/fx/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::initializer_list<GradientKey> keys) : keys_(keys) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    // Past the two end checks, t lies between the first and last times, so both hi and hi - 1
    // exist. Keys at 0 and 0.5 with t = 0.2 blend at 0.4.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const GradientKey& k) { return v < k.time; });
    const GradientKey& b = *hi;
    const GradientKey& a = *(hi - 1);
    const float span = b.time - a.time;
    return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
}

}  // namespace engine
