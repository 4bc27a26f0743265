#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/tween/Ease.h"

// Eases as the authored tables name them ("OutQuad", "InOutSine" ...).
struct EaseNames {
    static bool TryParse(const std::string& name, engine::Ease& out);
    // A name or the ease's number; anything else keeps the fallback.
    static engine::Ease Parse(const nlohmann::json& value, engine::Ease fallback);
};
