#pragma once
#include <string>

#include "ads/shop/PackView.h"

class OutOfRotatePU;

// Rotates for coins. Too few coins: nothing is charged, and the player is sent on to
// the shop (from the out-of-rotate offer) or told so (in the shop).
class RotateCoinPack : public PackView {
  public:
    int itemPrice = 20;
    int rotateRewarded = 1;
    bool playAnimAfterWatchAd = false;
    OutOfRotatePU* outOfRotatePU = nullptr;  // set when the pack sits in that offer
    std::string source;

    static constexpr const char* kNotEnoughCoins = "Not enough coins";

    void InitPack() override;
    void OnClickBuy() override;
};
