#pragma once
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// One row of the starting-tile table: a level's `Vacant_tile` key -> starting tiles.
struct OccupiedData {
    int vacantCount = 0;
    int occupiedCount = 0;
};

// The starting-tile table (authored, or replaced by a remote JSON text).
struct OccupiedCountConfig {
    std::vector<OccupiedData> occupiedDatas;

    // In array order (a later duplicate key keeps the first value), then -1 -> 0.
    static std::map<int, int> ToDictionary(const std::vector<OccupiedData>& datas);
    // Reads assets/data/<file>; a missing or broken file gives an empty table.
    static OccupiedCountConfig Load(const std::string& file);
    static constexpr const char* kDefaultFile = "starting_tiles.json";
    // Writes the table to the log in its remote JSON form, ready to paste into the service.
    void ParseToJSonClass() const;
};

// JSON form: {"occupiedDatas":[{"vacantCount":4,"occupiedCount":6}, ...]}.
void from_json(const nlohmann::json& j, OccupiedData& d);
void to_json(nlohmann::json& j, const OccupiedData& d);
void from_json(const nlohmann::json& j, OccupiedCountConfig& c);
void to_json(nlohmann::json& j, const OccupiedCountConfig& c);
