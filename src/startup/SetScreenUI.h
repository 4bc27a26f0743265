#pragma once
#include "startup/Camera2D.h"
#include "startup/ScreenFitter.h"

namespace engine {
class EventSystem;
}  // namespace engine

// A landscape-designed canvas: wider than 16:9 it follows the height and the 2D camera
// shows 5 units up, narrower it follows the width with 6. Raises the drag threshold on
// dense screens (160 dpi = the threshold as set).
class SetScreenUI : public ScreenFitter {
  public:
    static constexpr float kAspect = 16.0f / 9.0f;
    static constexpr int kDpiDivisor = 160;
    static constexpr float kCameraSizeAtOrAbove = 5;
    static constexpr float kCameraSizeBelow = 6;

    engine::Weak<engine::EventSystem> dragHold;
    float scaler = 0;
    engine::Weak<Camera2D> scaleModel;

  protected:
    Rule rule() const override { return {kAspect, 1, 0}; }
    void OnMeasured(float aspect) override;
    void AfterFirstFit() override { RaiseDragThreshold(dragHold.get(), kDpiDivisor); }
};
