#pragma once
#include "engine/core/MonoSingleton.h"
#include "startup/SafeAreaFitter.h"

// Side insets only (a landscape notch): the safe area's x and width, the full height.
class ScaleCanvasNotch : public SafeAreaFitter<MonoSingleton<ScaleCanvasNotch>> {
  public:
    Rect CurrSafeArea() const override {
        Rect s = Screen::safeArea();
        return {s.x, 0, s.width, float(Screen::height)};
    }
};
