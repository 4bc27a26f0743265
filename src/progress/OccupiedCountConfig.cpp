/*
 * Turns the starting-tile table from JSON into rows and from rows into a lookup map, and back into
 * JSON for the log. Load hands the document from DataFile::Read to from_json, and ToDictionary
 * works on the resulting rows.
 */
#include "progress/OccupiedCountConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "progress/DataFile.h"

using namespace engine;

std::map<int, int> OccupiedCountConfig::ToDictionary(const std::vector<OccupiedData>& datas) {
    std::map<int, int> dic;
    for (const auto& d : datas) {
        if (!dic.emplace(d.vacantCount, d.occupiedCount).second)
            Debug::LogWarning(StrCat("Starting-tile table repeats key ", d.vacantCount));
    }
    // Set after the loop, so it also overrides a row with key -1: rows {4,6}, {4,9}, {-1,3} give
    // 4->6 and -1->0.
    dic[-1] = 0;
    return dic;
}

OccupiedCountConfig OccupiedCountConfig::Load(const std::string& file) {
    nlohmann::json j;
    OccupiedCountConfig c;
    if (DataFile::Read(file, j)) from_json(j, c);
    return c;
}

void OccupiedCountConfig::ParseToJSonClass() const {
    Debug::Log(nlohmann::json(*this).dump());
}

void from_json(const nlohmann::json& j, OccupiedData& d) {
    d.vacantCount = j.value("vacantCount", 0);
    d.occupiedCount = j.value("occupiedCount", 0);
}
void to_json(nlohmann::json& j, const OccupiedData& d) {
    j = nlohmann::json{{"vacantCount", d.vacantCount}, {"occupiedCount", d.occupiedCount}};
}
void from_json(const nlohmann::json& j, OccupiedCountConfig& c) {
    c.occupiedDatas.clear();
    // The const operator[] needs an existing key, so contains must come first. A row that is not
    // an object still throws.
    if (j.is_object() && j.contains("occupiedDatas") && j["occupiedDatas"].is_array())
        for (const auto& d : j["occupiedDatas"]) c.occupiedDatas.push_back(d.get<OccupiedData>());
}
void to_json(nlohmann::json& j, const OccupiedCountConfig& c) {
    j = nlohmann::json{{"occupiedDatas", c.occupiedDatas}};
}
