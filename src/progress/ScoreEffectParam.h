#pragma once
#include "engine/core/Math.h"

// One group cleared by a drop: how many tiles, their value, and the mean world position
// of its cells (where the points and effects appear).
struct ScoreEffectParam {
    int count = 0;
    int value = 0;
    engine::Vector3 pos;
};
