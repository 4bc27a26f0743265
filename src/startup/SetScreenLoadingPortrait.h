#pragma once
#include "startup/ScreenFitter.h"

// A full-screen loading picture designed for portrait: at 9:16 or wider it follows the width,
// taller phones the height, so the picture always covers the screen.
class SetScreenLoadingPortrait : public ScreenFitter {
  public:
    static constexpr float kAspect = 9.0f / 16.0f;
    float scalerLoading = 0;

  protected:
    Rule rule() const override { return {kAspect, 0, 1}; }
    void OnMeasured(float aspect) override { scalerLoading = aspect; }
};
