#pragma once
#include <string>

#include "engine/core/Math.h"

// What the local ad network promotes: the game's own features, one a creative.
struct AdCreative {
    const char* title;
    const char* line;
    const char* sprite;
    engine::Vector2 spriteSize;
    const char* bannerLine;
};

namespace AdCreatives {
// The creative for an ad's serial number; they take turns.
const AdCreative& For(int serial);
int Count();
}  // namespace AdCreatives
