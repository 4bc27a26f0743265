/*
 * Lets PopupAutoPlayer answer popups by itself and checks what it chooses and how long it waits.
 * The tests open a popup, or end a match and let its banner run, then advance time without
 * pressing anything. It claims rewards, revives if the coins suffice and otherwise replays, and
 * closes tips and rating requests. It leaves the shop, the menus and an application on pause
 * alone.
 */
#include "support/MatchEndFixture.h"
#include "ui/NewVersionPU.h"
#include "ui/PopupAutoPlayer.h"
#include "ui/RatingPopup.h"
#include "ui/TipPopup.h"

using namespace engine;

namespace {

using PU = PUType;

class AutoPlay : public MatchEndTest {
  protected:
    void SetUp() override {
        MatchEndTest::SetUp();
        // Added after the base SetUp, which has to provide the popup layer first.
        popups->gameObject()->AddComponent<PopupAutoPlayer>();
    }
};

TEST_F(AutoPlay, ClaimsTheNormalRewardAfterTheResultHasBeenSeen) {
    EndMatch(1);
    Run(2.6 + 0.35);  // banner, then the popup grows in
    ASSERT_NE(popups->GetActive(PU::COMPLETE_LVL), nullptr);
    // The total is 3.75 s and the result is still up; by 4.35 s it has been claimed. The two
    // checks bracket the waiting time without fixing it exactly.
    Run(0.8);  // on screen for a moment first
    EXPECT_NE(popups->GetActive(PU::COMPLETE_LVL), nullptr);
    Run(0.6);
    EXPECT_EQ(Profile().coin, 10);
    Run(0.4);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
    EXPECT_EQ(popups->GetActive(PU::COMPLETE_LVL), nullptr);
}

TEST_F(AutoPlay, ReplaysALostLevelItCannotAffordToRevive) {
    // Below the first revive price of 100, so replaying is the one choice left, and it counts as a
    // loss.
    UserDataManager::instance->CoinAmountChange(60, "Test");
    EndMatch(-1);
    Run(2.6 + 0.35 + 1.5);
    EXPECT_EQ(Profile().coin, 60);
    EXPECT_EQ(Profile().gameoverCount, 1);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
}

TEST_F(AutoPlay, RevivesWithCoinsWhenItCanAffordIt) {
    UserDataManager::instance->CoinAmountChange(1000, "Test");
    EndMatch(-1);
    Run(2.6 + 0.35 + 1.5);
    EXPECT_EQ(popups->GetActive(PU::FAILED_LVL), nullptr);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
    // One revive at the first price: 1000 - 100 = 900, with no loss counted.
    EXPECT_EQ(Profile().coin, 900);
    EXPECT_EQ(Profile().gameoverCount, 0);
    EXPECT_EQ(Game().ReviveTime(), 1);
}

TEST_F(AutoPlay, ClosesATipOnceItsButtonWakes) {
    popups->ShowPopup<TipPopup>(PU::TIP);
    Run(2.2);  // its OK button shows up only after two seconds
    EXPECT_NE(popups->GetActive(PU::TIP), nullptr);
    Run(0.5);
    EXPECT_EQ(popups->GetActive(PU::TIP), nullptr);
}

TEST_F(AutoPlay, LeavesThePopupsAloneWhileTheGameIsAway) {
    popups->ShowPopup<TipPopup>(PU::TIP);
    Engine::SetApplicationPause(true);  // a full-screen ad, as on a phone
    // Longer than the 2.7 s after which the tip above was gone, so it is the pause that keeps this
    // one open.
    Run(4);
    EXPECT_NE(popups->GetActive(PU::TIP), nullptr);
    Engine::SetApplicationPause(false);
    Run(1.5);
    EXPECT_EQ(popups->GetActive(PU::TIP), nullptr);
}

TEST_F(AutoPlay, PassesARatingRequestByAndLeavesTheShopAndMenusAlone) {
    popups->ShowPopup<RatingPopup>(PU::RATING_GAME);
    Run(0.35 + 1.1);
    EXPECT_EQ(popups->GetActive(PU::RATING_GAME), nullptr);
    // The request was closed, not accepted; an automatic run must not mark the player as having
    // rated.
    EXPECT_FALSE(Profile().isRated);
    for (PU kind : {PU::SHOP_MENU, PU::MENU, PU::PAUSE_MENU}) {
        popups->ShowPopupBase(kind, nullptr);
        // A rating request is gone after 1.45 s, so 2.5 s is ample time to show that these kinds
        // are not touched.
        Run(2.5);
        EXPECT_NE(popups->GetActive(kind), nullptr) << PUTypeName(kind);
        popups->GetActive(kind)->ClosePopup();
        Run(0.35);
    }
}

TEST_F(AutoPlay, AnswersAForcedUpdateByGoingToTheStoreOnce) {
    std::vector<std::string> opened;
    Application::SetOpenURLHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* pu = popups->ShowPopup<NewVersionPU>(PU::NEW_VERSION);
    pu->ShowContentDownload(true);
    // The popup stays open for seconds after the first answer, so a player without a memory of it
    // would open the store repeatedly.
    Run(0.35 + 4);
    // The handler refers to a local vector and must be removed before the function returns.
    Application::SetOpenURLHandler(nullptr);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_NE(popups->GetActive(PU::NEW_VERSION), nullptr);  // no way past it but the update
}

}  // namespace
