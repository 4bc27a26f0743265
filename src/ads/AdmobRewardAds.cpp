/*
 * Loads and shows one rewarded video at a time; each load replaces the network object and wires
 * its notices to the base class handlers.
 */
#include "ads/AdmobRewardAds.h"

#include "ads/ActionList.h"
#include "ads/AdConst.h"

using namespace engine;

AdmobRewardAds::~AdmobRewardAds() {
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
}

void AdmobRewardAds::Request() {
    isRequestingRewardedVideo = true;
    IsWaitingRequestVideo = false;
    // Lowered before the old object goes, because RewardedAdManager reads this flag to decide
    // whether a video can be offered.
    IsRewardedVideoLoaded = false;
    if (!AdConst::IsAdMobSDKInit()) return;
    if (rewardBasedVideo) rewardBasedVideo->Destroy();
    rewardBasedVideo = AdNetworkService::Current().CreateRewarded(AdConst::admobRewardedID);
    AdNotices n;
    n.loaded = OnMainThread(alive_, [this] { HandleRewardedVideoLoaded(); });
    std::weak_ptr<bool> alive = alive_;
    n.failedToLoad = [this, alive](const std::string& message) {
        OnMainThread(alive, [this, message] { HandleRewardBasedVideoFailedToLoad(message); })();
    };
    n.opening = OnMainThread(alive_, [this] { HandleRewardedVideoOpened(); });
    n.earnedReward = OnMainThread(alive_, [this] { HandleUserEarnedReward(); });
    n.closed = OnMainThread(alive_, [this] { HandleRewardedVideoClosed(); });
    rewardBasedVideo->SetNotices(std::move(n));
    rewardBasedVideo->Load(AdConst::TestDeviceRequest());
}

// The network object is asked here rather than the unit's own flag, so a video it no longer holds
// is not shown.
void AdmobRewardAds::UserOptToWatchAd() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) rewardBasedVideo->Show();
}
