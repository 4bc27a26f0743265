#pragma once
#include "engine/core/Behaviour.h"

// Restarts the level, after a forced ad when one is due. The match being left is also
// dropped from the save, so a quit right after the restart cannot bring it back.
class RetryButton : public engine::Behaviour {
  public:
    void ShowForceAd();
    static void Restart();
    bool WantsUpdate() const override { return false; }
};
