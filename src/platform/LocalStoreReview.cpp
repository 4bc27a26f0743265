/*
 * Plays the store's two-step review flow: a request yields a token, and a launch must hand that
 * token back to get a card or a scripted answer. Both steps answer through the main-thread queue,
 * so no callback runs inside the call that caused it. The pending token ties the steps together.
 */
#include "platform/LocalStoreReview.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

using namespace engine;

LocalStoreReview::LocalStoreReview(Mode mode, std::shared_ptr<AnalyticsDatabase> db)
    : mode_(mode), db_(std::move(db)) {}

std::optional<LocalStoreReview::Mode> LocalStoreReview::ModeFromName(const std::string& name) {
    if (name == "dialog") return Mode::Dialog;
    if (name == "success") return Mode::Success;
    if (name == "cancel") return Mode::Cancel;
    if (name == "error") return Mode::Error;
    return std::nullopt;
}

void LocalStoreReview::Install(const std::string& modeName, std::shared_ptr<AnalyticsDatabase> db) {
    // An empty name means no choice was made and gives the card silently; an unknown name gives
    // the card too, but is logged.
    auto mode = ModeFromName(modeName.empty() ? "dialog" : modeName);
    if (!mode) {
        Debug::LogError("Unknown store review mode \"" + modeName + "\"; showing the review card");
        mode = Mode::Dialog;
    }
    StoreReviewServices::Install(std::make_shared<LocalStoreReview>(*mode, std::move(db)));
}

void LocalStoreReview::RequestReviewFlow(RequestDone done) {
    std::optional<ReviewInfo> info;
    std::string error;
    if (mode_ == Mode::Error)
        error = "the store refused the review request";
    else if (Application::internetReachability() == NetworkReachability::NotReachable)
        error = "no connection to the store";
    else
        info = ReviewInfo{"review-" + std::to_string(++issued_)};
    // Only the newest token counts: after two granted requests, launching with "review-1" is an
    // error and "review-2" works. The copy has to be taken before `info` is moved into the task
    // below.
    if (info) pending_ = info->token;
    MainThread::Post([alive = std::weak_ptr<int>(alive_), done = std::move(done),
                      info = std::move(info), error = std::move(error)]() mutable {
        if (alive.expired() || !done) return;
        done(std::move(info), std::move(error));
    });
}

void LocalStoreReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    // Whether the service still lives is checked when the answer is given. The posted task holds
    // only the callback and the result, so it no longer depends on the service.
    auto answer = [alive = std::weak_ptr<int>(alive_), done = std::move(done)](ReviewResult r) {
        if (alive.expired() || !done) return;
        MainThread::Post([done, r] { done(r); });
    };
    // A card is shown once per request, and only for a request the store agreed to.
    if (!pending_ || *pending_ != info.token) {
        answer(ReviewResult::Error);
        return;
    }
    // Used up before the mode is looked at, so a second launch with the same token fails whatever
    // became of the first.
    pending_.reset();
    switch (mode_) {
        case Mode::Success:
            Note("submitted", "scripted");
            answer(ReviewResult::Success);
            return;
        case Mode::Cancel:
        case Mode::Error:
            answer(ReviewResult::Cancelled);
            return;
        case Mode::Dialog:
            break;
    }
    ReviewDialogPresenter* card = ReviewDialogPresenters::Current();
    if (!card) {
        Debug::LogError("The store review card has no view to show it");
        answer(ReviewResult::Error);
        return;
    }
    card->Show([this, alive = std::weak_ptr<int>(alive_), answer](int stars) {
        if (alive.expired()) return;
        // Any number outside 1 to 5, such as 0, counts as closing the card: the caller gets
        // Cancelled and nothing is noted.
        if (stars >= 1 && stars <= 5) {
            Note("submitted", std::to_string(stars) + " stars");
            answer(ReviewResult::Success);
        } else {
            answer(ReviewResult::Cancelled);
        }
    });
}

void LocalStoreReview::Note(const std::string& note, const std::string& detail) {
    if (auto db = db_.lock())
        db->Add(ServiceNoteRecord{WallClock::NowSeconds(), "store-review", note, detail});
}
