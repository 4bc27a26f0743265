#pragma once
#include "startup/ScreenFitter.h"

namespace engine {
class EventSystem;
}  // namespace engine

// A portrait-designed canvas: at 9:16 or wider it follows the height, taller phones
// follow the width, so the whole layout always fits. 240 dpi keeps the threshold as set.
class SetScreenUIPortrait : public ScreenFitter {
  public:
    static constexpr float kAspect = 9.0f / 16.0f;
    static constexpr int kDpiDivisor = 240;

    engine::Weak<engine::EventSystem> dragHold;
    float scaler = 0;

  protected:
    Rule rule() const override { return {kAspect, 1, 0}; }
    void OnMeasured(float aspect) override { scaler = aspect; }
    void AfterFirstFit() override { RaiseDragThreshold(dragHold.get(), kDpiDivisor); }
};
