/*
 * Translates popup kinds to their stored names and back through one table indexed by the kind's
 * number.
 */
#include "ui/PUType.h"

#include <array>

namespace {
// The position must equal the enum value: index 16 is RAKING_REWARD, 17 is MENU. A new kind needs
// its name at the matching place.
constexpr std::array<const char*, kPUTypeCount> kNames = {
    "GAME_OVER",     "PAUSE_MENU",    "GUIDE_MENU",    "SHOP_MENU",    "TUTORIAL_COMPLETE",
    "NEW_VERSION",   "EXIT_GAME",     "NOTI_TOAST",    "RATING_GAME",  "CLAIM_ROTATE",
    "NEW_BEST",      "AD_ERROR",      "OUT_OF_ROTATE", "OUT_OF_SPACE", "LOADING_AD",
    "RANKING_SCORE", "RAKING_REWARD", "MENU",          "START_LEVEL",  "COMPLETE_LVL",
    "FAILED_LVL",    "TIP",           "STATISTICS",
};
}  // namespace

std::string PUTypeName(PUType type) {
    auto i = static_cast<int32_t>(type);
    if (i < 0 || i >= kPUTypeCount) return std::to_string(i);
    return kNames[static_cast<size_t>(i)];
}

// Exact, case-sensitive match. Number text from PUTypeName is not read back: "23" gives no kind.
std::optional<PUType> PUTypeFromName(const std::string& name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<PUType>(i);
    return std::nullopt;
}
