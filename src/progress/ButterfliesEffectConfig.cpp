/*
 * Fills butterfly flight settings from a JSON data file, with the struct's initial values standing
 * in for whatever is not given. Load reads the document through DataFile and converts it with
 * from_json; a file that can't be read or converted yields the complete defaults.
 */
#include "progress/ButterfliesEffectConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "progress/DataFile.h"
#include "progress/EaseNames.h"

using namespace engine;

void from_json(const nlohmann::json& j, ButterfliesEffectConfig& c) {
    // A missing key returns the field's present value, so a partial file overrides only what it
    // names. A value of the wrong type throws, which Load catches.
    auto read = [&](const char* key, float& field) { field = j.value(key, field); };
    read("duration", c.duration);
    // Checked first because indexing a const JSON object with a missing key is not allowed.
    if (j.contains("easeType")) c.easeType = EaseNames::Parse(j["easeType"], c.easeType);
    read("lengthEffectFactor", c.lengthEffectFactor);
    read("deltaMinPosFinalX", c.deltaMinPosFinalX);
    read("deltaMinPosFinalY", c.deltaMinPosFinalY);
    read("deltaMaxPosFinalX", c.deltaMaxPosFinalX);
    read("deltaMaxPosFinalY", c.deltaMaxPosFinalY);
    read("deltaMinPosStartX", c.deltaMinPosStartX);
    read("deltaMinPosStartY", c.deltaMinPosStartY);
    read("deltaMaxPosStartX", c.deltaMaxPosStartX);
    read("deltaMaxPosStartY", c.deltaMaxPosStartY);
    read("addInTime", c.addInTime);
    read("countEffect", c.countEffect);
    read("lengthEffectFactorDuration", c.lengthEffectFactorDuration);
}

ButterfliesEffectConfig ButterfliesEffectConfig::Load(const std::string& file) {
    ButterfliesEffectConfig c;
    nlohmann::json j;
    if (!DataFile::Read(file, j)) return c;
    try {
        c = j.get<ButterfliesEffectConfig>();
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("Butterfly settings " + file + ": " + e.what());
        // One bad field drops the whole file, so authored and default values are not mixed by a
        // half-finished read.
        c = {};
    }
    return c;
}
