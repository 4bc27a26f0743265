#include "ads/AdGameLinks.h"

#include "ads/AdManager.h"
#include "core/InGameState.h"
#include "ui/ForcedAd.h"
#include "ui/RewardedVideo.h"

namespace AdGameLinks {

void Link(AdManager& ads) {
    RewardedVideo::player = [](std::function<void()> onSuccess, const std::string& reason,
                               std::function<void()> onClose) {
        if (AdManager::IsAlive())
            AdManager::instance->ShowRewardedVideo(std::move(onSuccess), reason,
                                                   std::move(onClose));
    };
    ForcedAd::isDue = [](bool isMatch) {
        return AdManager::IsAlive() && AdManager::instance->CheckShowForceAd(isMatch);
    };
    ForcedAd::show = [](const std::string& reason, std::function<void()> callback) {
        if (AdManager::IsAlive())
            AdManager::instance->ShowForceAd(1, reason, std::move(callback));
        else if (callback)
            callback();
    };
    // The return ad is asked for directly: only the lifetime floor and a loaded ad gate it.
    InGameState::onPauseAdDue = [] {
        if (AdManager::IsAlive()) AdManager::instance->ShowForceAd(1, "Off", nullptr);
    };
    SyncPauseSettings(ads);
}

void SyncPauseSettings(const AdManager& ads) {
    InGameState::timePauseApp = ads.TimePauseApp();
    InGameState::isShowForceAdPauseApp = ads.IsShowForceAdPauseApp();
}

void Unlink() {
    RewardedVideo::player = nullptr;
    ForcedAd::isDue = nullptr;
    ForcedAd::show = nullptr;
    InGameState::onPauseAdDue = nullptr;
    InGameState::isShowForceAdPauseApp = false;  // no ad system, no return ad
}

}  // namespace AdGameLinks
