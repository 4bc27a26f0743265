#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// value + delta held inside [lo, hi]: balances and counters stop at their ends instead of
// wrapping round.
inline int SaturatingAdd(int value, int64_t delta, int lo = std::numeric_limits<int>::min(),
                         int hi = std::numeric_limits<int>::max()) {
    const int64_t sum = static_cast<int64_t>(value) + delta;  // delta comes from an int
    return static_cast<int>(std::clamp<int64_t>(sum, lo, hi));
}
