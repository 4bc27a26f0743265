/*
 * Stands in for a social SDK by counting its calls and noting them in the analytics database. Init
 * finishes in a posted task that holds a weak reference to the service, so it can tell whether the
 * service still exists.
 */
#include "platform/LocalSocialService.h"

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

using namespace engine;

LocalSocialService::LocalSocialService(std::shared_ptr<AnalyticsDatabase> db)
    : db_(std::move(db)) {}

void LocalSocialService::Init(std::function<void()> onInitComplete,
                              std::function<void(bool)> onHideGame) {
    ++initCount_;
    onHideGame_ = std::move(onHideGame);
    // A service dropped before the next frame simply never completes.
    MainThread::Post([this, alive = std::weak_ptr<int>(alive_), done = std::move(onInitComplete)] {
        if (alive.expired()) return;
        // A second Init still calls its callback but adds no second note.
        if (!initialized_) Note("initialised");
        initialized_ = true;
        if (done) done();
    });
}

void LocalSocialService::ActivateApp() {
    ++activationCount_;
    Note("app activated");
}

void LocalSocialService::Note(const char* what) {
    if (db_) db_->Add(ServiceNoteRecord{WallClock::NowSeconds(), "social", what, ""});
}
