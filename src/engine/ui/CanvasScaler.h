#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sets its root canvas's scale factor from the window size.
class CanvasScaler : public UIBehaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 follows the width, 1 the height, in between blends on a log scale.
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;  // for ConstantPixelSize

    float ComputeScale(float screenW, float screenH) const;
    // scale = 2^lerp(log2(w / refW), log2(h / refH), match)
    static float ScaleFor(float screenW, float screenH, Vector2 reference, float match);
    void OnEnable() override;
};

}  // namespace engine
