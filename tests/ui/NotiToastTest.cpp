/*
 * Checks the toast's message queue and its two-second cycle of rising, fading and handing over to
 * the next text. One toast object serves all messages: showing it again while it is open just adds
 * to its list, whose front is the message on screen. SetUp leaves "Coming Soon" playing, so the
 * tests start with that message at time zero. The queue runs on real time and the movement on game
 * time, which the frozen-clock test tells apart.
 */
#include "content/PopupTemplates.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/PopupTestKit.h"
#include "ui/NotiToast.h"

using namespace engine;

namespace {

class Toast : public PopupLayerTest {
  protected:
    NotiToast* toast = nullptr;
    float restY = 0;

    void SetUp() override {
        PopupLayerTest::SetUp();
        // The row has to exist before the first Say, which uses the popup without a null check.
        Row(PUType::NOTI_TOAST, PopupTemplates::MakeNotiToast, 100);
        toast = Say("Coming Soon");
        restY = toast->yStartPos;
    }
    void TearDown() override {
        // The time scale is static; left at 0 it would freeze animations in later tests.
        Time::timeScale = 1;
        PopupLayerTest::TearDown();
    }
    NotiToast* Say(const std::string& text) {
        auto* t = mgr->ShowPopup<NotiToast>(PUType::NOTI_TOAST);
        t->SetText(text);
        return t;
    }
    float TextY() const { return toast->txtNotiInfo->rectTransform()->anchoredPosition().y; }
    float TextAlpha() const { return toast->txtNotiInfo->color().a; }
};

TEST_F(Toast, RepeatedTextIsQueuedOnce) {
    // The visible message is still in the list, so a repeat of it is caught by the same comparison
    // as a waiting one.
    Say("Coming Soon");  // equal to the message on screen
    Say("Not enough coins");
    Say("Not enough coins");
    Say("Not enough coins");
    EXPECT_EQ(toast->listNoti, (std::vector<std::string>{"Coming Soon", "Not enough coins"}));
    EXPECT_EQ(toast->txtNotiInfo->text(), "Coming Soon");
}

TEST_F(Toast, MessageRisesFadesAndGivesWay) {
    Say("Not enough coins");
    Run(1.0);
    EXPECT_NEAR(TextY(), restY + 150, 1);
    EXPECT_NEAR(TextAlpha(), 1, 1e-3);
    Run(0.75);  // halfway through the fade
    EXPECT_GT(TextAlpha(), 0.2f);
    EXPECT_LT(TextAlpha(), 0.8f);
    Run(0.3);  // past 2 s: the next message, back at rest and opaque
    EXPECT_EQ(toast->txtNotiInfo->text(), "Not enough coins");
    // Only about 0.05 s into the second message: the text has dropped back from restY + 150 and
    // barely begun to rise.
    EXPECT_LT(TextY(), restY + 60);
    EXPECT_NEAR(TextAlpha(), 1, 1e-3);
    Run(2.0);
    EXPECT_FALSE(toast->isNowActive);
    EXPECT_FALSE(toast->isPlayingAnim);
    EXPECT_TRUE(mgr->activePUs.empty());
}

TEST_F(Toast, FrozenGameTimeHoldsTheAnimationButNotTheQueue) {
    Say("Not enough coins");
    Time::timeScale = 0;
    Run(1.0);
    EXPECT_NEAR(TextY(), restY, 1e-3);  // the rise waits for game time
    // At 2.1 s of real time the handover happens although game time has not moved.
    Run(1.1);
    EXPECT_EQ(toast->txtNotiInfo->text(), "Not enough coins");
    EXPECT_NEAR(TextAlpha(), 1, 1e-3);
    Run(2.1);
    EXPECT_FALSE(toast->isNowActive);
    EXPECT_TRUE(toast->listNoti.empty());
}

TEST_F(Toast, NeitherBlocksPlayNorTakesTheBackKey) {
    EXPECT_TRUE(toast->isNowActive);
    EXPECT_FALSE(toast->parentCanvasGroup->blocksRaycasts());
    EXPECT_FALSE(toast->parentCanvasGroup->interactable());
    // False means that the back key found nothing it may close, although the toast is open.
    EXPECT_FALSE(mgr->CloseTopPU());
}

TEST_F(Toast, ReopenedAfterItClosedPlaysAgain) {
    Run(2.1);
    ASSERT_FALSE(toast->isNowActive);
    EXPECT_EQ(Say("Coming Soon"), toast);
    EXPECT_TRUE(toast->isNowActive);
    // The list was emptied by the close, so the text counts as new and is not dropped as a repeat.
    EXPECT_EQ(toast->listNoti, (std::vector<std::string>{"Coming Soon"}));
    EXPECT_NEAR(TextY(), restY, 1e-3);
}

}  // namespace
