#pragma once
#include "engine/core/Prefab.h"
#include "ui/PUType.h"

class PopupBase;

// One row of the popup table: which template a kind is built from, and where it stacks.
struct PUConfig {
    PUType type = PUType::GAME_OVER;
    engine::PrefabOf<PopupBase> prefab;
    int order = 0;  // higher is drawn above
};
