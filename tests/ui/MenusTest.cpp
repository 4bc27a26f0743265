/*
 * Walks through the menus reachable during a match: the pause menu, the settings, the guide, the
 * shop and rank doors, and the toast. Taps go to named controls and simulated time then carries
 * the slides forward, so a test has to wait about 0.35 seconds before it presses a button in a
 * popup it has just opened. Ads are replaced by hooks: AdDue arms one, adReasons records why it
 * was shown, and AdEnds lets the waiting action continue. Settings are checked in the live
 * services, in the profile and in the saved file.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/RectTransform.h"
#include "engine/io/FileIo.h"
#include "engine/io/SaveSerializer.h"
#include "engine/io/StateDump.h"
#include "engine/ui/Text.h"
#include "progress/SaveGameManager.h"
#include "services/SoundManager.h"
#include "support/MenusFixture.h"
#include "ui/GuidePopup.h"
#include "ui/MenuPU.h"
#include "ui/NotiToast.h"
#include "ui/PausePopup.h"

using namespace engine;

namespace {

using PU = PUType;

TEST_F(MenusTest, PauseButtonOpensTheMenuButNotWhileAPieceIsHeld) {
    GameObject* pause = Named("BtnPause");
    ASSERT_NE(pause, nullptr);
    Game().SetIsDrag(true);
    Tap(pause);
    EXPECT_TRUE(OpenKinds().empty());
    // Clearing the flag opens nothing by itself; a new tap is needed, so the earlier one was
    // dropped and not kept for later.
    Game().SetIsDrag(false);
    Tap(pause);
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::MENU}));
}

TEST_F(MenusTest, TheMatchScreensOtherDoorsOpenTheShopAndTheRanks) {
    struct Case {
        const char* control;
        PU opens;
    };
    for (const Case& c : {Case{"BtnCoins", PU::SHOP_MENU}, Case{"Counter", PU::SHOP_MENU},
                          Case{"CurRank", PU::RANKING_SCORE}}) {
        SCOPED_TRACE(c.control);
        GameObject* control = Named(c.control);
        ASSERT_NE(control, nullptr);
        Tap(control);
        EXPECT_EQ(OpenKinds(), (std::vector<PU>{c.opens}));
        // Iterates over a copy because ClosePopup changes activePUs.
        for (auto* pu : std::vector<PopupBase*>(popups->activePUs)) pu->ClosePopup();
        Run(0.35);
    }
}

// A due ad changes where the pause button leads: PAUSE_MENU opens in place of MENU, and it does so
// only when the ad has ended.
TEST_F(MenusTest, PauseWithAnAdDueShowsTheAdThenTheSettingsNotTheMenu) {
    AdDue();
    Tap(Named("BtnPause"));
    EXPECT_EQ(adReasons, (std::vector<std::string>{"Pause"}));
    EXPECT_TRUE(OpenKinds().empty());  // the ad plays first
    AdEnds();
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::PAUSE_MENU}));
}

TEST_F(MenusTest, MenuSlidesInFromBeyondTheLeftEdgeAndOutBeforeItsCallbacksRun) {
    auto* menu = popups->ShowPopup<MenuPU>(PU::MENU);
    ASSERT_NE(menu, nullptr);
    RectTransform* c = menu->contentParent;
    // Hidden means shifted left by the content's own width plus kOffEdge. With a width of 600 and
    // a margin of 40, for example, outPos.x lies 640 left of inPos.x.
    EXPECT_FLOAT_EQ(menu->outPos.x, menu->inPos.x - (c->size().x + MenuPU::kOffEdge));
    // Hidden, its right edge is past the screen's left edge.
    Vector3 out = c->localPosition();
    // The parent's left edge measured from its centre, so a parent 1000 wide has it at -500.
    // Content 600 wide must then have its centre left of -800 to be out of sight.
    float parentLeft = -menu->transform()->size().x / 2;
    EXPECT_LT(out.x + c->size().x / 2, parentLeft);
    Run(0.35);
    EXPECT_NEAR(c->anchoredPosition().x, menu->inPos.x, 0.01f);
    EXPECT_TRUE(menu->parentCanvasGroup->interactable());

    bool closed = false;
    menu->onCloseEvent.push_back([&] { closed = true; });
    menu->ClosePopup();
    // Input goes off at once, before the slide, so a second tap cannot act on a menu that is
    // leaving.
    EXPECT_FALSE(menu->parentCanvasGroup->interactable());
    // Halfway through the slide the callbacks must still be waiting; at 0.35 s they have run. Code
    // that reacts to a close can therefore count on the menu being out of view.
    Run(0.15);
    EXPECT_FALSE(closed);
    Run(0.2);
    EXPECT_TRUE(closed);
    EXPECT_NEAR(c->anchoredPosition().x, menu->outPos.x, 0.01f);
    EXPECT_FALSE(menu->parentCanvasGroup->blocksRaycasts());
}

TEST_F(MenusTest, MenuEntriesOpenTheShopOrTheSettingsAndLeave) {
    struct Case {
        const char* entry;
        PU opens;
    };
    for (const Case& c : {Case{"BtnShop", PU::SHOP_MENU}, Case{"BtnSettings", PU::PAUSE_MENU}}) {
        SCOPED_TRACE(c.entry);
        auto* menu = popups->ShowPopup<MenuPU>(PU::MENU);
        Run(0.35);
        ASSERT_TRUE(Press(menu, c.entry));
        Run(0.35);
        // The menu must have left the list as well, since the comparison covers every open popup.
        EXPECT_EQ(OpenKinds(), (std::vector<PU>{c.opens}));
        popups->GetActive(c.opens)->ClosePopup();
        Run(0.35);
    }
}

TEST_F(MenusTest, LeaderboardTapsDuringTheToastAreNotQueuedAgain) {
    auto* menu = popups->ShowPopup<MenuPU>(PU::MENU);
    Run(0.35);
    // Presses fall at 0, 0.3 and 0.6 s, all while the first message is showing. The loop ends at
    // 0.9 s.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Press(menu, "BtnLeaderBoard"));
        Run(0.3);
    }
    auto* toast = Open<NotiToast>(PU::NOTI_TOAST);
    ASSERT_NE(toast, nullptr);
    // The list still holds the message on screen, so one entry means that the two later presses
    // added nothing.
    EXPECT_EQ(toast->listNoti, (std::vector<std::string>{"Coming Soon"}));
    EXPECT_NE(popups->GetActive(PU::MENU), nullptr);  // the menu stays
    Run(1.2);                                         // the message has had its two seconds
    EXPECT_EQ(Open<NotiToast>(PU::NOTI_TOAST), nullptr);
    // With the toast closed its queue is empty, so the same text is accepted again.
    ASSERT_TRUE(Press(menu, "BtnLeaderBoard"));
    EXPECT_EQ(Open<NotiToast>(PU::NOTI_TOAST)->txtNotiInfo->text(), "Coming Soon");
}

TEST_F(MenusTest, SwitchesFlipOneSettingEachAndSaveIt) {
    auto* pause = popups->ShowPopup<PausePopup>(PU::PAUSE_MENU);
    Run(0.35);
    EXPECT_EQ(pause->txtVersion->text(), "Version " + Application::version());
    EXPECT_TRUE(pause->objSoundOn->activeSelf());
    EXPECT_FALSE(pause->objSoundOff->activeSelf());

    ASSERT_TRUE(Press(pause, "BtnSound"));
    EXPECT_FALSE(SoundManager::instance->IsSfxOn());
    // Vibration is checked beside sound after each press to catch a switch that flips or saves the
    // wrong setting.
    EXPECT_TRUE(SoundManager::instance->IsVibrateOn());
    EXPECT_FALSE(Profile().isSfxOn);
    EXPECT_TRUE(Profile().isVibrateOn);
    EXPECT_TRUE(pause->objSoundOff->activeSelf());
    EXPECT_FALSE(pause->objSoundOn->activeSelf());
    EXPECT_TRUE(pause->objVibrateOn->activeSelf());

    ASSERT_TRUE(Press(pause, "BtnVibrate"));
    EXPECT_FALSE(Profile().isVibrateOn);
    // Sound stays off from the previous press; saving one setting must not put the other back.
    EXPECT_FALSE(Profile().isSfxOn);
    EXPECT_TRUE(pause->objVibrateOff->activeSelf());

    // The file holds both: a fresh profile read from it agrees.
    FileWriteQueue::Shared().Flush();
    // A separate object, so the checks see what was written to disk and not the profile in memory.
    UserDataModel stored;
    // The read depends on the flush above: saves pass through a write queue, and the file could
    // otherwise lag behind the two presses.
    auto bytes = FileIo::ReadAll(folder + "/userData.dat");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(SaveSerializer::Deserialize(*bytes, UserDataModel::kSaveTypeName, stored));
    EXPECT_FALSE(stored.isSfxOn);
    EXPECT_FALSE(stored.isVibrateOn);
}

TEST_F(MenusTest, SettingsRestartDropsTheSavedMatchAndStartsTheLevelAgain) {
    score->Score(50);
    SaveGameManager::instance->DataModel()->isSave = true;
    int asked = 0;
    // The comma expression counts the question and then answers yes. An ad would thus be shown if
    // the restart asked for one, and a count of zero proves that it does not ask.
    ForcedAd::isDue = [&](bool) { return ++asked, true; };
    auto* pause = popups->ShowPopup<PausePopup>(PU::PAUSE_MENU);
    Run(0.35);
    const int matches = Profile().matchCount;
    ASSERT_TRUE(Press(pause, "BtnRestart"));
    EXPECT_EQ(asked, 0);  // no forced ad on this restart
    EXPECT_FALSE(SaveGameManager::instance->DataModel()->isSave);
    EXPECT_EQ(score->Score(), 0);
    // A restart from the settings counts as a new match.
    EXPECT_EQ(Profile().matchCount, matches + 1);
    EXPECT_FALSE(pause->IsNowActive());
}

// The same restart is run with and without an ad. Both ways must end with score 0, no saved match
// and no popup; they differ in when the restart happens.
TEST_F(MenusTest, RetryShowsTheResetAdWhenDueAndDropsTheSavedMatchEitherWay) {
    for (bool due : {true, false}) {
        SCOPED_TRACE(due);
        score->Score(50);
        SaveGameManager::instance->DataModel()->isSave = true;
        // Reasons pile up in this list, so it is emptied to leave just those of this round.
        adReasons.clear();
        AdDue(due);
        auto* menu = popups->ShowPopup<MenuPU>(PU::MENU);
        Run(0.35);
        ASSERT_TRUE(Press(menu, "BtnRestart"));
        if (due) {
            EXPECT_EQ(adReasons, (std::vector<std::string>{"Reset"}));
            EXPECT_EQ(score->Score(), 50);  // the restart waits for the ad
            AdEnds();
        }
        // With an ad this is reached after AdEnds, without one straight after the press, so the
        // second case must restart immediately.
        EXPECT_EQ(score->Score(), 0);
        EXPECT_FALSE(SaveGameManager::instance->DataModel()->isSave);
        Run(0.35);
        EXPECT_TRUE(OpenKinds().empty());
    }
}

TEST_F(MenusTest, GuideTurnsItsPagesAndItsLastPageCloses) {
    auto* guide = popups->ShowPopup<GuidePopup>(PU::GUIDE_MENU);
    ASSERT_NE(guide, nullptr);
    Run(0.35);
    ASSERT_EQ(guide->PageCount(), 6);
    EXPECT_TRUE(guide->pages[0]->activeSelf());
    EXPECT_FALSE(guide->btnPrev->gameObject()->activeSelf());
    // Six pages have indices 0 to 5, so five presses lead from the first to the last.
    for (int i = 1; i < 6; ++i) ASSERT_TRUE(Press(guide, "BtnNext"));
    EXPECT_EQ(guide->curPage, 5);
    EXPECT_TRUE(guide->pages[5]->activeSelf());
    EXPECT_FALSE(guide->pages[4]->activeSelf());
    EXPECT_EQ(guide->txtNext->text(), GuidePopup::kDoneText);
    ASSERT_TRUE(Press(guide, "BtnBack"));
    EXPECT_EQ(guide->curPage, 4);
    EXPECT_EQ(guide->txtNext->text(), GuidePopup::kNextText);
    // The first press goes from page 4 to page 5, the second is made on the last page and closes
    // the guide instead of running past the end.
    ASSERT_TRUE(Press(guide, "BtnNext"));
    ASSERT_TRUE(Press(guide, "BtnNext"));
    EXPECT_FALSE(guide->IsNowActive());
    Run(0.35);
    // The old pointer can be used for the check because a closed popup is kept and shown again,
    // not rebuilt. Its page index would otherwise still be 5.
    popups->ShowPopup<GuidePopup>(PU::GUIDE_MENU);
    EXPECT_EQ(guide->curPage, 0);  // a new reading starts at the beginning
}

TEST_F(MenusTest, StateDumpShowsTheOpenMenusTexts) {
    popups->ShowPopup<PausePopup>(PU::PAUSE_MENU);
    popups->ShowPopup<GuidePopup>(PU::GUIDE_MENU);
    Run(0.35);
    nlohmann::json dump = StateDump::Build();
    ASSERT_EQ(dump["popups"].size(), 2u);
    // The guide was opened second and is listed second, with the settings at index 0.
    auto texts = dump["popups"][1]["texts"].get<std::vector<std::string>>();
    EXPECT_EQ(dump["popups"][1]["type"], "GUIDE_MENU");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Plant a Piece"), texts.end());
    texts = dump["popups"][0]["texts"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Sound"), texts.end());
    SoundManager::instance->VibrateSetting();
    // A dump is a snapshot, so the changed setting shows up only in a new one.
    dump = StateDump::Build();
    // Compares the whole object; adding a key to the settings means updating this test too.
    EXPECT_EQ(dump["settings"],
              (nlohmann::json{{"sound", true}, {"vibration", false}, {"rated", false}}));
}

}  // namespace
