#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/StoreReviewService.h"

// A store review flow the test answers by hand: each request and launch waits until the
// test calls AnswerRequest or AnswerLaunch.
class ScriptedStoreReview : public StoreReviewService {
  public:
    void RequestReviewFlow(RequestDone done) override {
        ++requests;
        request_ = std::move(done);
    }
    void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override {
        ++launches;
        launchedWith = info.token;
        launch_ = std::move(done);
    }
    bool RequestPending() const { return static_cast<bool>(request_); }
    bool LaunchPending() const { return static_cast<bool>(launch_); }
    // An empty error gives the review card's info; any other text fails the request.
    void AnswerRequest(const std::string& error = "") {
        auto done = std::move(request_);
        request_ = nullptr;
        if (!done) return;
        if (error.empty())
            done(ReviewInfo{"card-1"}, "");
        else
            done(std::nullopt, error);
    }
    void AnswerLaunch(ReviewResult result) {
        auto done = std::move(launch_);
        launch_ = nullptr;
        if (done) done(result);
    }

    int requests = 0;
    int launches = 0;
    std::string launchedWith;

  private:
    RequestDone request_;
    LaunchDone launch_;
};
