#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ads/ActionList.h"
#include "engine/core/MonoSingleton.h"
#include "services/AdVocabulary.h"

// Decides when the player sees an ad: the forced ad at start for a player who has played
// long enough, forced ads at match moments and after a long absence, the banner once
// enough moves are made, and the rewarded video behind every button that offers one. It
// keeps the counters the ad reports carry. One live copy, for the whole run.
class AdManager : public engine::MonoSingleton<AdManager> {
  public:
    static constexpr int MAX = 10000;  // the lifetime move count stops here
    static constexpr float kForceAdWaitSeconds = 0.5f;

    // Settings; replaced once by the remote values when they are in (isLoadedRemote).
    float timeToShowAd = 30;
    int minMoveShowBanner = 50;
    int minMoveToShowForce1stPlay = 150;
    int minMoveToShowForce2Ads = 5;
    int timeToShowRating = 45;
    int timePauseApp = 30;
    int minTimeShowMatchedForceAd = 300;
    bool isShowForceAdMatch = true;
    bool isShowForceAdStartGame = true;
    bool isShowForceAdPauseApp = true;

    // Counters, x forced, y rewarded, z banner.
    using Triple = std::array<int, 3>;
    std::vector<std::pair<std::string, Triple>> loadAdFailedDic;  // by error, first seen first
    Triple requestAd{};  // opportunities since the app last went to the background
    Triple loadedAd{};   // ads shown (banners: loads) in the same period
    bool isLoadedRemote = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;

    int64_t LastAdTimeStamp() const { return lastAdTimeStamp; }
    int TimeToShowRating() const { return timeToShowRating; }
    int TimePauseApp() const { return timePauseApp; }
    bool IsShowForceAdPauseApp() const { return isShowForceAdPauseApp; }
    int MoveCountSinceLastAd() const { return moveCountSinceLastAd; }
    int MoveCountSinceFirstPlay() const { return moveCountSinceFirstPlay; }
    // A new lifetime move count (the match writes the old one plus one after each
    // accepted drop): may request the banner, stops at MAX, goes to the profile.
    void MoveCountSinceFirstPlay(int v);

    // Whether a forced ad is due; isMatch right after a scoring drop.
    bool CheckShowForceAd(bool isMatch);
    bool CheckShowForceAdNotMatch();
    bool CheckShowForceAdMatch();
    // Shows one forced ad, then runs `callback` exactly once: when the ad closes, when it
    // cannot start, or at once when none is due.
    void ShowForceAd(int adToShow, const std::string& reason, std::function<void()> callback);
    // A missed opportunity: counted when online; `callback` runs.
    void ShowAdFail(std::function<void()> callback, AdType adType);
    // Plays a rewarded video: `OnSuccessRewardedVideo` runs only when it pays out. With
    // none ready the player is told so and neither action runs.
    void ShowRewardedVideo(std::function<void()> OnSuccessRewardedVideo, const std::string& reason,
                           std::function<void()> OnCloseRewardVideo);
    void BannerShowAnalytic(int inAdLoaded);
    void AddLoadFailedEvent(const std::string& error, AdType type);

    // The remote values in force, copied into the settings (done once per run).
    void CopyRemoteSettings();
    // Whether a forced ad is waiting to show or showing now.
    bool IsForceAdInFlight() const { return forceAdInFlight_; }
    // The "ads" section of the state dump.
    nlohmann::json DumpState() const;

  private:
    engine::Routine GetRemoteData();
    engine::Routine RequestAd();
    engine::Routine WaitToAd();
    engine::Routine RealShowForceAd(std::function<void()> callback, std::string reason);
    void FinishForceAd();
    static void LetPauseAd(bool allowed);
    static void CoverMatch(bool cover);
    static bool Online();

    int64_t lastAdTimeStamp = 0;
    int moveCountSinceFirstPlay = 0;
    int moveCountSinceLastAd = 0;
    bool forceAdInFlight_ = false;
    // Callers that asked while a forced ad was on its way: they run after that ad.
    ActionList forceAdJoiners_;
    int dumpId_ = 0;
};
