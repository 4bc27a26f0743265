#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/render/Renderer.h"

// The look of one tile value: its picture and the effect it flies off with when cleared.
struct TileConfig {
    std::string iconName;  // sprite in assets/sprites
    std::shared_ptr<engine::Sprite> icon;
    engine::Prefab scoreEffect;  // the flying effect template, set by the effects when they exist
    std::string scoreEffectName;
    std::string scoreEffectTemplate;  // authored: which effect template the tile uses
    engine::Color burstColor =
        engine::Color::white();  // authored: the petals of its clearing burst
};
