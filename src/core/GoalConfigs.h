#pragma once
#include <string>
#include <vector>

#include "core/GoalConfig.h"

// The authored goal table, in table order.
class GoalConfigs {
  public:
    static constexpr int kEmptyTableGoal = 150;
    static constexpr const char* kDefaultFile = "goal_table.json";

    std::vector<GoalConfig> goalConfigs;
    const std::vector<GoalConfig>& GoalConfigsData() const { return goalConfigs; }

    // The table's JSON form, the same as the remote override: {"goalConfigs":[...]}.
    std::string ParseToJSonClass() const;
    // Reads the JSON form; false (table untouched) when it is not that form.
    bool ParseFromJson(const std::string& text);

    // The entry for a level: the first whose range holds it, else the last entry.
    static const GoalConfig* EntryFor(const std::vector<GoalConfig>& table, int level);
    // A goal for the level drawn from its entry; 150 for an empty table.
    static int DrawGoal(const std::vector<GoalConfig>& table, int level);

    // Reads assets/data/<file>; a missing or broken file gives an empty table.
    static GoalConfigs Load(const std::string& file = kDefaultFile);
};
