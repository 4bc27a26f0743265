/*
 * Works out the scale factor that Canvas applies to a root canvas, and has the root canvases laid
 * out again when a scaler is enabled on an active one.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFor(float w, float h, Vector2 ref, float match) {
    if (w <= 0 || h <= 0 || ref.x <= 0 || ref.y <= 0) return 1;
    // With w twice the reference, h half of it and match 0.5, the logs 1 and -1 blend to 0, so the
    // scale is 1.
    float lw = std::log2(w / ref.x), lh = std::log2(h / ref.y);
    return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(match)));
}

float CanvasScaler::ComputeScale(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    return ScaleFor(w, h, referenceResolution, matchWidthOrHeight);
}

void CanvasScaler::OnEnable() {
    if (auto* c = GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->isRootCanvas())
        Canvas::ForceUpdateCanvases();
}

}  // namespace engine
