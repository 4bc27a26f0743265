#pragma once
#include "engine/core/Behaviour.h"
#include "startup/SafeAreaFitter.h"

// Top and bottom insets only (a portrait notch and the home bar): the safe area's y and
// height, the full width.
class ScaleCanvasNotchPortrait : public SafeAreaFitter<engine::Behaviour> {
  public:
    engine::Rect CurrSafeArea() const override {
        engine::Rect s = engine::Screen::safeArea();
        return {0, s.y, float(engine::Screen::width), s.height};
    }
};
