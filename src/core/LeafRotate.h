#pragma once
#include "engine/core/Behaviour.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

// A decoration that sways its object back and forth for ever.
class LeafRotate : public engine::Behaviour {
  public:
    float minDuration = 8;
    float maxDuration = 12;
    float minDeltaRotate = 15;
    float maxDeltaRotate = 30;
    // Out and back within one cycle, so each repetition starts where the last began.
    engine::AnimationCurve curve =
        engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});

    void Start() override;
    void OnDestroy() override { sway_.Kill(); }
    bool WantsUpdate() const override { return false; }
    const engine::Tween& Sway() const { return sway_; }

  private:
    engine::Tween sway_;
};
