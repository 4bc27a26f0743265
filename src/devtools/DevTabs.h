#pragma once
#include <optional>
#include <string>

// The tabs of the developer overlay, in the order they are shown.
enum class DevTab {
    Settings,
    Profile,
    Difficulty,
    Ads,
    Analytics,
    Inspector,
    Frames,
    Report,
    Tests
};
constexpr int kDevTabCount = 9;

const char* DevTabName(DevTab t);   // "settings", ... as --dev-tab takes them
const char* DevTabTitle(DevTab t);  // the label on the tab
std::optional<DevTab> DevTabFromName(const std::string& name);
inline bool IsDevTabName(const std::string& name) {
    return DevTabFromName(name).has_value();
}
