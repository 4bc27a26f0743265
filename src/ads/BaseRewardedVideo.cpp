/*
 * Turns the notices of a rewarded unit into state. The unit's flags say whether it holds a video
 * or must load again; the manager's flags wait for the next RewardedAdManager::Update. The opening
 * is passed on at once.
 */
#include "ads/BaseRewardedVideo.h"

#include "ads/AdManager.h"
#include "ads/RewardedAdManager.h"

using namespace engine;

BaseRewardedVideo::~BaseRewardedVideo() {
    *alive_ = false;
}

void BaseRewardedVideo::HandleRewardedVideoLoaded() {
    failedTimes = 0;
    IsRewardedVideoLoaded = true;
    isRequestingRewardedVideo = false;
    RewardedAdManager::IsOnChangeRewardedVideoLoaded = true;
}

void BaseRewardedVideo::HandleRewardBasedVideoFailedToLoad(const std::string& messageError) {
    if (AdManager::IsAlive()) AdManager::instance->AddLoadFailedEvent(messageError, AdType::Reward);
    IsRewardedVideoLoaded = false;
    IsRequestingRewardVideo = false;
    isRequestingRewardedVideo = false;
    IsWaitingRequestVideo = true;
    // Raised before the manager reads it in Update, so a first failure counts as 1 when the retry
    // delay is worked out.
    failedTimes += 1;
    RewardedAdManager::IsOnFailedVideoLoaded = true;
}

void BaseRewardedVideo::HandleRewardedVideoOpened() {
    if (RewardedAdManager::IsAlive()) RewardedAdManager::instance->OnUnitOpened();
}

void BaseRewardedVideo::HandleRewardedVideoClosed() {
    // A closed video is spent; this mark makes the manager load a new one after the close.
    IsWaitingRequestVideo = true;
    IsRewardedVideoLoaded = false;
    if (RewardedAdManager::IsAlive()) RewardedAdManager::instance->isOnClosedRewardedVideo = true;
}

void BaseRewardedVideo::HandleUserEarnedReward() {
    if (RewardedAdManager::IsAlive())
        RewardedAdManager::instance->IsOnWatchedRewarededSuccessed = true;
}
