/*
 * Requests rewarded videos and checks which of the two actions runs, paid or closed, and in which
 * order. The set-up brings the app, the remote values and the network up, and leaves one rewarded
 * unit waiting for its load notice. A test makes the video ready, opens it through Watch() and
 * then chooses its end: reward, close, both or a failure. Counters of both actions show a missing
 * call as well as a double one.
 */
#include "support/AdsFixture.h"

using namespace engine;

// Rewarded videos through AdManager.ShowRewardedVideo, on a scripted network.
class RewardedVideo : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // No stored moves keep the player below the floor for forced ads, so none gets in the way.
        Boot(0);
        RemoteDone();
        NetworkUp();
    }
    void VideoReady() {
        Rewarded()->Loaded();
        Frames(1);
        ASSERT_TRUE(RewardedAdManager::instance->IsRewardedVideoReady());
    }
    // Stops with the video open, neither rewarded nor closed, so the test decides how it ends.
    void Watch(const std::string& reason) {
        ads->ShowRewardedVideo([this] { ++paid; }, reason, [this] { ++closed; });
        Rewarded()->Opens();
        Frames(1);
    }
    int paid = 0;
    int closed = 0;
};

TEST_F(RewardedVideo, NoVideoReadyTellsThePlayerAndRunsNeitherAction) {
    ads->ShowRewardedVideo([this] { ++paid; }, "Revive", [this] { ++closed; });
    EXPECT_TRUE(PopupOpen(PUType::AD_ERROR));
    // Index 1 counts rewarded videos; index 0 is used for interstitials in the forced ad tests.
    EXPECT_EQ(ads->requestAd[1], 1);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    ads->ShowRewardedVideo([this] { ++paid; }, "Revive", [this] { ++closed; });
    EXPECT_EQ(ads->requestAd[1], 1);  // offline chances are not counted
    Run(2);
    EXPECT_EQ(paid + closed, 0);
    EXPECT_TRUE(game->IsShowAdOnPause());
}

TEST_F(RewardedVideo, APaidVideoRestartsTheAdClockAndIsReportedAsSeenAndPaid) {
    VideoReady();
    now += 500;
    Watch("CompleteLevelDoubleReward");
    EXPECT_FALSE(game->IsShowAdOnPause());
    EXPECT_EQ(ads->requestAd[1], 1);
    EXPECT_EQ(ads->loadedAd[1], 1);
    Rewarded()->Rewards();
    Frames(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->LastAdTimeStamp(), now);
    EXPECT_EQ(CountEvents("Ads", "Action", "Trigger"), 1);
    EXPECT_EQ(CountEvents("Ads", "Action", "Impression"), 1);
    // Two events carry the reason: one Trigger when the video is asked for and one Impression when
    // it pays.
    EXPECT_EQ(CountEvents("Ads", "ButtonClick", "CompleteLevelDoubleReward"), 2);
}

TEST_F(RewardedVideo, AVideoClosedEarlyPaysNothingAndLeavesTheClock) {
    VideoReady();
    const int64_t start = ads->LastAdTimeStamp();
    now += 500;
    Watch("Revive");
    Rewarded()->Closes();
    Run(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(closed, 1);
    // Only a paid video restarts the clock, so the wait for the next forced ad still runs from the
    // old time.
    EXPECT_EQ(ads->LastAdTimeStamp(), start);
    EXPECT_EQ(CountEvents("Ads", "Action", "Impression"), 0);
    // The unit loads again one frame after the close.
    EXPECT_EQ(net->Count(AdKind::Rewarded), 2);
}

TEST_F(RewardedVideo, CloseAndRewardInOneFrameCloseFirstThenPayOnce) {
    VideoReady();
    Watch("RankingDoubleReward");
    std::vector<std::string> order;
    // Asking again while the video is open puts recording actions in place; they are the ones
    // checked below.
    ads->ShowRewardedVideo([&] { order.push_back("paid"); }, "RankingDoubleReward",
                           [&] { order.push_back("closed"); });
    Rewarded()->Rewards();
    // The reward is sent first, yet the close action runs in the next frame and the payment one
    // frame later. A caller must not take `closed` to mean that no payment will follow.
    Rewarded()->Closes();
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"closed"}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "paid"}));
    Frames(5);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(RewardedVideo, RetriesAfterFailuresWaitLongerUpToFifteenSeconds) {
    // The waits grow by 5 s a failure from 5.1 and stop at 15: the third would be 15.1 and is held
    // there.
    EXPECT_FLOAT_EQ(RewardedAdManager::RetryDelay(1), 5.1f);
    EXPECT_FLOAT_EQ(RewardedAdManager::RetryDelay(2), 10.1f);
    EXPECT_FLOAT_EQ(RewardedAdManager::RetryDelay(3), 15);
    EXPECT_FLOAT_EQ(RewardedAdManager::RetryDelay(9), 15);
    // Measured on the units: the new load comes after the delay, never before.
    for (double delay : {5.1, 10.1, 15.0, 15.0}) {
        const int made = net->Count(AdKind::Rewarded);
        Rewarded()->Fails("No fill");
        Frames(1);
        // Brackets the delay. For 5.1 s nothing new may exist about 4.9 s after the failure, and
        // exactly one new unit must exist 0.3 s later.
        Run(delay - 0.2);
        EXPECT_EQ(net->Count(AdKind::Rewarded), made) << "retry " << delay;
        Run(0.3);
        EXPECT_EQ(net->Count(AdKind::Rewarded), made + 1) << "retry " << delay;
    }
    // A load resets the count.
    Rewarded()->Loaded();
    Frames(1);
    Rewarded()->Fails("No fill");
    Frames(1);
    // Without the reset this fifth failure would wait 15 s; it waits like a first one.
    EXPECT_FLOAT_EQ(RewardedAdManager::instance->CurMobileAds[0]->timeWaitNextReload, 5.1f);
}

TEST_F(RewardedVideo, NoticesReachTheUnitOnlyThroughTheFrameLoop) {
    Rewarded()->Loaded();  // sent from another thread
    EXPECT_FALSE(RewardedAdManager::instance->IsRewardedVideoReady());
    Frames(1);
    EXPECT_TRUE(RewardedAdManager::instance->IsRewardedVideoReady());
}
