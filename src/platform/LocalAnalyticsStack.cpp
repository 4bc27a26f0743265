#include "platform/LocalAnalyticsStack.h"

#include "engine/core/Engine.h"
#include "platform/LocalAnalyticsService.h"
#include "platform/LocalAttributionService.h"
#include "platform/LocalSocialService.h"

using namespace engine;

namespace {
struct Stack {
    std::shared_ptr<AnalyticsDatabase> db;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<AttributionService> attribution;
    std::shared_ptr<SocialService> social;
};
Stack& Current() {
    static Stack s;
    return s;
}

// Empties a slot only while it still holds our service (a test may have put its own).
template <class Slot, class T>
void Release(const std::shared_ptr<T>& ours) {
    if (ours && Slot::Current() == ours.get()) Slot::Install(nullptr);
}
}  // namespace

void LocalAnalyticsStack::Install(const std::string& dataDir) {
    std::string path = dataDir + "/" + AnalyticsDatabase::kFileName;
    Stack& s = Current();
    if (s.db && s.db->path() == path) return;
    Uninstall();
    s.db = std::make_shared<AnalyticsDatabase>(path);
    s.analytics = std::make_shared<LocalAnalyticsService>(s.db);
    s.attribution = std::make_shared<LocalAttributionService>(s.db);
    s.social = std::make_shared<LocalSocialService>(s.db);
    AnalyticsServices::Install(s.analytics);
    AttributionServices::Install(s.attribution);
    SocialServices::Install(s.social);
    // However the run ends through the engine, the queued records reach the disk and the
    // writer stops while the rest of the program is still there.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddHook(Engine::Phase::Shutdown, [] { Uninstall(); });
    }
}

void LocalAnalyticsStack::Uninstall() {
    Stack& s = Current();
    if (!s.db) return;
    Release<AnalyticsServices>(s.analytics);
    Release<AttributionServices>(s.attribution);
    Release<SocialServices>(s.social);
    s = Stack{};  // the last owner of the database writes what is queued and closes it
}

std::shared_ptr<AnalyticsDatabase> LocalAnalyticsStack::database() {
    return Current().db;
}
