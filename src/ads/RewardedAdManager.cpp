/*
 * Keeps rewarded videos loaded and turns the flags left by the units into hook calls, retries and
 * payments. Update reads the flags; whatever must wait for a delay or a later frame runs as a
 * routine. The success and close hooks are moved out before they are called, so each runs once.
 */
#include "ads/RewardedAdManager.h"

#include <algorithm>

#include "ads/AdmobRewardAds.h"

using namespace engine;

float RewardedAdManager::RetryDelay(int failedTimes) {
    return std::min(failedTimes * MIN_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED + 0.1f,
                    static_cast<float>(MAX_SECONDS_TO_REQUEST_WHEN_REQUEST_FAILED));
}

void RewardedAdManager::Awake() {
    MonoSingleton::Awake();
    if (instance != this) return;
    // Flags of a run before this one mean nothing now.
    IsOnFailedVideoLoaded = false;
    IsOnChangeRewardedVideoLoaded = false;
}

void RewardedAdManager::Request() {
    if (CurMobileAds.empty()) CurMobileAds.push_back(std::make_unique<AdmobRewardAds>());
    for (auto& unit : CurMobileAds) unit->Request();
}

bool RewardedAdManager::IsRewardedVideoReady() {
    if (CurMobileAds.empty()) return false;
    if (curRewardedIndexMobileAd >= static_cast<int>(CurMobileAds.size())) {
        // An index past the end counts as not ready for this call; the next call looks at the
        // first unit.
        curRewardedIndexMobileAd = 0;
        return false;
    }
    return CurMobileAds[curRewardedIndexMobileAd]->IsRewardedVideoLoaded;
}

void RewardedAdManager::ShowRewardedAd() {
    if (curRewardedIndexMobileAd < 0 ||
        curRewardedIndexMobileAd >= static_cast<int>(CurMobileAds.size()))
        return;
    CurMobileAds[curRewardedIndexMobileAd]->UserOptToWatchAd();
}

void RewardedAdManager::OnUnitOpened() {
    RunOnce(OnOpenRewardedVideo);
}

void RewardedAdManager::Update() {
    if (IsOnFailedVideoLoaded) {
        IsOnFailedVideoLoaded = false;
        ScheduleRetry();
    }
    if (IsOnChangeRewardedVideoLoaded) {
        IsOnChangeRewardedVideoLoaded = false;
        if (OnRewardedVideoReady) OnRewardedVideoReady();
    }
    if (isOnClosedRewardedVideo) AfterClose();
    // The flag stays up until a PayReward routine reaches the end of a later frame, so more than
    // one routine may start for a single reward.
    if (IsOnWatchedRewarededSuccessed) StartCoroutine(PayReward());
}

void RewardedAdManager::ScheduleRetry() {
    // One unit per failure notice: the first that waits and has no retry on its way.
    for (auto& unit : CurMobileAds) {
        if (!unit->IsWaitingRequestVideo || unit->timeWaitNextReload > 0) continue;
        const float delay = RetryDelay(unit->failedTimes);
        unit->timeWaitNextReload = delay;
        StartCoroutine(RetryAfter(unit.get(), delay));
        return;
    }
}

Routine RewardedAdManager::RetryAfter(BaseRewardedVideo* unit, float seconds) {
    co_await WaitForSeconds(seconds);
    // The units live as long as this manager, whose routines end with it.
    if (unit->IsWaitingRequestVideo) unit->RequestNewVideoAfterClosing();
    // Reset even when the request was skipped because the unit had been reloaded meanwhile; left
    // above zero, the value would keep ScheduleRetry from ever choosing this unit again.
    unit->timeWaitNextReload = -1;
}

void RewardedAdManager::AfterClose() {
    if (auto close = std::move(OnCloseRewardedVideo)) {
        OnCloseRewardedVideo = nullptr;
        close();
    }
    OnCloseRewardedVideo = nullptr;
    // OnSuccessWatchVideo is not cleared with the other hooks: when close and reward arrive
    // together, PayReward needs it a frame later.
    OnOpenRewardedVideo.clear();
    isOnClosedRewardedVideo = false;
    StartCoroutine(RequestWaitingNextFrame());
}

Routine RewardedAdManager::RequestWaitingNextFrame() {
    co_await NextFrame();
    for (auto& unit : CurMobileAds)
        if (unit->IsWaitingRequestVideo) unit->Request();
}

Routine RewardedAdManager::PayReward() {
    co_await NextFrame();
    // Emptied by its first run: one payment per reward notice.
    if (auto pay = std::move(OnSuccessWatchVideo)) {
        OnSuccessWatchVideo = nullptr;
        pay();
    }
    co_await WaitForEndOfFrame();
    IsOnWatchedRewarededSuccessed = false;
}
