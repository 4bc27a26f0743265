#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ads/ActionList.h"
#include "ads/BaseRewardedVideo.h"
#include "engine/core/MonoSingleton.h"

// Keeps a rewarded video ready: loads the units, retries a failed load after 5.1, 10.1
// and then 15 seconds, shows the video on request and turns the network's notices into
// the hooks the ad schedule sets. The notices set flags that are read once a frame, in
// this order: load failure, load success, close, reward.
class RewardedAdManager : public engine::MonoSingleton<RewardedAdManager> {
  public:
    static constexpr int MIN_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED = 5;
    static constexpr int MAX_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED = 15;

    static inline bool IsOnFailedVideoLoaded = false;          // shared by all units
    static inline bool IsOnChangeRewardedVideoLoaded = false;  // shared by all units
    bool IsOnWatchedRewarededSuccessed = false;
    bool isOnClosedRewardedVideo = false;
    std::function<void()> OnRewardedVideoReady;
    std::function<void()> OnSuccessWatchVideo;
    std::function<void()> OnCloseRewardedVideo;
    ActionList OnOpenRewardedVideo;
    std::vector<std::unique_ptr<BaseRewardedVideo>> CurMobileAds;
    int curRewardedIndexMobileAd = 0;

    void Awake() override;
    void Update() override;

    // Builds the units on first use (one of our network), then loads every one.
    void Request();
    bool IsRewardedVideoReady();
    bool IsCurrentRewardVideoLoaded() { return IsRewardedVideoReady(); }
    void ShowRewardedAd();

    // From the units, on the main thread.
    void OnUnitOpened();

    // The delay of the retry after `failedTimes` failures in a row.
    static float RetryDelay(int failedTimes);

  private:
    void ScheduleRetry();
    void AfterClose();
    engine::Routine RetryAfter(BaseRewardedVideo* unit, float seconds);
    engine::Routine RequestWaitingNextFrame();
    engine::Routine PayReward();
};
