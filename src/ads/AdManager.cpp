/*
 * Decides when forced, rewarded and banner ads may appear, and keeps the counts that analytics
 * reports. Start launches routines that copy the remote settings, request the ad units once the
 * network is up, and restore the stored move count. After that, moves and elapsed time open the
 * gates in CheckShowForceAd, and ShowForceAd carries one interstitial at a time from covering the
 * match to uncovering it. The unit managers do the loading and showing and report back through
 * hooks set here. Request and load counts share one slot order: forced, rewarded, banner.
 */
#include "ads/AdManager.h"

#include <algorithm>

#include "ads/AdConst.h"
#include "ads/AdGameLinks.h"
#include "ads/BannerAdManager.h"
#include "ads/InterstitialAdManager.h"
#include "ads/RewardedAdManager.h"
#include "core/InGameState.h"
#include "engine/core/Application.h"
#include "engine/core/Helper.h"
#include "engine/io/StateDump.h"
#include "platform/AdNetworkService.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticManager.h"
#include "ui/AdErrorPopup.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {

// Seconds between the unit requests: the interstitial goes first, the rewarded unit 2 seconds
// later, and the banner is released after 4.
constexpr float kStepBetweenUnitRequests = 2;

bool RemoteDone() {
    return RemoteConfigManager::IsAlive() && RemoteConfigManager::instance->IsDoneFetch();
}

// The model pointer is checked as well as the flag, because WaitToAd dereferences it as soon as
// this holds.
bool ProfileLoaded() {
    return UserDataManager::IsAlive() && UserDataManager::instance->IsGetDataDone() &&
           UserDataManager::instance->DataModel();
}

nlohmann::json TripleJson(const AdManager::Triple& t) {
    return nlohmann::json::array({t[0], t[1], t[2]});
}

}  // namespace

bool AdManager::Online() {
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

// Does nothing when no match exists, as does CoverMatch, so the ad paths can call both without
// checking first.
void AdManager::LetPauseAd(bool allowed) {
    if (InGameState::IsAlive()) InGameState::instance->SetIsShowAdOnPause(allowed);
}

void AdManager::CoverMatch(bool cover) {
    if (InGameState::IsAlive()) InGameState::instance->StopPlayGame(cover);
}

void AdManager::Awake() {
    MonoSingleton::Awake();
    // A duplicate stops here, so it neither links the game's ad hooks nor adds a second dump
    // section.
    if (instance != this) return;
    // The run starts as if an ad had just ended: the time gates must pass in full before the first
    // forced ad they govern.
    lastAdTimeStamp = Helper::GetTimestampSecond();
    AdGameLinks::Link(*this);
    dumpId_ = StateDump::AddSection("ads", [] {
        return AdManager::IsAlive() ? AdManager::instance->DumpState() : nlohmann::json(nullptr);
    });
}

void AdManager::OnDestroy() {
    // Only the instance that linked may unlink; a duplicate being destroyed must leave the live
    // manager's hooks in place.
    if (instance == this) {
        StateDump::RemoveSection(dumpId_);
        AdGameLinks::Unlink();
    }
    MonoSingleton::OnDestroy();
}

void AdManager::Start() {
    StartCoroutine(GetRemoteData());
    // No callback is needed, since RequestAd polls the completion flag instead.
    AdConst::InitAdMobSDK(nullptr);
    StartCoroutine(RequestAd());
    StartCoroutine(WaitToAd());
}

Routine AdManager::GetRemoteData() {
    co_await WaitUntil(RemoteDone);
    CopyRemoteSettings();
}

void AdManager::CopyRemoteSettings() {
    if (!RemoteConfigManager::IsAlive()) return;
    // A failed fetch leaves the remote defaults in force, and those are what we copy.
    const RemoteConfigManager& r = *RemoteConfigManager::instance;
    timeToShowAd = static_cast<float>(r.TimeToShowNextForceAd());
    minMoveShowBanner = r.MinMoveShowBanner();
    minMoveToShowForce1stPlay = r.MinMoveToShowForceFirstPlay();
    minMoveToShowForce2Ads = r.MinMoveToShowForceNextAd();
    timeToShowRating = r.TimeShowRating();
    timePauseApp = r.TimePauseAppShowAd();
    minTimeShowMatchedForceAd = r.MinTimeShowMatchedForceAd();
    isShowForceAdMatch = r.IsShowForceMatch();
    isShowForceAdStartGame = r.IsShowForceStartGame();
    isShowForceAdPauseApp = r.IsShowForcePauseApp();
    // Releases WaitToAd, so it follows the copies: that routine compares the move count with the
    // thresholds set above.
    isLoadedRemote = true;
    AdGameLinks::SyncPauseSettings(*this);
}

Routine AdManager::RequestAd() {
    co_await WaitUntil(&AdConst::IsSDKInitComplete);
    if (InterstitialAdManager::IsAlive()) InterstitialAdManager::instance->Request();
    co_await WaitForSeconds(kStepBetweenUnitRequests);
    if (RewardedAdManager::IsAlive()) RewardedAdManager::instance->Request();
    co_await WaitForSeconds(kStepBetweenUnitRequests);
    // The banner is only told that the network is ready; asking for it is left to WaitToAd and the
    // move counter, which depend on the player's moves.
    if (BannerAdManager::IsAlive()) BannerAdManager::instance->isInitSDK = true;
}

Routine AdManager::WaitToAd() {
    co_await WaitUntil([this] { return ProfileLoaded() && isLoadedRemote; });
    // The stored count replaces whatever was counted meanwhile; a damaged file cannot
    // push it out of range.
    moveCountSinceFirstPlay =
        std::clamp(UserDataManager::instance->DataModel()->moveCountTotal, 0, MAX);
    // Below both thresholds there is nothing to show at start. With thresholds of 10 for forced
    // ads and 5 for the banner, a stored 4 ends here, while 7 goes on and requests the banner
    // only.
    if (moveCountSinceFirstPlay < minMoveToShowForce1stPlay &&
        moveCountSinceFirstPlay < minMoveShowBanner)
        co_return;
    co_await WaitUntil(&InGameState::IsAlive);
    if (moveCountSinceFirstPlay >= minMoveShowBanner && BannerAdManager::IsAlive())
        BannerAdManager::instance->Request();
    // No waiting for the interstitial: not ready now means no start ad this run.
    if (isShowForceAdStartGame && moveCountSinceFirstPlay >= minMoveToShowForce1stPlay &&
        InterstitialAdManager::IsAlive() && InterstitialAdManager::instance->IsLoadedAd())
        ShowForceAd(1, "OpenGame", nullptr);
}

void AdManager::MoveCountSinceFirstPlay(int v) {
    // Equality makes the banner request happen once as the count climbs by ones. A stored count
    // already at or past the threshold is handled by WaitToAd.
    if (v == minMoveShowBanner && BannerAdManager::IsAlive()) BannerAdManager::instance->Request();
    v = std::min(v, MAX);
    moveCountSinceFirstPlay = v;
    if (ProfileLoaded()) UserDataManager::instance->SetMoveCount(v);
    // Each call counts as one move since the last ad, whatever total is passed in.
    moveCountSinceLastAd += 1;
}

bool AdManager::CheckShowForceAd(bool isMatch) {
    // The lifetime floor comes before either kind of check, so a new player gets no forced ad
    // however much time has passed.
    if (moveCountSinceFirstPlay < minMoveToShowForce1stPlay) return false;
    return isMatch ? CheckShowForceAdMatch() : CheckShowForceAdNotMatch();
}

// Time and moves must both be reached. With 60 seconds and 5 moves required, 75 seconds and 4
// moves still give false.
bool AdManager::CheckShowForceAdNotMatch() {
    const int64_t since = Helper::GetTimestampSecond() - lastAdTimeStamp;
    return timeToShowAd <= static_cast<float>(since) &&
           moveCountSinceLastAd >= minMoveToShowForce2Ads;
}

// After a scoring drop only the remote switch and the elapsed time count; moves since the last ad
// are not looked at.
bool AdManager::CheckShowForceAdMatch() {
    const int64_t since = Helper::GetTimestampSecond() - lastAdTimeStamp;
    return isShowForceAdMatch && since >= minTimeShowMatchedForceAd;
}

// The callback is the caller's way onward, so it also runs when no ad is shown: at once if the
// count is below the floor, otherwise from RealShowForceAd. Of adToShow, only whether it is
// positive matters.
void AdManager::ShowForceAd(int adToShow, const std::string& reason,
                            std::function<void()> callback) {
    if (adToShow > 0 && moveCountSinceFirstPlay >= minMoveToShowForce1stPlay) {
        StartCoroutine(RealShowForceAd(std::move(callback), reason));
        return;
    }
    if (callback) callback();
}

// Both parameters are taken by value because the routine outlives the call that started it; a
// reference to the reason could dangle after the wait.
Routine AdManager::RealShowForceAd(std::function<void()> callback, std::string reason) {
    if (forceAdInFlight_) {
        // One forced ad at a time: a second request would empty the first one's hooks
        // when its own show finds the unit taken. Its action waits for the first ad.
        forceAdJoiners_.push_back(std::move(callback));
        co_return;
    }
    InterstitialAdManager* units =
        InterstitialAdManager::IsAlive() ? InterstitialAdManager::instance : nullptr;
    // Nothing has been covered or marked in flight yet, so this exit has only the request to count
    // and the callback to run.
    if (!units || !units->IsLoadedAd()) {
        ShowAdFail(std::move(callback), AdType::Force);
        co_return;
    }
    // Raised before the wait, so a request that arrives during it joins this one.
    forceAdInFlight_ = true;
    LetPauseAd(false);
    CoverMatch(true);
    // Real time: the tutorial may have stopped the game clock.
    co_await WaitForSecondsRealtime(kForceAdWaitSeconds);
    // Looked up again because the interstitial manager may have gone during the wait.
    units = InterstitialAdManager::IsAlive() ? InterstitialAdManager::instance : nullptr;
    // Copies of the closure below go to the close hook, the fail hook and the failure path. They
    // share this one flag, so whichever comes first finishes the ad and the others do nothing.
    auto ran = std::make_shared<bool>(false);
    auto extended = [this, callback, ran] {
        if (*ran) return;
        *ran = true;
        if (callback) callback();
        // The flag stays up while the callback runs, then the joined actions follow, and the match
        // is uncovered last.
        FinishForceAd();
        CoverMatch(false);
    };
    if (!units) {
        ShowAdFail(extended, AdType::Force);
        co_return;
    }
    units->OnCloseForceInterstial.push_back(extended);
    // Only a closed ad restarts the time and move gates. A failed show leaves them as they were,
    // so the next check can pass straight away.
    units->OnCloseForceInterstial.push_back([this] {
        lastAdTimeStamp = Helper::GetTimestampSecond();
        moveCountSinceLastAd = 0;
    });
    units->OnFailToshowInterstial.push_back(extended);
    // An opened ad counts as both requested and loaded; the failure path counts the request alone.
    units->OnOpenInterstial.push_back([this, reason] {
        requestAd[0] += 1;
        loadedAd[0] += 1;
        if (AnalyticManager::IsAlive())
            AnalyticManager::instance->LogAd(AdAction::Trigger, AdType::Force, reason,
                                             AdNetwork::Admob);
    });
    if (!units->ShowForceAd(1)) {
        // A refused show uncovers the match before the callback runs, and the shared flag keeps
        // the hooks added above from running it again.
        CoverMatch(false);
        ShowAdFail(extended, AdType::Force);
    }
}

void AdManager::FinishForceAd() {
    // Lowered before the joined actions run, so one of them that asks for another ad starts its
    // own and does not queue behind a finished one.
    forceAdInFlight_ = false;
    RunOnce(forceAdJoiners_);
}

void AdManager::ShowAdFail(std::function<void()> callback, AdType adType) {
    // Attempts made offline are not counted as requests, but the callback runs either way.
    if (Online()) {
        if (adType == AdType::Force) requestAd[0] += 1;
        if (adType == AdType::Reward) requestAd[1] += 1;
    }
    if (callback) callback();
}

void AdManager::ShowRewardedVideo(std::function<void()> OnSuccessRewardedVideo,
                                  const std::string& reason,
                                  std::function<void()> OnCloseRewardVideo) {
    RewardedAdManager* units = RewardedAdManager::IsAlive() ? RewardedAdManager::instance : nullptr;
    // Unlike a forced ad, a missing rewarded video runs neither callback: the player sees the
    // error popup and gets no reward.
    if (!units || !units->IsRewardedVideoReady()) {
        Debug::LogError("No rewarded video ready for " + reason + (Online() ? "" : " (offline)"));
        if (Online()) requestAd[1] += 1;
        if (PopupManager::IsAlive())
            PopupManager::instance->ShowPopup<AdErrorPopup>(PUType::AD_ERROR);
        return;
    }
    LetPauseAd(false);
    // The close and success hooks are single slots that this show overwrites, while the open hook
    // is appended to a list.
    units->OnCloseRewardedVideo = std::move(OnCloseRewardVideo);
    units->OnSuccessWatchVideo = [this, success = std::move(OnSuccessRewardedVideo), reason] {
        if (success) success();
        // A watched video restarts the time gates but not the count of moves since the last ad,
        // which only a closed forced ad resets.
        lastAdTimeStamp = Helper::GetTimestampSecond();
        if (AnalyticManager::IsAlive())
            AnalyticManager::instance->LogAd(AdAction::Impression, AdType::Reward, reason,
                                             AdNetwork::Admob);
    };
    units->OnOpenRewardedVideo.push_back([this, reason] {
        requestAd[1] += 1;
        loadedAd[1] += 1;
        if (AnalyticManager::IsAlive())
            AnalyticManager::instance->LogAd(AdAction::Trigger, AdType::Reward, reason,
                                             AdNetwork::Admob);
    });
    units->ShowRewardedAd();
}

void AdManager::AddLoadFailedEvent(const std::string& error, AdType type) {
    CommonLog::Log(StrCat("Ad load failed (", AdTypeName(type), "): ", error));
    // Failures are grouped by error text in the order first seen. The type's numeric value picks
    // the slot, so two failures of type 1 with the same text give 0, 2, 0.
    auto it = std::find_if(loadAdFailedDic.begin(), loadAdFailedDic.end(),
                           [&](const auto& e) { return e.first == error; });
    if (it == loadAdFailedDic.end())
        it = loadAdFailedDic.insert(loadAdFailedDic.end(), {error, {}});
    it->second[static_cast<int>(type)] += 1;
}

// One banner request is counted per call, with however many loads the caller reports.
void AdManager::BannerShowAnalytic(int inAdLoaded) {
    requestAd[2] += 1;
    loadedAd[2] += inAdLoaded;
}

void AdManager::OnApplicationPause(bool pause) {
    if (pause) {
        if (AnalyticManager::IsAlive()) AnalyticManager::instance->LogAdCheck(requestAd, loadedAd);
        // Each report covers the time since the previous pause. The counts start again even if no
        // analytics was there to take them, whereas load failures are kept.
        requestAd = {};
        loadedAd = {};
        return;
    }
    // Without analytics the failures wait for a later return.
    if (!AnalyticManager::IsAlive() || loadAdFailedDic.empty()) return;
    for (const auto& [error, counts] : loadAdFailedDic)
        if (counts[0] + counts[1] + counts[2] > 0)
            AnalyticManager::instance->LogAdFailed(error, counts);
    loadAdFailedDic.clear();
}

nlohmann::json AdManager::DumpState() const {
    using nlohmann::json;
    json failures = json::object();
    for (const auto& [error, counts] : loadAdFailedDic) failures[error] = TripleJson(counts);
    // What is ready to show at this moment, as opposed to loadedAd, which counts since the last
    // pause.
    json loaded = {{"interstitial", InterstitialAdManager::IsAlive() &&
                                        InterstitialAdManager::instance->AnyLoaded()},
                   {"rewarded", RewardedAdManager::IsAlive() &&
                                    RewardedAdManager::instance->IsRewardedVideoReady()}};
    // Stays null without a banner manager, which tells that case apart from a banner not yet
    // requested.
    json banner = nullptr;
    if (BannerAdManager::IsAlive()) {
        const BannerAdManager& b = *BannerAdManager::instance;
        banner = {{"requested", b.isRequest},
                  {"networkReady", b.isInitSDK},
                  {"failedWaiting", BannerAdManager::isFailedLoadBannerAd},
                  {"loadsSinceReport", b.adLoaded}};
    }
    // The time of the last ad as seconds ago: a seeded run on the fixed clock dumps the
    // same bytes whenever it runs.
    return {{"secondsSinceLastAd", Helper::GetTimestampSecond() - lastAdTimeStamp},
            {"moveCountSinceFirstPlay", moveCountSinceFirstPlay},
            {"moveCountSinceLastAd", moveCountSinceLastAd},
            {"requestAd", TripleJson(requestAd)},
            {"loadedAd", TripleJson(loadedAd)},
            {"loadFailed", failures},
            {"isLoadedRemote", isLoadedRemote},
            {"networkInitialised", AdConst::IsSDKInitComplete()},
            {"forceAdInFlight", forceAdInFlight_},
            {"loaded", loaded},
            {"banner", banner},
            {"settings",
             {{"timeToShowAd", timeToShowAd},
              {"minMoveShowBanner", minMoveShowBanner},
              {"minMoveToShowForce1stPlay", minMoveToShowForce1stPlay},
              {"minMoveToShowForce2Ads", minMoveToShowForce2Ads},
              {"timeToShowRating", timeToShowRating},
              {"timePauseApp", timePauseApp},
              {"minTimeShowMatchedForceAd", minTimeShowMatchedForceAd},
              {"isShowForceAdMatch", isShowForceAdMatch},
              {"isShowForceAdStartGame", isShowForceAdStartGame},
              {"isShowForceAdPauseApp", isShowForceAdPauseApp}}},
            {"network", AdNetworkService::Current().DumpState()}};
}
