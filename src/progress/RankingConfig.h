#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

// One rank: the level whose completion grants it, its icon, title and coin reward.
struct RankingConfig {
    int levelRequirement = 0;
    std::string icon;  // sprite name in assets/sprites
    std::string name;
    int reward = 0;
};

void from_json(const nlohmann::json& j, RankingConfig& c);
void to_json(nlohmann::json& j, const RankingConfig& c);
