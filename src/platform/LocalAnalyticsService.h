#pragma once
#include <memory>

#include "platform/AnalyticsDatabase.h"
#include "platform/AnalyticsService.h"

// Our analytics service: every event goes to the local database with the time and the
// user id, where a product team can query it.
class LocalAnalyticsService : public AnalyticsService {
  public:
    explicit LocalAnalyticsService(std::shared_ptr<AnalyticsDatabase> db);
    void SetAnalyticsCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void LogEvent(const std::string& name,
                  const std::vector<AnalyticsParameter>& parameters) override;

    const std::shared_ptr<AnalyticsDatabase>& database() const { return db_; }

  private:
    std::shared_ptr<AnalyticsDatabase> db_;
    bool enabled_ = true;
    std::string userId_;
};
