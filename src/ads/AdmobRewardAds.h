#pragma once
#include <memory>

#include "ads/BaseRewardedVideo.h"
#include "platform/AdNetworkService.h"

// The rewarded-video unit of our ad network. Every request builds a fresh network object.
class AdmobRewardAds : public BaseRewardedVideo {
  public:
    ~AdmobRewardAds() override;
    void UserOptToWatchAd() override;
    void Request() override;

    std::unique_ptr<NetworkAd> rewardBasedVideo;
};
