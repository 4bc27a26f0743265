#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/tween/Ease.h"

// Flight settings of one butterfly template. Lengths are in the units of the effect layer
// (canvas units); the authored asset scales `lengthEffectFactor` to them.
struct ButterfliesEffectConfig {
    float duration = 0.9f;
    engine::Ease easeType = engine::Ease::OutQuad;
    float lengthEffectFactor = 0.1f;
    float deltaMinPosFinalX = 200;
    float deltaMinPosFinalY = 200;
    float deltaMaxPosFinalX = 400;
    float deltaMaxPosFinalY = 400;
    float deltaMinPosStartX = 500;
    float deltaMinPosStartY = 500;
    float deltaMaxPosStartX = 700;
    float deltaMaxPosStartY = 700;
    float addInTime = 0.15f;
    float countEffect = 0.3f;
    float lengthEffectFactorDuration = 0.001f;

    float Duration() const { return duration; }
    engine::Ease EaseType() const { return easeType; }
    float LengthEffectFactor() const { return lengthEffectFactor; }
    float DeltaMinPosFinalX() const { return deltaMinPosFinalX; }
    float DeltaMinPosFinalY() const { return deltaMinPosFinalY; }
    float DeltaMaxPosFinalX() const { return deltaMaxPosFinalX; }
    float DeltaMaxPosFinalY() const { return deltaMaxPosFinalY; }
    float DeltaMinPosStartX() const { return deltaMinPosStartX; }
    float DeltaMinPosStartY() const { return deltaMinPosStartY; }
    float DeltaMaxPosStartX() const { return deltaMaxPosStartX; }
    float DeltaMaxPosStartY() const { return deltaMaxPosStartY; }
    float AddInTime() const { return addInTime; }
    float CountEffect() const { return countEffect; }
    float LengthEffectFactorDuration() const { return lengthEffectFactorDuration; }

    static constexpr const char* kDefaultFile = "butterfly_effect.json";
    // The authored settings from assets/data/<file>; the code defaults when it is missing.
    static ButterfliesEffectConfig Load(const std::string& file = kDefaultFile);
};

void from_json(const nlohmann::json& j, ButterfliesEffectConfig& c);
