#pragma once
#include <functional>

#include "core/MatchEnd.h"

// The popups the match asks for. The popup layer sits above the match, so it registers
// these when it comes up and clears them when it goes; until then the match shows none.
struct MatchPopups {
    // The end-of-match banner for a match that has just ended.
    static inline std::function<void(MatchEnd)> showEndBanner;
    // true: the cover that blocks play while a full-screen ad loads; false: lift it.
    static inline std::function<void(bool)> showLoadingAdCover;
    // The tip that opens a level which brings something new.
    static inline std::function<void()> showTip;
    // The rotate counter's way to the shop.
    static inline std::function<void()> openShop;

    static void Clear() {
        showEndBanner = nullptr;
        showLoadingAdCover = nullptr;
        showTip = nullptr;
        openShop = nullptr;
    }
};
