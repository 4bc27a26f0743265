/*
 * Loads the count-up's timing from a JSON file and works out how long the count runs and which
 * number it shows.
 */
#include "core/ButtonRotateAnimConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "progress/DataFile.h"
#include "progress/EaseNames.h"

using namespace engine;

// With the defaults, 3 rotates take 0.6 s, 100 stop at 5 s and 0 still take 0.2 s.
float ButtonRotateAnimConfig::CountDuration(int rotatedClaimed) const {
    const float lo = minTimePerRotateAmountAnim;
    // std::clamp needs lo <= hi, so a configured cap below one step gives way to the step.
    const float hi = std::max(lo, maxTimeRotateAnim);
    return std::clamp(lo * rotatedClaimed, lo, hi);
}

int ButtonRotateAnimConfig::CountValue(int start, int end, float value) {
    return static_cast<int>(start + (end - start) * value);
}

ButtonRotateAnimConfig ButtonRotateAnimConfig::Load(const std::string& file) {
    ButtonRotateAnimConfig c;
    nlohmann::json j;
    if (!DataFile::Read(file, j) || !j.is_object()) return c;
    // A missing or non-numeric key leaves the field's default in place.
    auto read = [&](const char* key, float& field) {
        if (j.contains(key) && j[key].is_number()) field = j[key].get<float>();
    };
    read("maxScaleBtnAnim", c.maxScaleBtnAnim);
    read("timeScaleBtnAnim", c.timeScaleBtnAnim);
    read("minTimePerRotateAmountAnim", c.minTimePerRotateAmountAnim);
    read("maxTimeRotateAnim", c.maxTimeRotateAnim);
    if (j.contains("EaseType")) c.EaseType = EaseNames::Parse(j["EaseType"], c.EaseType);
    return c;
}
