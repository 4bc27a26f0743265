/*
 * Sends the player to the store page or runs the store's review card. The card takes two
 * asynchronous steps: RequestReview asks for the review info, OnReviewInfo launches the card with
 * it, and OnReviewDone clears the request and closes. The requesting_ flag spans both steps, and a
 * failure in the first one clears it so the player can try again.
 */
#include "ui/RatingPopup.h"

#include "core/InGameState.h"
#include "engine/core/Debug.h"
#include "engine/core/Helper.h"
#include "progress/UserDataManager.h"
#include "ui/GameLinks.h"

using namespace engine;

void RatingPopup::Rating() {
    if (!isNowActive) return;
    if (UserDataManager::IsAlive()) UserDataManager::instance->Rated();
    // Queued before ClosePopup so that the link is already among the close events when the popup
    // closes.
    onCloseEvent.push_back([] { GameLinks::Open(GameLinks::Get().linkGame, "the store listing"); });
    ClosePopup();
}

void RatingPopup::RequestReview() {
    // One request at a time: a second tap while the store answers does nothing.
    if (!isNowActive || requesting_) return;
    reviewManager = StoreReviewServices::Shared();
    if (!reviewManager) {
        OnReviewInfo(std::nullopt, "no store review service");
        return;
    }
    // Set before the call: if the service answered at once with a failure, setting it afterwards
    // would leave the popup blocked.
    requesting_ = true;
    // The answer may come after the popup is destroyed; the weak handle then gives null and the
    // answer is dropped.
    Weak<RatingPopup> self(this);
    reviewManager->RequestReviewFlow([self](std::optional<ReviewInfo> info, std::string error) {
        if (RatingPopup* pu = self.get()) pu->OnReviewInfo(std::move(info), error);
    });
}

void RatingPopup::OnReviewInfo(std::optional<ReviewInfo> info, const std::string& error) {
    if (!info) {
        requesting_ = false;
        reviewManager.reset();
        Debug::LogError("failed: " + (error.empty() ? std::string("no review card") : error));
        return;  // the popup stays open
    }
    CommonLog::LogError("Success");
    reviewInfo = std::move(info);
    // Coming back from the store's card is not a return from the background.
    if (InGameState::IsAlive()) InGameState::instance->SetIsShowAdOnPause(false);
    Weak<RatingPopup> self(this);
    reviewManager->LaunchReviewFlow(*reviewInfo, [self](ReviewResult result) {
        if (RatingPopup* pu = self.get()) pu->OnReviewDone(result);
    });
}

void RatingPopup::OnReviewDone(ReviewResult result) {
    requesting_ = false;
    reviewInfo.reset();
    reviewManager.reset();
    // Other results close the popup too, but leave the player unrated.
    if (result == ReviewResult::Success && UserDataManager::IsAlive())
        UserDataManager::instance->Rated();
    ClosePopup();
}
