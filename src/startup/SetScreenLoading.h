#pragma once
#include "startup/ScreenFitter.h"

// A full-screen loading picture designed for landscape: the opposite match of SetScreenUI,
// so the picture covers the screen (cropped at the edges) instead of fitting inside it.
class SetScreenLoading : public ScreenFitter {
  public:
    static constexpr float kAspect = 16.0f / 9.0f;
    float scalerLoading = 0;

  protected:
    Rule rule() const override { return {kAspect, 0, 1}; }
    void OnMeasured(float aspect) override { scalerLoading = aspect; }
};
