#pragma once
#include "engine/core/Behaviour.h"

// The ad side of --autoplay: closes a card once it may be closed, and watches a video to
// its end before collecting, a moment after each becomes possible, through the buttons.
class AdAutoPlayer : public engine::Behaviour {
  public:
    float reactionDelay = 0.5f;  // seconds of real time

    void Update() override;

  private:
    double readySince_ = -1;
};
