#pragma once
#include <cstdint>
#include <functional>

// When a cleared level asks for a rating. The time of the last full-screen ad and the
// wait after it belong to the ad system, which registers them; without it no ad has been
// seen and the wait is the remote setting.
struct RatingSchedule {
    static inline std::function<int64_t()> lastAdTimeStamp;
    static inline std::function<int64_t()> timeToShowRating;

    // From the profile, the clock and the two values above.
    static bool IsDue();
};
