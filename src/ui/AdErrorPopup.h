#pragma once
#include "ui/AnimPopupBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Shown when a rewarded video is asked for and none is ready: says whether the network
// is missing or the ad is still on its way.
class AdErrorPopup : public AnimPopupBase {
  public:
    engine::Text* txtNoti = nullptr;
    engine::GameObject* objIconNoNetwork = nullptr;
    engine::GameObject* objIconNoAd = nullptr;

    static constexpr const char* kLoadingText = "Loading ad...";
    static constexpr const char* kNoNetworkText = "No internet connection";

    void ShowPopup() override;
};
