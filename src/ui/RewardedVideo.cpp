/*
 * Passes a video request to the registered player, or logs the reason and opens the ad notice when
 * there is none.
 */
#include "ui/RewardedVideo.h"

#include "engine/core/Helper.h"
#include "ui/AdErrorPopup.h"
#include "ui/PopupManager.h"

using namespace engine;

void RewardedVideo::Show(std::function<void()> onSuccess, const std::string& reason,
                         std::function<void()> onClose) {
    // The callbacks move into the player; on the other path neither one runs.
    if (player) {
        player(std::move(onSuccess), reason, std::move(onClose));
        return;
    }
    CommonLog::Log("Rewarded video not ready: " + reason);
    if (PopupManager::IsAlive()) PopupManager::instance->ShowPopup<AdErrorPopup>(PUType::AD_ERROR);
}
