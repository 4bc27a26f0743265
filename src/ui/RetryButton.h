#pragma once
#include "engine/core/MonoBehaviour.h"

// Restarts the level, after a forced ad when one is due. The match being left is also
// dropped from the save, so a quit right after the restart cannot bring it back.
class RetryButton : public MonoBehaviour {
  public:
    void ShowForceAd();
    static void Restart();
    bool WantsUpdate() const override { return false; }
};
