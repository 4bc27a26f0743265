#pragma once
#include <memory>

#include "ads/InterstitialModel.h"
#include "platform/AdNetworkService.h"

// The interstitial unit of our ad network. Every request builds a fresh network object.
class AdmodInterstitalAd : public InterstitialModel {
  public:
    ~AdmodInterstitalAd() override;
    void Request() override;
    bool Show() override;

    std::unique_ptr<NetworkAd> curInterial;
};
