/*
 * Maps each overlay tab to its short name and title through one table, and finds a tab again by
 * name.
 */
#include "devtools/DevTabs.h"

namespace {
struct TabText {
    const char* name;
    const char* title;
};
// Rows must follow the order of DevTab, whose value is the index.
constexpr TabText kTabs[kDevTabCount] = {
    {"settings", "Settings"}, {"profile", "Profile"},     {"difficulty", "Difficulty"},
    {"ads", "Ads"},           {"analytics", "Analytics"}, {"inspector", "Inspector"},
    {"frames", "Frames"},     {"report", "Bug report"},   {"tests", "Tests"},
};
}  // namespace

const char* DevTabName(DevTab t) {
    return kTabs[static_cast<int>(t)].name;
}

const char* DevTabTitle(DevTab t) {
    return kTabs[static_cast<int>(t)].title;
}

// The match is exact, case included; an unknown name gives nullopt.
std::optional<DevTab> DevTabFromName(const std::string& name) {
    for (int i = 0; i < kDevTabCount; ++i)
        if (name == kTabs[i].name) return static_cast<DevTab>(i);
    return std::nullopt;
}
