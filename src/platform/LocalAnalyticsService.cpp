/*
 * Builds one database record per logged event, stamped when it is logged.
 */
#include "platform/LocalAnalyticsService.h"

#include "engine/core/Time.h"

using namespace engine;

LocalAnalyticsService::LocalAnalyticsService(std::shared_ptr<AnalyticsDatabase> db)
    : db_(std::move(db)) {}

void LocalAnalyticsService::LogEvent(const std::string& name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    // Events logged while collection is off are dropped, not held for later.
    if (!enabled_ || !db_) return;
    db_->Add(AnalyticsEventRecord{WallClock::NowSeconds(), userId_, name, parameters});
}
