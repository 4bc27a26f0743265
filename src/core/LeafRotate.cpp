#include "core/LeafRotate.h"

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"

void LeafRotate::Start() {
    const float duration = Random::Range(minDuration, maxDuration);
    const float delta = Random::Range(minDeltaRotate, maxDeltaRotate);
    const float z = transform()->localRotationZ();
    sway_ = DOLocalRotateZ(transform(), z + delta, duration, RotateMode::FastBeyond360)
                .SetEase(curve)
                .SetLoops(-1, LoopType::Restart);
}
