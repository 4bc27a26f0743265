#pragma once
#include <string>
#include <vector>

#include "platform/ServiceSlot.h"

// One named text parameter of an analytics event, as the service takes it.
struct AnalyticsParameter {
    std::string name;
    std::string value;
    bool operator==(const AnalyticsParameter&) const = default;
};

// The analytics service: collection switch, the user id, and events with their parameters
// in order. Implementations may throw from LogEvent; the caller reports and goes on.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
};

using AnalyticsServices = ServiceSlot<AnalyticsService>;
