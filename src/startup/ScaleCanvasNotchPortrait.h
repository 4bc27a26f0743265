#pragma once
#include "engine/core/MonoBehaviour.h"
#include "startup/SafeAreaFitter.h"

// Top and bottom insets only (a portrait notch and the home bar): the safe area's y and
// height, the full width.
class ScaleCanvasNotchPortrait : public SafeAreaFitter<MonoBehaviour> {
  public:
    Rect CurrSafeArea() const override {
        Rect s = Screen::safeArea();
        return {0, s.y, float(Screen::width), s.height};
    }
};
