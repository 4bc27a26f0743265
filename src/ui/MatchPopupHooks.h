#pragma once
#include "core/GoalManager.h"
#include "engine/core/MonoBehaviour.h"

// Opens the popups that the match announces through its events: the rank reward when a
// completed level grants a rank. The goal comes to life with the match, after the
// popup layer, so the hook is made as soon as it is there.
class MatchPopupHooks : public MonoBehaviour {
  public:
    void Update() override;
    void OnDestroy() override;

  private:
    void Unhook();
    Weak<GoalManager> goal_;
    int rankHandler_ = 0;
};
