#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnalyticsService.h"

// Sits in front of the analytics service in use and keeps the events of this run (the
// newest kCapacity) for the overlay, passing every call on unchanged.
class DevAnalyticsTap : public AnalyticsService {
  public:
    static constexpr size_t kCapacity = 500;
    struct Event {
        double realTime = 0;  // seconds since the program started
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    explicit DevAnalyticsTap(std::shared_ptr<AnalyticsService> inner) : inner_(std::move(inner)) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    const std::deque<Event>& events() const { return events_; }
    int seen() const { return seen_; }
    const AnalyticsService* inner() const { return inner_.get(); }
    std::shared_ptr<AnalyticsService> innerShared() const { return inner_; }

    // Puts a tap in front of the installed service unless one is already there; none
    // installed, nothing to tap. Returns the tap in place, or null.
    static DevAnalyticsTap* EnsureInstalled();

  private:
    std::shared_ptr<AnalyticsService> inner_;
    std::deque<Event> events_;
    int seen_ = 0;
};
