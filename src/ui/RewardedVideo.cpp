#include "ui/RewardedVideo.h"

#include "engine/core/Helper.h"
#include "ui/AdErrorPopup.h"
#include "ui/PopupManager.h"

void RewardedVideo::Show(std::function<void()>, const std::string& reason) {
    CommonLog::Log("Rewarded video not ready: " + reason);
    if (PopupManager::IsAlive()) PopupManager::instance->ShowPopup<AdErrorPopup>(PUType::AD_ERROR);
}
