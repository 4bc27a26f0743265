/*
 * Plays matches to their end in simulated time and checks the chain of popups that follows. After
 * EndMatch a banner is open; it closes itself within about 2.6 seconds and then opens the complete
 * or failed popup, depending on the end state at that moment. From there the buttons pay a reward,
 * revive for coins or replay the level. Run calls add up within a test, so their running total
 * decides which phase is being checked. The last test needs no match and checks a pure rating rule
 * against a table.
 */
#include <nlohmann/json.hpp>

#include "engine/core/RectTransform.h"
#include "engine/io/StateDump.h"
#include "engine/ui/Text.h"
#include "support/MatchEndFixture.h"
#include "ui/AdErrorPopup.h"
#include "ui/CompleteLevelPU.h"
#include "ui/FailedLevelPU.h"

using namespace engine;

namespace {

using PU = PUType;

// Height of the banner's text, which is the part that moves; compare it with yStartPos to get the
// distance risen.
float TextY(OutOfSpacePU* b) {
    return b->txtNotiInfo->rectTransform()->anchoredPosition().y;
}

TEST_F(MatchEndTest, LevelClearBannerRisesFadesAndGivesWayToTheResult) {
    score->Score(320);
    EndMatch(1);
    auto* banner = Open<OutOfSpacePU>(PU::OUT_OF_SPACE);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->txtNotiInfo->text(), "Level Clear");
    EXPECT_TRUE(banner->parentCanvasGroup->blocksRaycasts());
    const float rest = banner->yStartPos;
    Run(0.45);  // waiting out the start delay
    EXPECT_FLOAT_EQ(banner->objText->alpha(), 0);
    EXPECT_FLOAT_EQ(TextY(banner), rest);
    Run(0.6);  // 1.05 s: faded in, still rising
    EXPECT_NEAR(banner->objText->alpha(), 1, 1e-3);
    EXPECT_GT(TextY(banner), rest + 20);
    Run(0.5);  // 1.55 s: risen
    EXPECT_NEAR(TextY(banner), rest + 150, 0.5f);
    Run(0.65);  // 2.2 s: fading out
    // The wide range proves that the fade is under way, neither unstarted nor finished, without
    // tying the test to an exact frame.
    EXPECT_GT(banner->objText->alpha(), 0.1f);
    EXPECT_LT(banner->objText->alpha(), 0.9f);
    EXPECT_TRUE(banner->isNowActive);
    Run(0.4);  // 2.6 s: the banner has closed itself
    EXPECT_FALSE(banner->isNowActive);
    // Comparing the whole list shows both that the banner is gone and that nothing besides the
    // result has opened.
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::COMPLETE_LVL}));
}

TEST_F(MatchEndTest, ClearingLevelOneShowsItsNumberGoalScoreAndReward) {
    score->Score(320);
    EndMatch(1);
    EXPECT_EQ(LevelIndex(), 1);  // the level moved on when the goal was reached
    Run(2.6);
    auto* done = Open<CompleteLevelPU>(PU::COMPLETE_LVL);
    ASSERT_NE(done, nullptr);
    // The zero-based index has already gone from 0 to 1, so the popup must show the number of the
    // level just cleared, not that of the level now waiting.
    EXPECT_EQ(done->txtLvl->text(), "Level 1");
    EXPECT_EQ(done->txtGoal->text(), std::to_string(goal->ScoreGoal()));
    EXPECT_EQ(done->txtScore->text(), "320");
    EXPECT_EQ(done->txtReward->text(), "x10");
}

TEST_F(MatchEndTest, BannerOpensWhatTheEndStateCallsForWhenItCloses) {
    // One row per way out of the banner: end is the value given to EndMatch, -1 for a full board
    // and 1 for a cleared level, and after is the exact list of popups left open.
    struct Case {
        int end;
        bool revivedMeanwhile;
        std::vector<PU> after;
        const char* text;
    };
    const Case cases[] = {
        {-1, false, {PU::FAILED_LVL}, "Out of space"},
        {-1, true, {}, "Out of space"},
        {1, false, {PU::COMPLETE_LVL}, "Level Clear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        EndMatch(c.end);
        auto* banner = Open<OutOfSpacePU>(PU::OUT_OF_SPACE);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->txtNotiInfo->text(), c.text);
        // The state changes after the banner has picked its text. The row still reads "Out of
        // space" but must open nothing, which shows that the state is read again when the banner
        // closes.
        if (c.revivedMeanwhile) Game().SetIsGameOver(MatchEnd::Playing);
        Run(2.6);
        EXPECT_EQ(OpenKinds(), c.after);
        // Loops over a copy, because closing a popup takes it out of activePUs and would upset an
        // iteration over the list itself.
        for (auto* pu : std::vector<PopupBase*>(popups->activePUs)) pu->ClosePopup();
        // The next row needs a match in play, and the wait after it gives closing popups time to
        // finish.
        Game().WaitToRestartGame(false);
        Run(0.4);
    }
}

TEST_F(MatchEndTest, BannerClosedEarlyOpensTheResultOnlyOnce) {
    EndMatch(-1);
    auto* banner = Open<OutOfSpacePU>(PU::OUT_OF_SPACE);
    // Still about a second before the banner would close by itself.
    Run(1.6);  // the close timer is running
    banner->ClosePopup();
    // No time passes between the close and this lookup, so the result has to open within the close
    // itself.
    auto* failed = Open<FailedLevelPU>(PU::FAILED_LVL);
    ASSERT_NE(failed, nullptr);
    Run(0.4);
    Press(failed, "BtnReplay");
    // The total is now 4.0 s, well beyond 2.6 s. A banner timer that outlived the early close
    // would have opened a second failed popup by now.
    Run(2.0);  // long past the banner's own timer
    EXPECT_EQ(popups->GetActive(PU::FAILED_LVL), nullptr);
}

TEST_F(MatchEndTest, NormalClaimPaysOnceAndStartsTheNextLevelWithItsTip) {
    score->Score(320);
    EndMatch(1);
    Run(2.6);
    auto* done = Open<CompleteLevelPU>(PU::COMPLETE_LVL);
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(Press(done, "BtnClaim"));  // still growing in: buttons asleep
    Run(0.35);
    EXPECT_TRUE(Press(done, "BtnClaim"));
    EXPECT_FALSE(Press(done, "BtnClaim"));
    // Calls the claim directly, past the sleeping button, so the guard against paying twice has to
    // sit in the claim as well. The coins stay at 10.
    done->ClaimNormal();
    EXPECT_EQ(Profile().coin, 10);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::LevelCleared);  // the next level waits for the shrink
    Run(0.35);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
    // Clearing the goal already moved the index to 1; the claim must not move it a second time.
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::TIP}));  // the second level explains a rule
}

TEST_F(MatchEndTest, DoubleClaimWithoutVideoPaysNothingAndSaysWhy) {
    // The same press meets two network states. Reachability alone decides both the message and
    // which of the two icons is shown.
    struct Case {
        NetworkReachability net;
        const char* text;
        bool noNetIcon;
    };
    const Case cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, "Loading ad...", false},
        {NetworkReachability::NotReachable, "No internet connection", true},
    };
    score->Score(320);
    EndMatch(1);
    // Covers the banner's 2.6 s and the growth of the popup, so its buttons are awake.
    Run(3.0);
    auto* done = Open<CompleteLevelPU>(PU::COMPLETE_LVL);
    ASSERT_NE(done, nullptr);
    for (const Case& c : cases) {
        Application::SetInternetReachability(c.net);
        ASSERT_TRUE(Press(done, "BtnClaimDouble"));
        auto* notice = Open<AdErrorPopup>(PU::AD_ERROR);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->txtNoti->text(), c.text);
        EXPECT_EQ(notice->objIconNoNetwork->activeSelf(), c.noNetIcon);
        EXPECT_EQ(notice->objIconNoAd->activeSelf(), !c.noNetIcon);
        // The notice lies above the result, which stays open so that the player can still take the
        // normal reward.
        EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::COMPLETE_LVL, PU::AD_ERROR}));
        // Lets the notice finish opening, since its button has to accept the next press. The wait
        // after that press lets it close before the next row opens it again.
        Run(0.4);
        ASSERT_TRUE(Press(notice, "BtnOK"));
        Run(0.4);
    }
    // Reachability is static state and would otherwise stay offline for the tests that run later.
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Profile().coin, 0);
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::COMPLETE_LVL}));
}

TEST_F(MatchEndTest, FailedPopupShowsTheFirstRevivePriceAndAnAwakeVideoButton) {
    score->Score(120);
    EndMatch(-1);
    // Long enough for the banner and for the failed popup to wake its buttons; the tests below
    // rely on the same figure.
    Run(2.9);
    auto* failed = Open<FailedLevelPU>(PU::FAILED_LVL);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->txtLvl->text(), "Out of space");
    EXPECT_EQ(failed->txtGoal->text(), std::to_string(goal->ScoreGoal()));
    EXPECT_EQ(failed->txtScore->text(), "120");
    EXPECT_EQ(failed->txtPrice->text(), "100");
    EXPECT_TRUE(failed->btnAdRevive->interactable());
}

// The price is 100 plus 50 for each revive already made in this match: 1000 - 100 = 900, then -
// 150 = 750, then - 200 = 550. The match is not restarted between the steps, because the price
// depends on that count.
TEST_F(MatchEndTest, RevivePriceRisesWithEachReviveOfTheMatch) {
    UserDataManager::instance->CoinAmountChange(1000, "Test");
    struct Step {
        const char* price;
        bool video;
        int coinsAfter;
    };
    const Step steps[] = {{"100", true, 900}, {"150", false, 750}, {"200", false, 550}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.price);
        EndMatch(-1);
        Run(2.9);
        auto* failed = Open<FailedLevelPU>(PU::FAILED_LVL);
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->txtPrice->text(), step.price);
        // The video offer is gone after the first revive, even though that one was paid for with
        // coins.
        EXPECT_EQ(failed->btnAdRevive->interactable(), step.video);
        ASSERT_TRUE(Press(failed, "BtnReviveCoin"));
        EXPECT_EQ(Profile().coin, step.coinsAfter);
        EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);  // the match goes on
        Run(0.4);
    }
}

TEST_F(MatchEndTest, ReviveWithoutEnoughCoinsTakesNothingAndOpensTheShopAbove) {
    // One coin short of the first price of 100, the closest amount that must still be refused.
    UserDataManager::instance->CoinAmountChange(99, "Test");
    EndMatch(-1);
    Run(2.9);
    auto* failed = Open<FailedLevelPU>(PU::FAILED_LVL);
    ASSERT_TRUE(Press(failed, "BtnReviveCoin"));
    EXPECT_EQ(Profile().coin, 99);
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::FAILED_LVL, PU::SHOP_MENU}));
    PopupBase* shop = Open<PopupBase>(PU::SHOP_MENU);
    // A later sibling is drawn on top, so the shop has to come after the failed popup to be
    // visible.
    EXPECT_GT(shop->transform()->GetSiblingIndex(), failed->transform()->GetSiblingIndex());
    // The match stays lost while the shop is open; nothing has been revived yet.
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::OutOfSpace);
}

TEST_F(MatchEndTest, ReplayCountsTheLossAndReplaysTheSameLevelWithoutItsTip) {
    DifficultyManager::instance->curIndexLevel = 1;  // a level that has a tip
    EndMatch(-1);
    Run(2.9);
    auto* failed = Open<FailedLevelPU>(PU::FAILED_LVL);
    const int lost = Profile().gameoverCount;
    ASSERT_TRUE(Press(failed, "BtnReplay"));
    // The loss is counted at the press itself, before the restart has happened.
    EXPECT_EQ(Profile().gameoverCount, lost + 1);
    Run(0.35);
    EXPECT_EQ(Game().IsGameOver(), MatchEnd::Playing);
    EXPECT_EQ(LevelIndex(), 1);
    // Index 1 does open a tip when a claim leads to it, so replaying must suppress the tip
    // although the index is the same.
    EXPECT_TRUE(popups->activePUs.empty());
}

TEST_F(MatchEndTest, DumpListsTheOpenPopupsWithWhatTheySay) {
    score->Score(320);
    EndMatch(1);
    Run(0.1);
    auto dump = StateDump::Build();
    ASSERT_EQ(dump["popups"].size(), 1u);
    EXPECT_EQ(dump["popups"][0]["type"], "OUT_OF_SPACE");
    EXPECT_TRUE(dump["popups"][0]["texts"].empty());  // not faded in yet
    Run(2.9);
    dump = StateDump::Build();
    ASSERT_EQ(dump["popups"].size(), 1u);
    EXPECT_EQ(dump["popups"][0]["type"], "COMPLETE_LVL");
    // Searched rather than compared as a whole, so the order of the texts and further labels do
    // not matter.
    auto texts = dump["popups"][0]["texts"].get<std::vector<std::string>>();
    // Kept in a named variable because the loop below holds a raw pointer into it.
    const std::string goalText = std::to_string(goal->ScoreGoal());
    for (const char* want : {"Level 1", goalText.c_str(), "320", "x10", "Claim", "Goal", "Score"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
}

TEST(RatingRule, OfferedOnlyToUnratedPlayersAfterEveryThirdLossAndAQuietSpell) {
    struct Case {
        bool rated;
        int lost;
        int64_t sinceAd;
        bool due;
    };
    // Each rule is tried at its edge: a gap of 120 passes and 119 fails, 3 and 6 losses pass and 4
    // fails. Zero losses is divisible by three as well but must not count.
    const Case cases[] = {
        {false, 3, 120, true},    {false, 6, 500, true},  {false, 0, 10000, false},
        {false, 4, 10000, false}, {false, 3, 119, false}, {true, 3, 10000, false},
    };
    // The present is fixed at 5000 and the last ad is placed sinceAd before it, so 120 gives 4880.
    // A gap of 10000 gives -5000, which is fine because the difference is what counts.
    for (const Case& c : cases)
        EXPECT_EQ(CompleteLevelPU::IsRatingDue(c.rated, c.lost, 5000, 5000 - c.sinceAd, 120), c.due)
            << c.rated << " " << c.lost << " " << c.sinceAd;
}

}  // namespace
