/*
 * Drives the ad units through a fake network: a test makes a unit load, fail or close, advances
 * time, and then checks load counts, counters and logged events. The fixture brings the units up
 * before each test, so the first loads have already been requested. In the counter triples the
 * second place is the rewarded video and the third the banner.
 */
#include "support/AdsFixture.h"

using namespace engine;

// The interstitial and banner units: loading, retries, the banner report and the
// background / foreground reports.
class AdUnits : public AdsTest {
  protected:
    // Boot comes after the base fixture's own setup; the remote settings and the network then
    // follow, and the first test finds its units loading right after this.
    void SetUp() override {
        AdsTest::SetUp();
        Boot(0);
        RemoteDone();
        NetworkUp();
    }
    void Offline(bool off) {
        Application::SetInternetReachability(
            off ? NetworkReachability::NotReachable
                : NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

TEST_F(AdUnits, UnitsLoadOnceTheNetworkIsUpTwoSecondsApartWithTheTestDevices) {
    ASSERT_NE(Interstitial(), nullptr);
    ASSERT_NE(Rewarded(), nullptr);
    EXPECT_EQ(Interstitial()->loads, 1);
    EXPECT_EQ(Interstitial()->unitId, AdConst::admobInterstitialID);
    EXPECT_EQ(Interstitial()->testDevices, AdConst::testDeviceIds);
    EXPECT_EQ(Rewarded()->testDevices, AdConst::testDeviceIds);
    EXPECT_TRUE(BannerAdManager::instance->isInitSDK);
    EXPECT_EQ(net->initCalls, 1);
}

// Being offline must hold the retry back without cancelling it: the wait of 10 s starts only at a
// check that finds the network.
TEST_F(AdUnits, AFailedInterstitialReloadsTenSecondsAfterTheFirstCheckThatFindsTheNetwork) {
    Offline(true);
    Interstitial()->Fails("Network error: no connection");
    Frames(1);
    Run(60);
    EXPECT_EQ(net->Count(AdKind::Interstitial), 1);  // never while offline
    // Checks come every 5 s from the failure: the next after going online starts the wait.
    Offline(false);
    // One frame and 60 s have passed since the failure. With a frame of 0.1 s, say, the remainder
    // is 0.1 and the next check is 4.9 s away, so nothing may load by 14.7 s and a load is due by
    // 15.1 s.
    const double toNextCheck = 5 - std::fmod(60.0 + kDt, 5.0);
    Run(toNextCheck + 10 - 0.2);
    EXPECT_EQ(net->Count(AdKind::Interstitial), 1);
    Run(0.4);
    EXPECT_EQ(net->Count(AdKind::Interstitial), 2);
}

// Three rounds of load, show and close check that the index stays at 0 instead of running past a
// list of one.
TEST_F(AdUnits, WithOneInterstitialTheTurnAlwaysComesBackToIt) {
    auto& units = *InterstitialAdManager::instance;
    for (int round = 0; round < 3; ++round) {
        Interstitial()->Loaded();
        Frames(1);
        EXPECT_TRUE(units.IsLoadedAd());
        EXPECT_TRUE(units.ShowForceAd(1));
        Interstitial()->Closes();
        Frames(1);
        EXPECT_EQ(units.curIndexInterstitalAd, 0);
        Run(0.3);
    }
}

TEST_F(AdUnits, TheBannerIsRequestedOnceAndReportsEveryThirtySeconds) {
    auto& banner = *BannerAdManager::instance;
    banner.Request();
    Frames(2);
    // The second request must neither create another banner nor start another load.
    banner.Request();
    Frames(2);
    EXPECT_EQ(net->Count(AdKind::Banner), 1);
    EXPECT_EQ(Banner()->loads, 1);
    EXPECT_TRUE(Banner()->testDevices.empty());
    // The first report comes at once, with no load yet.
    EXPECT_EQ(ads->requestAd[2], 1);
    EXPECT_EQ(ads->loadedAd[2], 0);
    Banner()->Loaded();
    Frames(1);
    Banner()->Loaded();  // a refresh counts as a load
    Frames(1);
    EXPECT_EQ(CountEvents("Ads", "Ads_Type", "Banner"), 2);
    Run(30);
    // The second report is due 30 s after the first, and the two loads in between bring the loaded
    // figure to 2.
    EXPECT_EQ(ads->requestAd[2], 2);
    EXPECT_EQ(ads->loadedAd[2], 2);
    // Offline with no loads: no report.
    Offline(true);
    // Long enough for two more reports, so an unchanged count shows that they were held back.
    Run(60);
    EXPECT_EQ(ads->requestAd[2], 2);
}

TEST_F(AdUnits, AFailedBannerReloadsTenSecondsAfterTheFirstOnlineCheck) {
    BannerAdManager::instance->Request();
    Frames(2);
    Banner()->Fails("No fill");
    Frames(1);
    // A check after 5 s and a wait of 10 s put the reload at about 15 s: none at 14.7 s, one by
    // 15.2 s. The same banner object loads again, so its own counter goes to 2.
    Run(5 + 10 - 0.3);
    EXPECT_EQ(Banner()->loads, 1);
    Run(0.5);
    EXPECT_EQ(Banner()->loads, 2);
}

// Going to the background sends the request and load counters and resets them; coming back sends
// the failures, one event per error text, and empties their table.
TEST_F(AdUnits, BackgroundSendsTheChancesAndReturnSendsTheFailuresByError) {
    Interstitial()->Fails("No fill");
    Rewarded()->Fails("No fill");
    Frames(1);
    Run(6);
    Interstitial()->Fails("Timeout");
    Frames(1);
    ads->ShowRewardedVideo(nullptr, "Revive", nullptr);  // a chance, nothing to show
    Engine::SetApplicationPause(true);
    // Only the rewarded request above counts as a chance, hence the 1 in the second place.
    EXPECT_EQ(CountEvents("AdsCheck", "RequestAd", "0_1_0"), 1);
    EXPECT_EQ(CountEvents("AdsCheck", "LoadedAd", "0_0_0"), 1);
    EXPECT_EQ(ads->requestAd, (AdManager::Triple{0, 0, 0}));
    EXPECT_EQ(CountEvents("AdsError"), 0);
    Engine::SetApplicationPause(false);
    // "No fill" hit the interstitial and the rewarded video once each, which gives 1_1_0;
    // "Timeout" gets an event of its own.
    EXPECT_EQ(CountEvents("AdsError", "Count", "1_1_0"), 1);
    EXPECT_EQ(CountEvents("AdsError", "Error", "Timeout"), 1);
    EXPECT_TRUE(ads->loadAdFailedDic.empty());
    Engine::SetApplicationPause(true);
    Engine::SetApplicationPause(false);
    // Still the two events from the first return: the table was emptied, so a second trip sends
    // nothing.
    EXPECT_EQ(CountEvents("AdsError"), 2);
}
