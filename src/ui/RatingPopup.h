#pragma once
#include <memory>
#include <optional>

#include "platform/StoreReviewService.h"
#include "ui/AnimPopupBase.h"

// Asks for a rating: straight to the store listing, or the store's own review card
// inside the game. A review the store reports as done marks the player as rated, so the
// request is never made again.
class RatingPopup : public AnimPopupBase {
  public:
    // Held while a review request runs.
    std::shared_ptr<StoreReviewService> reviewManager;
    std::optional<ReviewInfo> reviewInfo;

    void Rating();
    void RequestReview();
    bool IsRequesting() const { return requesting_; }

  private:
    void OnReviewInfo(std::optional<ReviewInfo> info, const std::string& error);
    void OnReviewDone(ReviewResult result);
    bool requesting_ = false;
};
