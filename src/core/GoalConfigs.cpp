/*
 * Turns the goal table into JSON text and back, and draws a random score goal for a level from it.
 * Load feeds the parsed file through ParseFromJson, so a file and any other table text pass the
 * same checks. DrawGoal works on whichever table it is handed, finding the entry with EntryFor
 * first.
 */
#include "core/GoalConfigs.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/io/JsonUtility.h"
#include "progress/DataFile.h"

using namespace engine;

std::string GoalConfigs::ParseToJSonClass() const {
    return JsonUtility::ToJson(GoalConfigJSon{goalConfigs});
}

bool GoalConfigs::ParseFromJson(const std::string& text) {
    auto j = JsonUtility::Parse(text);
    if (!j || !j->is_object() || !j->contains("goalConfigs") || !(*j)["goalConfigs"].is_array())
        return false;
    // Entries are read into a temporary and moved over only on success, so a bad entry leaves the
    // current table as it was.
    GoalConfigJSon read;
    if (JsonResult r = JsonUtility::FromJson(*j, read); !r) {
        Debug::LogError("Goal table: " + r.error);
        return false;
    }
    goalConfigs = std::move(read.goalConfigs);
    return true;
}

const GoalConfig* GoalConfigs::EntryFor(const std::vector<GoalConfig>& table, int level) {
    if (table.empty()) return nullptr;
    for (const auto& c : table)
        if (c.lvlFrom <= level && level <= c.lvlTo) return &c;
    return &table.back();
}

int GoalConfigs::DrawGoal(const std::vector<GoalConfig>& table, int level) {
    const GoalConfig* c = EntryFor(table, level);
    if (!c) return kEmptyTableGoal;
    // A reversed range is an authoring slip; draw from it the right way round.
    const int lo = std::min(c->goalMin, c->goalMax), hi = std::max(c->goalMin, c->goalMax);
    // In 64 bits: a remote goalMax of 2147483647 has no int one past it.
    const int64_t span = int64_t{hi} - lo + 1;
    // For 100 to 150 the span is 51 and the offset runs from 0 to 50, so both ends can be drawn.
    if (span <= std::numeric_limits<int>::max())
        return static_cast<int>(lo + Random::Range(0, static_cast<int>(span)));
    return static_cast<int>(std::uniform_int_distribution<int64_t>(lo, hi)(Random::engine()));
}

GoalConfigs GoalConfigs::Load(const std::string& file) {
    GoalConfigs out;
    nlohmann::json j;
    if (DataFile::Read(file, j) && !out.ParseFromJson(j.dump()))
        Debug::LogError("Goal table " + file + " is not a goal table");
    return out;
}
