#pragma once
#include "engine/core/MonoSingleton.h"
#include "startup/SafeAreaFitter.h"

// Side insets only (a landscape notch): the safe area's x and width, the full height.
class ScaleCanvasNotch : public SafeAreaFitter<engine::MonoSingleton<ScaleCanvasNotch>> {
  public:
    engine::Rect CurrSafeArea() const override {
        engine::Rect s = engine::Screen::safeArea();
        return {s.x, 0, s.width, float(engine::Screen::height)};
    }
};
