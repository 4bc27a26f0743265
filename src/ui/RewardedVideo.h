#pragma once
#include <functional>
#include <string>

// The popups' one door to rewarded videos. onSuccess runs only when a video has paid out.
// The ad system registers its player here; without one no video is ever ready: the
// player is shown the ad notice, and nothing is paid.
struct RewardedVideo {
    using Player = std::function<void(std::function<void()> onSuccess, const std::string& reason,
                                      std::function<void()> onClose)>;
    static inline Player player;

    static void Show(std::function<void()> onSuccess, const std::string& reason,
                     std::function<void()> onClose = nullptr);
};
