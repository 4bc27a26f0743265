#pragma once
#include "core/GoalManager.h"
#include "engine/core/Behaviour.h"

// The popup layer's side of the match: answers the popups the match asks for
// (core/MatchPopups.h) while the layer lives, and opens the rank reward when a completed
// level grants a rank. The goal comes to life with the match, after the popup layer, so
// that hook is made as soon as it is there.
class MatchPopupHooks : public engine::Behaviour {
  public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Unhook();
    // The layer whose answers are in place: a layer that goes clears only its own.
    static inline MatchPopupHooks* answering_ = nullptr;
    engine::Weak<GoalManager> goal_;
    int rankHandler_ = 0;
};
