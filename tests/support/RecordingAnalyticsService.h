#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

// An analytics double for tests: keeps every call, and can be told to fail on an event.
class RecordingAnalyticsService : public AnalyticsService {
  public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        // The parameter's value, or "<absent>".
        std::string Value(const std::string& key) const;
    };

    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
    void SetUserId(const std::string& id) override { userId = id; }
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    std::vector<std::string> Names() const;

    std::vector<Event> events;
    bool collectionEnabled = false;
    std::string userId;
    // Events with this name throw instead of being kept.
    std::string failOn;
};
