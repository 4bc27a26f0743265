/*
 * Keeps analytics events in call order so a test can read back their names and parameters, and
 * throws on one chosen event name.
 */
#include "support/RecordingAnalyticsService.h"

#include <stdexcept>

std::string RecordingAnalyticsService::Event::Value(const std::string& key) const {
    // With a repeated key the first parameter wins.
    for (const auto& p : parameters)
        if (p.name == key) return p.value;
    return "<absent>";
}

void RecordingAnalyticsService::LogEvent(const std::string& name,
                                         const std::vector<AnalyticsParameter>& parameters) {
    // Throws before the push, so a refused event never shows up in events; an empty failOn refuses
    // nothing.
    if (!failOn.empty() && name == failOn) throw std::runtime_error("service refused " + name);
    events.push_back({name, parameters});
}

std::vector<std::string> RecordingAnalyticsService::Names() const {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    return names;
}
