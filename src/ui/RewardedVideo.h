#pragma once
#include <functional>
#include <string>

// The popups' one door to rewarded videos. onSuccess runs only when a video has paid out.
// No ad unit is wired into the game yet, so no video is ever ready: the player is shown
// the ad notice, and nothing is paid.
struct RewardedVideo {
    static void Show(std::function<void()> onSuccess, const std::string& reason);
};
