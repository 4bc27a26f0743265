#include "MatchEndFixture.h"
#include "ui/PopupAutoPlayer.h"
#include "ui/TipPopup.h"

namespace {

using PU = PUType;

class AutoPlay : public MatchEndTest {
  protected:
    void SetUp() override {
        MatchEndTest::SetUp();
        popups->gameObject()->AddComponent<PopupAutoPlayer>();
    }
};

TEST_F(AutoPlay, ClaimsTheNormalRewardAfterTheResultHasBeenSeen) {
    EndMatch(1);
    Run(2.6 + 0.35);  // banner, then the popup grows in
    ASSERT_NE(popups->GetActive(PU::COMPLETE_LVL), nullptr);
    Run(0.8);  // on screen for a moment first
    EXPECT_NE(popups->GetActive(PU::COMPLETE_LVL), nullptr);
    Run(0.6);
    EXPECT_EQ(Profile().coin, 10);
    Run(0.4);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
    EXPECT_EQ(popups->GetActive(PU::COMPLETE_LVL), nullptr);
}

TEST_F(AutoPlay, ReplaysALostLevelItCannotAffordToRevive) {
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
    Run(4);
    EXPECT_NE(popups->GetActive(PU::TIP), nullptr);
    Engine::SetApplicationPause(false);
    Run(1.5);
    EXPECT_EQ(popups->GetActive(PU::TIP), nullptr);
}

}  // namespace
