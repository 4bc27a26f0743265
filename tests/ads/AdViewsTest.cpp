/*
 * Plays the card, video and banner views frame by frame and acts as the player by invoking their
 * buttons or methods. The views report through callbacks that raise the closed and earned
 * counters, which show that each result arrives once and at the right time. Run advances the
 * engine in fixed steps, so the expected texts and bar fills follow from the time passed.
 */
#include <gtest/gtest.h>

#include "content/AdViews.h"
#include "content/GardenAdPresenter.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

// The local network's ads as the player meets them, on real time.
class AdViewsTest : public ::testing::Test {
  protected:
    static constexpr double kDt = 0.1;
    void SetUp() override { Debug::SetQuiet(true); }
    void TearDown() override {
        Engine::Shutdown();
        // Removes the autoplay switch that one test sets, so it cannot act in the tests that
        // follow.
        CommandLine::Clear();
        Debug::SetQuiet(false);
    }
    static void Run(double seconds) {
        // The small tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1,
        // and without it Run(1) would make an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += kDt) Engine::Frame(kDt);
    }
    int closed = 0;
    int earned = 0;
};

TEST_F(AdViewsTest, TheCardCountsDownBeforeItMayBeClosed) {
    AdViews::MakeCard(AdViews::Overlay(), 2, 3, [this] { ++closed; });
    Engine::Frame(kDt);
    AdCardView* card = AdCardView::Current();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->txtCountdown->text(), "3");
    EXPECT_FALSE(card->btnClose->gameObject()->activeSelf());
    EXPECT_FALSE(card->btnPlay->IsInteractable());
    card->Close();  // too early: nothing happens
    Run(2);
    // One frame and 2 s of the 3 s have passed; the remaining 0.9 s is shown rounded up.
    EXPECT_EQ(card->txtCountdown->text(), "1");
    EXPECT_EQ(closed, 0);
    Run(1);
    EXPECT_TRUE(card->IsClosable());
    EXPECT_TRUE(card->btnClose->gameObject()->activeSelf());
    card->btnClose->onClick.Invoke();
    // Both buttons are pressed before the next frame, yet the close must be reported only once.
    card->btnPlay->onClick.Invoke();
    Engine::Frame(kDt);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdCardView::Current(), nullptr);
}

TEST_F(AdViewsTest, TheVideoFillsItsBarAndPaysAtTheEnd) {
    AdViews::MakeVideo(
        AdViews::Overlay(), 0, 5, [this] { ++earned; }, [this] { ++closed; });
    Engine::Frame(kDt);
    AdVideoView* video = AdVideoView::Current();
    ASSERT_NE(video, nullptr);
    Run(2);
    // The video has run 2.1 of its 5 s, a fill of 0.42, which the tolerance allows; the 2.9 s left
    // read as 3.
    EXPECT_NEAR(video->imgProgress->fillAmount(), 0.4f, 0.03f);
    EXPECT_EQ(video->txtCountdown->text(), "Reward in 3 s");
    // Asking to close holds the video; keeping on watching goes on from there.
    video->btnClose->onClick.Invoke();
    EXPECT_TRUE(video->IsAskingToClose());
    Run(2);
    EXPECT_NEAR(video->imgProgress->fillAmount(), 0.4f, 0.03f);
    video->KeepWatching();
    // The 2 s spent on the question do not count, so this brings the video to about 5.2 s, just
    // past its end.
    Run(3.1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(video->txtCountdown->text(), "Reward earned!");
    EXPECT_TRUE(video->btnCollect->gameObject()->activeInHierarchy());
    // Staying on the finished video must not pay a second time.
    Run(1);
    EXPECT_EQ(earned, 1);
    video->btnCollect->onClick.Invoke();
    EXPECT_EQ(closed, 1);
}

TEST_F(AdViewsTest, ClosingTheVideoEarlyForfeitsTheReward) {
    AdViews::MakeVideo(
        AdViews::Overlay(), 1, 5, [this] { ++earned; }, [this] { ++closed; });
    Run(1);
    AdVideoView* video = AdVideoView::Current();
    video->AskClose();
    video->Close();
    // Runs past the video's whole 5 s to show that no reward arrives late.
    Run(6);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(earned, 0);
}

TEST_F(AdViewsTest, AutoplayClosesTheCardAndWatchesTheVideoToItsEnd) {
    CommandLine::Set("autoplay", "");
    AdViews::MakeCard(AdViews::Overlay(), 0, 2, [this] { ++closed; });
    // At 2.2 s the card may already be closed but is still open; by 2.8 s autoplay has closed it.
    Run(2.2);
    EXPECT_EQ(closed, 0);  // a moment after it may be closed
    Run(0.6);
    EXPECT_EQ(closed, 1);
    AdViews::MakeVideo(
        AdViews::Overlay(), 0, 3, [this] { ++earned; }, [this] { ++closed; });
    // The 3 s video gets 0.8 s more for autoplay to collect the reward and close, which makes two
    // closes in all.
    Run(3.8);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(AdViewsTest, TheBannerTakesAStripAtTheBottomUntilItIsHidden) {
    GardenAdPresenter presenter;
    EXPECT_EQ(GardenAdPresenter::BannerPixelHeight(), 0);
    presenter.ShowBanner(0);
    presenter.ShowBanner(1);  // a refresh replaces it
    Engine::Frame(kDt);
    EXPECT_GT(GardenAdPresenter::BannerPixelHeight(), 0);
    int banners = 0;
    // Counts the banners by object name under the overlay, since a refresh that left the old one
    // behind would still report a height.
    RectTransform* overlay = AdViews::Overlay();
    for (int i = 0; i < overlay->childCount(); ++i)
        banners += overlay->GetChild(i)->gameObject()->name == "AdBanner" ? 1 : 0;
    EXPECT_EQ(banners, 1);
    presenter.HideBanner();
    // The height must drop to 0 at once, without a frame in between.
    EXPECT_EQ(GardenAdPresenter::BannerPixelHeight(), 0);
}
