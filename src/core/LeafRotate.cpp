/*
 * Runs one endless tween on the object's local z rotation, from the angle it has at start. Random
 * length and swing keep several leaves out of step.
 */
#include "core/LeafRotate.h"

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

void LeafRotate::Start() {
    const float duration = Random::Range(minDuration, maxDuration);
    const float delta = Random::Range(minDeltaRotate, maxDeltaRotate);
    const float z = transform()->localRotationZ();
    sway_ = TweenLocalRotateZ(transform(), z + delta, duration, RotateMode::FastBeyond360)
                .SetEase(curve)
                .SetLoops(-1, LoopType::Restart);
}
