#pragma once
#include <nlohmann/json_fwd.hpp>

// Levels lvlFrom..lvlTo (both included) get a goal drawn from goalMin..goalMax (both included).
struct GoalConfig {
    int lvlFrom = 0;
    int lvlTo = 0;
    int goalMin = 0;
    int goalMax = 0;
    bool operator==(const GoalConfig&) const = default;
};

void from_json(const nlohmann::json& j, GoalConfig& c);
void to_json(nlohmann::json& j, const GoalConfig& c);
