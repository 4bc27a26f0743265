#pragma once
#include <functional>
#include <string>

// The popups' door to forced full-screen ads, for the moments they offer one (the
// level-complete popup, the pause and retry buttons). The ad system registers the test
// and the show; without it no ad is ever due.
struct ForcedAd {
    static inline std::function<bool(bool isMatch)> isDue;
    static inline std::function<void(const std::string& reason, std::function<void()> callback)>
        show;

    // Shows a forced ad when one is due now; `callback` runs once either way, after the ad
    // or at once.
    static void ShowIfDue(const std::string& reason, std::function<void()> callback);
};
