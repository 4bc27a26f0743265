#pragma once
#include <memory>
#include <string>

#include "platform/AnalyticsDatabase.h"

// The desktop's analytics, attribution and social stand-ins, all over one "analytics.db"
// in the data folder. Installed once at start-up; Uninstall writes what is queued.
class LocalAnalyticsStack {
  public:
    static void Install(const std::string& dataDir);
    static void Uninstall();
    static std::shared_ptr<AnalyticsDatabase> database();
};
