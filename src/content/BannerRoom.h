#pragma once
#include "engine/core/Math.h"
#include "engine/core/MonoBehaviour.h"

class CanvasScaler;
class RectTransform;

// Keeps the match clear of the ad banner: while a banner takes the bottom of the screen,
// the canvas fits its reference layout into the screen above it and the match's panel
// ends where the banner begins. Without a banner it fits the whole screen, as authored.
class BannerRoom : public MonoBehaviour {
  public:
    Vector2 referenceResolution{1080, 1920};
    Weak<CanvasScaler> scaler;
    Weak<RectTransform> content;  // stretched over the canvas, lifted above the banner

    void Update() override;

    // Canvas units the banner takes at the bottom for a screen of w x h pixels with a
    // banner of `bannerPixels`, and the scaler's match and reference height that fit the
    // layout above it.
    struct Fit {
        float match;
        float referenceHeight;
        float bottom;
    };
    static Fit FitFor(int w, int h, float bannerPixels, Vector2 reference);

  private:
    float lastBanner_ = -1;
    int lastW_ = 0;
    int lastH_ = 0;
};
