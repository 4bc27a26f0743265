#pragma once
#include "engine/core/Behaviour.h"

class PopupBase;

// The popup side of --autoplay: answers the top popup the way a steady player would,
// through its own buttons, once the popup has settled and been on screen a moment. A
// cleared level takes the normal reward; a failed one revives for coins when they
// suffice and replays otherwise. A rating request is passed by; a forced update is
// answered by going to the store, once. The shop and the menus are left alone.
class PopupAutoPlayer : public engine::Behaviour {
  public:
    float reactionDelay = 1.0f;  // seconds of real time a popup stays before the answer

    void Update() override;

  private:
    // The button name to press on this popup now, or null to leave it alone.
    static const char* Choice(const PopupBase& pu);
    PopupBase* watched_ = nullptr;
    PopupBase* answered_ = nullptr;
    double seenAt_ = 0;
};
