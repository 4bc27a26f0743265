#pragma once
#include <string>

#include "ads/shop/PackView.h"

// Rotates for a rewarded video: granted only when the video pays out.
class RotatedRewardVideo : public PackView {
  public:
    int rotateRewarded = 1;
    bool playAnimAfterWatchAd = false;
    std::string source;

    void OnClickBuy() override;
};
