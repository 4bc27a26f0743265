/*
 * Turns authored JSON values into eases: Parse tries a string against the name table, then an
 * integer against the enum's range, and hands back the caller's fallback when neither fits.
 */
#include "progress/EaseNames.h"

#include <nlohmann/json.hpp>
#include <utility>

using namespace engine;

namespace {
constexpr std::pair<const char*, Ease> kNames[] = {
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},   {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InBack", Ease::InBack},   {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
};
}  // namespace

// The match is exact, including case, and out is written only on success, so a caller's preset
// value survives a miss.
bool EaseNames::TryParse(const std::string& name, Ease& out) {
    for (const auto& [n, e] : kNames)
        if (name == n) {
            out = e;
            return true;
        }
    return false;
}

Ease EaseNames::Parse(const nlohmann::json& value, Ease fallback) {
    Ease e = fallback;
    if (value.is_string() && TryParse(value.get<std::string>(), e)) return e;
    // A float such as 3.0 is not an integer here and gets the fallback.
    if (value.is_number_integer()) {
        int i = value.get<int>();
        if (i >= 0 && i <= static_cast<int>(Ease::InOutBack)) return static_cast<Ease>(i);
    }
    return fallback;
}
