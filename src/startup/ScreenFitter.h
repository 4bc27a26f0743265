#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
class EventSystem;
}  // namespace engine

// Fits one canvas's scaling to the screen's aspect ratio A = width / height: at or above
// the component's threshold the scaler matches one side, below it the other. It fits when
// created and again whenever the window changes size, exactly as a start at that size
// would: at the size notice, and on the next frame for a size set without one.
class ScreenFitter : public engine::Behaviour {
  public:
    engine::Weak<engine::CanvasScaler> canvasUi;
    int width = 0;  // screen pixels of the last fit
    int height = 0;

    // (width / reference.x)^(1 - match) * (height / reference.y)^match. Called with the
    // screen's height as `width`, its width as `height`, the screen as the reference and
    // match 1, it gives the aspect ratio.
    static float GetScale(int width, int height, engine::Vector2 scalerReferenceResolution,
                          float scalerMatchWidthOrHeight);
    // The larger of the current threshold and the whole part of dpi * threshold / divisor.
    static int RaisedDragThreshold(int current, float dpi, int divisor);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Measures the screen and sets the match (and camera); returns A.
    float Fit();

  protected:
    struct Rule {
        float threshold;       // A at or above it takes the first column
        float matchAtOrAbove;  // 0 width, 1 height
        float matchBelow;
    };
    virtual Rule rule() const = 0;
    virtual void OnMeasured(float aspect) = 0;
    // Runs once, after the first fit.
    virtual void AfterFirstFit() {}
    static void RaiseDragThreshold(engine::EventSystem* events, int divisor);

  private:
    void RefitIfResized();
    int sizeListener_ = 0;
};
