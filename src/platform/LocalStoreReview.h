#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/AnalyticsDatabase.h"
#include "platform/StoreReviewService.h"

// The desktop's stand-in for the store's review flow. By default it shows our own review
// card (through the installed presenter) and keeps the stars given in the analytics
// database. A mode answers without a card instead, for tests and scripted runs: every
// launch succeeds, every launch is cancelled, or every request fails. Without a network
// a request fails, as the store's does.
class LocalStoreReview : public StoreReviewService {
  public:
    enum class Mode { Dialog, Success, Cancel, Error };

    explicit LocalStoreReview(Mode mode = Mode::Dialog, std::shared_ptr<AnalyticsDatabase> db = {});
    void RequestReviewFlow(RequestDone done) override;
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    Mode mode() const { return mode_; }
    // "dialog", "success", "cancel" or "error" (the --store-review setting); none for
    // anything else.
    static std::optional<Mode> ModeFromName(const std::string& name);
    // Installs ours with the mode from the command line and the analytics database.
    static void Install(const std::string& modeName, std::shared_ptr<AnalyticsDatabase> db);

  private:
    void Note(const std::string& note, const std::string& detail);
    Mode mode_;
    // Not owned: the analytics stack closes the database when it goes, and a review noted
    // after that is dropped.
    std::weak_ptr<AnalyticsDatabase> db_;
    int issued_ = 0;
    std::optional<std::string> pending_;  // the token of the card the store agreed to
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
