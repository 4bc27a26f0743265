/*
 * Plays the network's part by hand and checks when a caller's action runs, how the loading cover
 * comes and goes, and what the counters keep. A test boots the app, ends the remote fetch, brings
 * the network up and sends the notices of an ad: loaded, opened, failed or closed. The order of
 * these steps matters, because the start ad is decided once, when the remote values arrive and the
 * game scene exists. Notices are followed by a frame or two, in which the managers act on them.
 */
#include "support/AdsFixture.h"
#include "ui/RatingSchedule.h"

using namespace engine;

// Forced ads from the request to the caller's action, on remote defaults (floor 80).
class ForcedAd : public AdsTest {
  protected:
    // A player past the floor, the network up, an interstitial loaded.
    void Ready(int storedMoves = 500) {
        // The remote values arrive before any interstitial is loaded, so no start ad is due and
        // the loaded one is left for the test.
        Boot(storedMoves);
        RemoteDone();
        NetworkUp();
        Interstitial()->Loaded();
        Frames(1);
    }
};

TEST_F(ForcedAd, TheCallerActionRunsOnceWhenTheAdClosesAndThenTheCounterRestarts) {
    Ready();
    // One more drop than stored makes the count since the last ad non-zero, so the zero checked
    // after the close proves a restart.
    ads->MoveCountSinceFirstPlay(501);
    int ran = 0;
    ShowForced("GameOver", [&] { ++ran; });
    EXPECT_TRUE(PopupOpen(PUType::LOADING_AD));
    EXPECT_FALSE(game->IsShowAdOnPause());  // leaving for the ad is no absence
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(CountEvents("Ads", "ButtonClick", "GameOver"), 1);
    EXPECT_EQ(ads->requestAd[0], 1);
    EXPECT_EQ(ads->loadedAd[0], 1);
    // 40 seconds pass while the ad is up, which tells a clock restarted at the close from one
    // restarted at the showing.
    now += 40;
    Interstitial()->Closes();
    Frames(2);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(PopupOpen(PUType::LOADING_AD));
    EXPECT_EQ(ads->LastAdTimeStamp(), now);
    EXPECT_EQ(ads->MoveCountSinceLastAd(), 0);
    EXPECT_FALSE(ads->IsForceAdInFlight());
    // The unit reloads a moment after the close; a late notice changes nothing.
    Run(0.3);
    EXPECT_EQ(net->Count(AdKind::Interstitial), 2);
    // The front ad is the first one, already closed. Interstitial() would by now give the reloaded
    // second one.
    net->ads.front()->Closes();
    Frames(2);
    EXPECT_EQ(ran, 1);
}

TEST_F(ForcedAd, AnAdThatCannotStartRunsTheActionAtOnceAndCountsTheChance) {
    Ready();
    int ran = 0;
    ads->ShowForceAd(1, "Reset", [&] { ++ran; });
    Interstitial()->loaded = false;  // gone by the time it is shown
    // 0.6 s outlasts the wait between an accepted request and the showing, and the ad is found
    // gone at that point. The chance counts as requested but not as loaded.
    Run(0.6);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(PopupOpen(PUType::LOADING_AD));
    EXPECT_EQ(ads->requestAd[0], 1);
    EXPECT_EQ(ads->loadedAd[0], 0);
    EXPECT_EQ(ads->LastAdTimeStamp(), 1800000000);  // no ad closed
}

TEST_F(ForcedAd, AFailureNoticeRunsTheActionOnceAndTheLaterCloseDoesNotAgain) {
    Ready();
    int ran = 0;
    ads->ShowForceAd(1, "Pause", [&] { ++ran; });
    Run(0.6);
    // The failure already ends the request, so the close that follows finds no action left to run.
    Interstitial()->Fails("Ad failed to show");
    Frames(1);
    EXPECT_EQ(ran, 1);
    Interstitial()->Closes();
    Frames(2);
    EXPECT_EQ(ran, 1);
}

TEST_F(ForcedAd, NoInterstitialRunsTheActionAtOnceCountedOnlyOnline) {
    Boot(500);
    RemoteDone();
    NetworkUp();  // nothing loaded
    int ran = 0;
    ads->ShowForceAd(1, "Score", [&] { ++ran; });
    // No frame has passed: the action runs inside the call itself. A caller must be ready for that
    // as well as for a run much later.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ads->requestAd[0], 1);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    ads->ShowForceAd(1, "Score", [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ads->requestAd[0], 1);
}

TEST_F(ForcedAd, ASecondRequestDuringTheWaitKeepsTheFirstOnesAction) {
    Ready();
    std::vector<std::string> order;
    ads->ShowForceAd(1, "Score", [&] { order.push_back("score"); });
    // At 0.2 s the first request is still waiting to show its ad, so the second joins it instead
    // of starting another.
    Run(0.2);
    ads->ShowForceAd(1, "Pause", [&] { order.push_back("pause"); });
    Run(0.6);
    Interstitial()->Opens();
    Frames(1);
    EXPECT_TRUE(order.empty());
    Interstitial()->Closes();
    Frames(2);
    // One ad for both; each action once, the first caller's first.
    EXPECT_EQ(order, (std::vector<std::string>{"score", "pause"}));
    EXPECT_EQ(net->ads.front()->shows, 1);
    EXPECT_EQ(CountEvents("Ads"), 1);
    EXPECT_FALSE(PopupOpen(PUType::LOADING_AD));
}

TEST_F(ForcedAd, TheStartAdShowsOnlyIfAnInterstitialIsReadyTheMomentTheRulesAreIn) {
    // The reverse of Ready(): the interstitial is loaded before the remote values arrive, so the
    // start ad finds it.
    Boot(500);
    NetworkUp();
    Interstitial()->Loaded();
    Frames(1);
    RemoteDone();
    Run(0.6);
    EXPECT_EQ(Interstitial()->shows, 1);
    Interstitial()->Opens();
    Frames(1);
    EXPECT_EQ(CountEvents("Ads", "ButtonClick", "OpenGame"), 1);
}

TEST_F(ForcedAd, AnInterstitialLoadedLaterBringsNoStartAd) {
    Boot(500);
    RemoteDone();
    NetworkUp();
    Interstitial()->Loaded();
    // Five seconds show that the missed chance is not taken up again once an ad is ready.
    Run(5);
    EXPECT_EQ(Interstitial()->shows, 0);
    EXPECT_FALSE(PopupOpen(PUType::LOADING_AD));
}

TEST_F(ForcedAd, TheStartRulesWaitForTheGameScene) {
    // Booted without a match. The remote values and an ad are both in, yet neither the start ad
    // nor the banner moves until MakeMatch() supplies the scene.
    Boot(500, false);
    NetworkUp();
    Interstitial()->Loaded();
    RemoteDone();
    Run(2);
    EXPECT_EQ(Interstitial()->shows, 0);
    EXPECT_EQ(BannerAdManager::instance->isRequest, false);
    MakeMatch();
    Run(0.6);
    EXPECT_EQ(Interstitial()->shows, 1);
    EXPECT_TRUE(BannerAdManager::instance->isRequest);
}

TEST_F(ForcedAd, WithoutRemoteValuesThereIsNoStartAdAndTheBannerWaitsForFiftyMoves) {
    Boot(500);
    NetworkUp();
    Interstitial()->Loaded();
    Run(3);  // the fetch never ends
    EXPECT_EQ(Interstitial()->shows, 0);
    EXPECT_FALSE(BannerAdManager::instance->isRequest);
    EXPECT_EQ(ads->MoveCountSinceFirstPlay(), 0);  // the stored count is not read either
    // The initial banner limit of 50 holds, as no remote value has replaced it. The count is fed
    // one drop at a time from 1, since the 500 stored moves were not taken over.
    for (int v = 1; v <= 49; ++v) ads->MoveCountSinceFirstPlay(v);
    EXPECT_FALSE(BannerAdManager::instance->isRequest);
    ads->MoveCountSinceFirstPlay(50);
    EXPECT_TRUE(BannerAdManager::instance->isRequest);
}

TEST_F(ForcedAd, ALongAbsenceBringsTheReturnAdButComingBackFromAnAdDoesNot) {
    Ready();
    Engine::SetApplicationPause(true);
    // 29 seconds stay under the 30 that make an absence long enough; the second try below meets
    // the limit exactly.
    now += 29;
    Engine::SetApplicationPause(false);
    Run(0.6);
    EXPECT_EQ(Interstitial()->shows, 0);  // too short
    Engine::SetApplicationPause(true);
    now += 30;
    Engine::SetApplicationPause(false);
    Run(0.6);
    ASSERT_EQ(Interstitial()->shows, 1);
    Interstitial()->Opens();
    Frames(1);
    EXPECT_EQ(CountEvents("Ads", "ButtonClick", "Off"), 1);
    // The ad itself takes the player away; that return is no absence.
    Engine::SetApplicationPause(true);
    // 60 seconds would be a long enough absence, so only the rule about ads can keep the return ad
    // away.
    now += 60;
    Interstitial()->Closes();
    Frames(1);
    Engine::SetApplicationPause(false);
    Run(1);
    EXPECT_EQ(net->Count(AdKind::Interstitial), 2);
    // A second interstitial is made ready, so the lack of a showing is not just the lack of an ad.
    Interstitial()->Loaded();
    Frames(1);
    EXPECT_EQ(Interstitial()->shows, 0);
    EXPECT_TRUE(game->IsShowAdOnPause());
}

TEST_F(ForcedAd, TheReturnAdRespectsTheRemoteSwitch) {
    // Set before the fetch ends, since RemoteDone() is what puts the values in force. The hour
    // away below leaves the switch as the one reason for no ad.
    remote->nextValues = {{"isShowForcePauseApp", false}};
    Boot(500);
    RemoteDone();
    NetworkUp();
    Interstitial()->Loaded();
    Frames(1);
    Engine::SetApplicationPause(true);
    now += 3600;
    Engine::SetApplicationPause(false);
    Run(1);
    EXPECT_EQ(Interstitial()->shows, 0);
}

TEST_F(ForcedAd, TheRatingRequestReadsTheLastAdAndItsWaitFromTheAdManager) {
    Ready();
    ads->MoveCountSinceFirstPlay(501);
    ShowForced("GameOver", [] {});
    now += 40;
    Interstitial()->Closes();
    Frames(2);
    // Both hooks are tested before the next lines call them.
    ASSERT_TRUE(RatingSchedule::lastAdTimeStamp && RatingSchedule::timeToShowRating);
    EXPECT_EQ(RatingSchedule::lastAdTimeStamp(), now);
    EXPECT_EQ(RatingSchedule::timeToShowRating(), ads->TimeToShowRating());
}
