#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/ServiceSlot.h"

// What the store hands back when it agrees to show its review card; the launch needs it.
struct ReviewInfo {
    std::string token;
};

enum class ReviewResult { Success, Cancelled, Error };

// The store's in-app review flow: ask for a review card, then show it. Both answers come
// later, on the main thread, never inside the call.
class StoreReviewService {
  public:
    using RequestDone = std::function<void(std::optional<ReviewInfo> info, std::string error)>;
    using LaunchDone = std::function<void(ReviewResult result)>;

    virtual ~StoreReviewService() = default;
    virtual void RequestReviewFlow(RequestDone done) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

using StoreReviewServices = ServiceSlot<StoreReviewService>;

// Where our desktop stand-in draws its review card: the game installs the view it authored.
class ReviewDialogPresenter {
  public:
    virtual ~ReviewDialogPresenter() = default;
    // Shows the card; `answered` runs once, with the stars given (1 to 5) or 0 when the
    // player leaves without reviewing.
    virtual void Show(std::function<void(int stars)> answered) = 0;
};

using ReviewDialogPresenters = ServiceSlot<ReviewDialogPresenter>;
