#pragma once
#include <vector>

#include "engine/io/JsonRecord.h"

// One band of the level-goal table: levels lvlFrom..lvlTo draw a goal in goalMin..goalMax.
struct GoalConfig {
    int lvlFrom = 0;
    int lvlTo = 0;
    int goalMin = 0;
    int goalMax = 0;
    FD_JSON_FIELDS(lvlFrom, lvlTo, goalMin, goalMax)
};

struct GoalConfigJSon {
    std::vector<GoalConfig> goalConfigs;
    FD_JSON_FIELDS(goalConfigs)
};
