#pragma once
#include "engine/tween/TweenCore.h"

namespace engine {

namespace tween_detail {

// The punch offset at x in [0, 1] of the cycle: N = max(2, floor(vibrato * duration))
// segments, segment i lasting a share 2(i + 1) / (N(N + 1)); the first goes to the punch,
// the next alternate sides with a falling strength (the back swings scaled by elasticity),
// the last returns to 0. Each segment eases from the previous target.
void PunchOffset(const Core& t, float x, float* out);

}  // namespace tween_detail

}  // namespace engine
