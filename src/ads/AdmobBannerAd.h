#pragma once
#include <memory>

#include "ads/BannerAdModel.h"
#include "platform/AdNetworkService.h"

// The banner unit of our ad network: one banner view, made on first use, across the
// bottom of the screen. Once loaded the network keeps it on screen and refreshes it.
class AdmobBannerAd : public BannerAdModel {
  public:
    ~AdmobBannerAd() override;
    void Request() override;
    void Show() override;

    std::unique_ptr<NetworkAd> bannerView;
};
