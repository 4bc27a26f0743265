/*
 * Converts one rank row to and from JSON; an absent key becomes 0 or an empty string, while a
 * value of the wrong type throws.
 */
#include "progress/RankingConfig.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, RankingConfig& c) {
    c.levelRequirement = j.value("levelRequirement", 0);
    c.icon = j.value("icon", std::string());
    c.name = j.value("name", std::string());
    c.reward = j.value("reward", 0);
}

void to_json(nlohmann::json& j, const RankingConfig& c) {
    j = {{"levelRequirement", c.levelRequirement},
         {"icon", c.icon},
         {"name", c.name},
         {"reward", c.reward}};
}
