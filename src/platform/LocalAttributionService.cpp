/*
 * Notes each start of attribution, with its settings, in the analytics database. The start count
 * and the last config are kept in memory, so they work without a database too.
 */
#include "platform/LocalAttributionService.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
const char* YesNo(bool v) {
    return v ? "True" : "False";
}
}  // namespace

LocalAttributionService::LocalAttributionService(std::shared_ptr<AnalyticsDatabase> db)
    : db_(std::move(db)) {}

void LocalAttributionService::Start(const AttributionConfig& config) {
    AttributionLogLevel level = config.logLevel;
    // Only the local copy is raised to Info: the note shows the level in force, while `last_`
    // keeps the one asked for.
    if (level == AttributionLogLevel::Suppress && !config.allowSuppressLogLevel)
        level = AttributionLogLevel::Info;  // as the real service does
    ++startCount_;
    last_ = config;
    // The token names the app to the service; it is not written anywhere in full.
    std::string detail = StrCat("environment=", AttributionEnvironmentName(config.environment),
                                " appToken=", config.appToken.empty() ? "missing" : "set",
                                " logLevel=", AttributionLogLevelName(level),
                                " sendInBackground=", YesNo(config.sendInBackground),
                                " eventBuffering=", YesNo(config.eventBufferingEnabled),
                                " launchDeferredDeeplink=", YesNo(config.launchDeferredDeeplink));
    // A missing token only warns; the start is still counted and noted, with "appToken=missing".
    if (config.appToken.empty())
        Debug::LogWarning("Attribution: no app token in the settings; installs go unattributed");
    if (db_) db_->Add(ServiceNoteRecord{WallClock::NowSeconds(), "attribution", "started", detail});
}
