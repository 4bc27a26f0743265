#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine
class ScreenFitter;

// Keeps the match clear of the ad banner: while a banner takes the bottom of the screen,
// the canvas fits its reference layout into the screen above it and the match's panel
// ends where the banner begins. Without a banner the canvas's own fitter has it back.
// It acts late in the frame, after any refit of a resize.
class BannerRoom : public engine::Behaviour {
  public:
    engine::Vector2 referenceResolution{1080, 1920};
    engine::Weak<engine::CanvasScaler> scaler;
    engine::Weak<ScreenFitter> fitter;
    engine::Weak<engine::RectTransform>
        content;  // stretched over its parent, lifted above the banner

    void LateUpdate() override;

    // Canvas units the banner takes at the bottom for a screen of w x h pixels with a
    // banner of `bannerPixels`, and the scaler's match and reference height that fit the
    // layout above it.
    struct Fit {
        float match;
        float referenceHeight;
        float bottom;
    };
    static Fit FitFor(int w, int h, float bannerPixels, engine::Vector2 reference);

  private:
    float lastBanner_ = -1;
    int lastW_ = 0;
    int lastH_ = 0;
};
