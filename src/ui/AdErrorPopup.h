#pragma once
#include "ui/AnimPopupBase.h"

class GameObject;
class Text;

// Shown when a rewarded video is asked for and none is ready: says whether the network
// is missing or the ad is still on its way.
class AdErrorPopup : public AnimPopupBase {
  public:
    Text* txtNoti = nullptr;
    GameObject* objIconNoNetwork = nullptr;
    GameObject* objIconNoAd = nullptr;

    static constexpr const char* kLoadingText = "Loading ad...";
    static constexpr const char* kNoNetworkText = "No internet connection";

    void ShowPopup() override;
};
