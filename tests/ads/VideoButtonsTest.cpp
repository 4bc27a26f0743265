#include "ads/AdConst.h"
#include "ads/AdManager.h"
#include "ads/RewardedAdManager.h"
#include "content/GardenAdPresenter.h"
#include "core/CreateGroupZone.h"
#include "support/AdTestServices.h"
#include "support/MatchEndFixture.h"
#include "support/ScriptedAdNetwork.h"
#include "ui/CompleteLevelPU.h"
#include "ui/FailedLevelPU.h"

using namespace engine;

// The ads of the match scene itself, on a scripted network: the match-end popups' video
// buttons and ad, and the room the banner takes.
class VideoButtons : public MatchEndTest {
  protected:
    void InstallAdNetwork() override {
        services.Install();
        net = services.net;
    }
    void SetUp() override {
        MatchEndTest::SetUp();
        ASSERT_TRUE(AdManager::IsAlive());  // the scene brings the ads up on its own
        net->FinishInit();
        Run(4.5);
        ASSERT_NE(Video(), nullptr);
    }
    void TearDown() override {
        MatchEndTest::TearDown();
        services.Remove();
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
    AdTestServices services;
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
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::OutOfSpace);
    EXPECT_EQ(Game().ReviveTime(), 0);
    EXPECT_EQ(Open<FailedLevelPU>(PUType::FAILED_LVL), failed);

    VideoLoads();  // the unit has loaded again
    ASSERT_TRUE(Press(failed, "BtnReviveVideo"));
    Video()->Rewards();
    Video()->Closes();
    Run(1);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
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
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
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

TEST_F(VideoButtons, TheLevelCompletePopupBringsItsAdWhenOneIsDue) {
    auto* ads = AdManager::instance;
    for (int v = 1; v <= 200; ++v) ads->MoveCountSinceFirstPlay(v);
    now += 200;  // past the remote default of 180 s since the last ad
    auto* interstitial = net->Latest(ScriptedAdNetwork::Kind::Interstitial);
    interstitial->Loaded();
    Engine::Frame(kDt);
    score->Score(goal->Goal());
    EndMatch(1);
    Run(3.5);  // the banner, then the popup opens and asks, and the ad comes half a second on
    ASSERT_NE(Open<CompleteLevelPU>(PUType::COMPLETE_LVL), nullptr);
    ASSERT_EQ(interstitial->shows, 1);
    EXPECT_NE(Open<PopupBase>(PUType::LOADING_AD), nullptr);
    interstitial->Opens();
    interstitial->Closes();
    Run(0.5);
    EXPECT_EQ(Open<PopupBase>(PUType::LOADING_AD), nullptr);
    EXPECT_EQ(ads->MoveCountSinceLastAd(), 0);
}

TEST_F(VideoButtons, TheMatchMovesAboveTheBannerAndDragsFollowTheNewScale) {
    // The tray's pivot is its bottom edge; world space is window pixels from the bottom.
    RectTransform* tray = CreateGroupZone::instance->transform();
    const float trayBottom = tray->TransformPoint(Vector3::zero()).y;
    GardenAdPresenter presenter;
    presenter.ShowBanner(0);
    Run(0.2);
    const float banner = GardenAdPresenter::BannerPixelHeight();
    ASSERT_GT(banner, 0);
    const float lifted = tray->TransformPoint(Vector3::zero()).y;
    EXPECT_GE(lifted, banner);
    EXPECT_GT(lifted, trayBottom);
    const Vector2 canvas = Game().canvasRect->size();
    EXPECT_FLOAT_EQ(Game().FactorScreenDif().x, canvas.x / Screen::width);
    EXPECT_FLOAT_EQ(Game().FactorScreenDif().y, canvas.y / Screen::height);
    presenter.HideBanner();
    Run(0.2);
    EXPECT_NEAR(tray->TransformPoint(Vector3::zero()).y, trayBottom, 0.5f);
}
