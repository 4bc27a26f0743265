#include "ads/AdConst.h"
#include "ads/AdManager.h"
#include "ads/RewardedAdManager.h"
#include "support/ScriptedAdNetwork.h"
#include "ui/CompleteLevelPU.h"
#include "ui/FailedLevelPU.h"
#include "ui/MatchEndFixture.h"

// The match-end popups' video buttons in the real match scene, on a scripted network.
class VideoButtons : public MatchEndTest {
  protected:
    void SetUp() override {
        auto n = std::make_unique<ScriptedAdNetwork>();
        net = n.get();
        AdNetworkService::Install(std::move(n));
        AdConst::Reset();
        MatchEndTest::SetUp();
        ASSERT_TRUE(AdManager::IsAlive());  // the scene brings the ads up on its own
        net->FinishInit();
        Run(4.5);
        ASSERT_NE(Video(), nullptr);
    }
    void TearDown() override {
        MatchEndTest::TearDown();
        AdNetworkService::Reset();
        AdConst::Reset();
    }
    ScriptedAdNetwork::Ad* Video() const { return net->Latest(ScriptedAdNetwork::Kind::Rewarded); }
    void VideoLoads() {
        Video()->Loaded();
        Engine::Frame(kDt);
    }
    FailedLevelPU* Failed() {
        EndMatch(-1);
        Run(4);  // the banner, then the popup grows in
        return Open<FailedLevelPU>(PUType::FAILED_LVL);
    }
    ScriptedAdNetwork* net = nullptr;
};

TEST_F(VideoButtons, AVideoReviveRevivesOnlyWhenTheVideoPlaysToItsEnd) {
    FailedLevelPU* failed = Failed();
    ASSERT_NE(failed, nullptr);
    VideoLoads();
    ASSERT_TRUE(Press(failed, "BtnReviveVideo"));
    EXPECT_EQ(Video()->shows, 1);
    EXPECT_FALSE(Game().IsShowAdOnPause());
    Video()->Closes();  // left early
    Run(1);
    EXPECT_EQ(Game().IsGameOver(), -1);
    EXPECT_EQ(Game().ReviveTime(), 0);
    EXPECT_EQ(Open<FailedLevelPU>(PUType::FAILED_LVL), failed);

    VideoLoads();  // the unit has loaded again
    ASSERT_TRUE(Press(failed, "BtnReviveVideo"));
    Video()->Rewards();
    Video()->Closes();
    Run(1);
    EXPECT_EQ(Game().IsGameOver(), 0);
    EXPECT_EQ(Game().ReviveTime(), 1);
    EXPECT_EQ(Open<FailedLevelPU>(PUType::FAILED_LVL), nullptr);
}

TEST_F(VideoButtons, NoVideoReadyShowsTheNoticeAndTheGameGoesOn) {
    FailedLevelPU* failed = Failed();
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(Press(failed, "BtnReviveVideo"));
    EXPECT_NE(Open<PopupBase>(PUType::AD_ERROR), nullptr);
    EXPECT_EQ(Video()->shows, 0);
    Run(1);
    ASSERT_TRUE(Press(Open<PopupBase>(PUType::AD_ERROR), "BtnOK"));
    Run(1);
    ASSERT_TRUE(Press(failed, "BtnReplay"));  // the player goes on without the video
    Run(1);
    EXPECT_EQ(Game().IsGameOver(), 0);
}

TEST_F(VideoButtons, DoubleClaimPaysTwiceTheRewardAfterTheVideo) {
    score->Score(goal->Goal());
    EndMatch(1);
    Run(4);
    auto* done = Open<CompleteLevelPU>(PUType::COMPLETE_LVL);
    ASSERT_NE(done, nullptr);
    const int coins = Profile().coin;
    VideoLoads();
    ASSERT_TRUE(Press(done, "BtnClaimDouble"));
    Video()->Rewards();
    Run(1);
    EXPECT_EQ(Profile().coin, coins + 2 * done->reward);
    Video()->Closes();
    Run(1);
    EXPECT_EQ(Profile().coin, coins + 2 * done->reward);
}
