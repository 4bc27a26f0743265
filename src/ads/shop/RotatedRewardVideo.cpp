#include "ads/shop/RotatedRewardVideo.h"

#include "ui/RewardedVideo.h"

using namespace engine;

void RotatedRewardVideo::OnClickBuy() {
    const int rotates = rotateRewarded;
    const bool anim = playAnimAfterWatchAd;
    // The pack may be gone by the time the video pays; the grant needs nothing of it.
    RewardedVideo::Show([rotates, anim] { GrantRotates(rotates, anim); }, Reason(source));
}
