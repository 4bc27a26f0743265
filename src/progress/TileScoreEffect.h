#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "progress/ButterfliesEffectConfig.h"
#include "progress/PoolElem.h"

namespace engine {
class RectTransform;
}  // namespace engine

// A butterfly that flies from a cleared tile to the score and hands over its share of the
// points when it lands.
class TileScoreEffect : public PoolElem {
  public:
    ButterfliesEffectConfig butterfliesEffect;
    // The wings flap while it flies (optional; mirrored wings are fine).
    std::vector<engine::RectTransform*> wings;
    float flapPeriod = 0.09f;

    void PlayEffect(float additionalTimeMultiply);
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // The flight in progress (tests follow it).
    engine::Tween Flight() const;

  private:
    void Land();
    class CurveFlyer* flyer_ = nullptr;
    std::vector<engine::Tween> flaps_;
};
