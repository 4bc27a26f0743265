#include "ads/AdGameLinks.h"

#include "ads/AdManager.h"
#include "core/DropHooks.h"
#include "core/InGameState.h"
#include "ui/ForcedAd.h"
#include "ui/RatingSchedule.h"
#include "ui/RewardedVideo.h"

using namespace engine;

namespace AdGameLinks {

namespace {

void CoverMatch(bool cover) {
    if (InGameState::IsAlive()) InGameState::instance->StopPlayGame(cover);
}

// A scoring drop: the scorer covers the match first, and the ad's action lifts the cover.
// The drop that clears the level gets none: its end-of-match banner and the level-complete
// popup (with its own ad moment) come next, and an ad must not land over them.
void AskScoringAd() {
    AdManager* ads = AdManager::IsAlive() ? AdManager::instance : nullptr;
    if (!ads || !InGameState::IsAlive()) return;
    if (InGameState::instance->IsGameOver() != MatchEnd::Playing) return;
    if (!ads->CheckShowForceAd(true)) return;
    CoverMatch(true);
    ads->ShowForceAd(1, "Score", [] { CoverMatch(false); });
}

}  // namespace

void Link(AdManager& ads) {
    RewardedVideo::player = [](std::function<void()> onSuccess, const std::string& reason,
                               std::function<void()> onClose) {
        if (AdManager::IsAlive())
            AdManager::instance->ShowRewardedVideo(std::move(onSuccess), reason,
                                                   std::move(onClose));
    };
    ForcedAd::isDue = [](bool isMatch) {
        return AdManager::IsAlive() && AdManager::instance->CheckShowForceAd(isMatch);
    };
    ForcedAd::show = [](const std::string& reason, std::function<void()> callback) {
        if (AdManager::IsAlive())
            AdManager::instance->ShowForceAd(1, reason, std::move(callback));
        else if (callback)
            callback();
    };
    // The return ad is asked for directly: only the lifetime floor and a loaded ad gate it.
    InGameState::onPauseAdDue = [] {
        if (AdManager::IsAlive()) AdManager::instance->ShowForceAd(1, "Off", nullptr);
    };
    SyncPauseSettings(ads);
    DropHooks::countMove = [] {
        if (AdManager::IsAlive())
            AdManager::instance->MoveCountSinceFirstPlay(
                AdManager::instance->MoveCountSinceFirstPlay() + 1);
    };
    DropHooks::askForcedAd = AskScoringAd;
    // A rating request waits a while after the last full-screen ad.
    RatingSchedule::lastAdTimeStamp = [] {
        return AdManager::IsAlive() ? AdManager::instance->LastAdTimeStamp() : int64_t{0};
    };
    RatingSchedule::timeToShowRating = [] {
        return AdManager::IsAlive() ? int64_t{AdManager::instance->TimeToShowRating()} : int64_t{0};
    };
}

void SyncPauseSettings(const AdManager& ads) {
    InGameState::timePauseApp = ads.TimePauseApp();
    InGameState::isShowForceAdPauseApp = ads.IsShowForceAdPauseApp();
}

void Unlink() {
    DropHooks::countMove = nullptr;
    DropHooks::askForcedAd = nullptr;
    RewardedVideo::player = nullptr;
    ForcedAd::isDue = nullptr;
    ForcedAd::show = nullptr;
    InGameState::onPauseAdDue = nullptr;
    RatingSchedule::lastAdTimeStamp = nullptr;
    RatingSchedule::timeToShowRating = nullptr;
    InGameState::isShowForceAdPauseApp = false;  // no ad system, no return ad
}

}  // namespace AdGameLinks
