/*
 * Converts goal records to and from JSON; a key missing on reading becomes 0, while writing emits
 * the four keys in full.
 */
#include "core/GoalConfig.h"

#include <nlohmann/json.hpp>

void from_json(const nlohmann::json& j, GoalConfig& c) {
    c.lvlFrom = j.value("lvlFrom", 0);
    c.lvlTo = j.value("lvlTo", 0);
    c.goalMin = j.value("goalMin", 0);
    c.goalMax = j.value("goalMax", 0);
}

void to_json(nlohmann::json& j, const GoalConfig& c) {
    j = {
        {"lvlFrom", c.lvlFrom}, {"lvlTo", c.lvlTo}, {"goalMin", c.goalMin}, {"goalMax", c.goalMax}};
}
