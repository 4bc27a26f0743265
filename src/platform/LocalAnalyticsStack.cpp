#include "platform/LocalAnalyticsStack.h"

#include "engine/core/Engine.h"
#include "platform/LocalAnalyticsService.h"
#include "platform/LocalAttributionService.h"
#include "platform/LocalSocialService.h"

namespace {
std::shared_ptr<AnalyticsDatabase>& Db() {
    static std::shared_ptr<AnalyticsDatabase> db;
    return db;
}
}  // namespace

void LocalAnalyticsStack::Install(const std::string& dataDir) {
    std::string path = dataDir + "/" + AnalyticsDatabase::kFileName;
    if (Db() && Db()->path() == path) return;
    Uninstall();
    Db() = std::make_shared<AnalyticsDatabase>(path);
    AnalyticsServices::Install(std::make_shared<LocalAnalyticsService>(Db()));
    AttributionServices::Install(std::make_shared<LocalAttributionService>(Db()));
    SocialServices::Install(std::make_shared<LocalSocialService>(Db()));
    // Whatever ends the run through the engine, the queued events reach the disk.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(Engine::Phase::Shutdown, [] {
            if (Db()) Db()->Flush();
        });
    }
}

void LocalAnalyticsStack::Uninstall() {
    if (!Db()) return;
    AnalyticsServices::Install(nullptr);
    AttributionServices::Install(nullptr);
    SocialServices::Install(nullptr);
    Db()->Flush();
    Db().reset();
}

std::shared_ptr<AnalyticsDatabase> LocalAnalyticsStack::database() {
    return Db();
}
