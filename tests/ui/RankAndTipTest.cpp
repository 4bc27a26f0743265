/*
 * Drives the popups that follow a finished level and checks both what they show and what they pay.
 * Rank tests share one path: the match is set to the level that earns a rank and ended, the
 * amounts owed land in the profile, and the popup settles the rank's part when it ends. Popups
 * animate on game time, so tests run the clock forward before pressing a button. The payout cases
 * also compare the profile in memory with the file on disk. The remaining tests cover the rank
 * list and the tip popup, whose choice of panel depends on the level index.
 */
#include <functional>
#include <memory>

#include "engine/core/RectTransform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/FileIo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/MatchEndFixture.h"
#include "support/ProfileOnDisk.h"
#include "ui/RankingReward.h"
#include "ui/RankingScore.h"
#include "ui/RankingScoreItem.h"
#include "ui/TipPopup.h"

using namespace engine;

namespace {

using PU = PUType;

class RankReward : public MatchEndTest {
  protected:
    // Plays up to the completion of level 3, which grants the second rank.
    RankingReward* ClearRankLevel() {
        // The index is 0-based, so 2 is level 3. It has to be set before the goal starts again,
        // because the rank expected next must be the one that requires level 3.
        DifficultyManager::instance->curIndexLevel = 2;
        goal->Start();
        EXPECT_EQ(goal->NextRankConfig().levelRequirement, 3);
        Run(0.1);  // the hooks find the goal
        EndMatch(1);
        return Open<RankingReward>(PU::RAKING_REWARD);
    }
};

TEST_F(RankReward, OpensWithTheBannerInvisibleThenCelebrates) {
    auto* pu = ClearRankLevel();
    ASSERT_NE(pu, nullptr);
    // The rank popup opens on top of another one, so it is the last kind in the list.
    EXPECT_EQ(OpenKinds(), (std::vector<PU>{PU::OUT_OF_SPACE, PU::RAKING_REWARD}));
    EXPECT_FLOAT_EQ(pu->parentCanvasGroup->alpha(), 0);
    // Even at alpha 0 the popup already blocks raycasts, so a tap can't reach what lies beneath
    // it.
    EXPECT_TRUE(pu->parentCanvasGroup->blocksRaycasts());
    EXPECT_EQ(pu->txtTitle->text(), "Sprout");
    EXPECT_EQ(pu->txtReward->text(), "50");
    EXPECT_EQ(goal->NextRankConfig().levelRequirement, 6);  // the next rank moved on
    Run(0.15);
    EXPECT_FLOAT_EQ(pu->parentCanvasGroup->alpha(), 0);  // still waiting out its delay
    // 0.35 s in total since opening: the fade has begun. The buttons are only expected to work
    // after the next 0.3 s.
    Run(0.2);
    EXPECT_GT(pu->parentCanvasGroup->alpha(), 0);
    std::vector<ParticleSystem*> bursts;
    pu->objEffect->GetComponentsInChildren<ParticleSystem>(bursts);
    ASSERT_FALSE(bursts.empty());
    EXPECT_TRUE(bursts[0]->isPlaying());
    Run(0.3);
    EXPECT_TRUE(pu->parentCanvasGroup->interactable());
}

// A second press and two direct calls after the first claim must all add nothing, so the balance
// stays at 50. The popup object is still read after it has left the active popups.
TEST_F(RankReward, ClaimPaysTheRankOnceAndHidesTheEffect) {
    auto* pu = ClearRankLevel();
    Run(0.7);
    ASSERT_TRUE(Press(pu, "BtnClaim"));
    EXPECT_FALSE(Press(pu, "BtnClaim"));
    pu->ClaimNormal();
    pu->ClaimDoubleReward();
    EXPECT_EQ(Profile().coin, 50);
    EXPECT_FALSE(pu->objEffect->activeSelf());
    EXPECT_EQ(popups->GetActive(PU::RAKING_REWARD), nullptr);
}

// The press itself is accepted, but with no video the popup stays active and no coins are paid,
// leaving the player free to claim again.
TEST_F(RankReward, DoubleClaimWithoutVideoKeepsTheRewardWaiting) {
    auto* pu = ClearRankLevel();
    Run(0.7);
    ASSERT_TRUE(Press(pu, "BtnClaimDouble"));
    EXPECT_EQ(Profile().coin, 0);
    EXPECT_NE(popups->GetActive(PU::AD_ERROR), nullptr);
    EXPECT_TRUE(pu->isNowActive);
}

// How the rank popup ends: the coins it pays, written in the same write that settles what
// the rank owes; the level's reward stays owed for its own popup.
struct RankEnd {
    const char* what;
    std::function<void(RankingReward&)> end;
    // The whole balance expected afterwards, since the profile starts with 0 coins.
    int coins;
};

// GoogleTest finds this by argument lookup and prints the case's name for the parameter instead of
// its raw bytes.
void PrintTo(const RankEnd& c, std::ostream* os) {
    *os << c.what;
}

class RankRewardEnds : public RankReward, public ::testing::WithParamInterface<RankEnd> {
  protected:
    // Reads the file anew on every call, so it shows what was really written and not the model in
    // memory.
    UserDataModel OnDisk() const { return ReadProfile(folder + "/userData.dat"); }
};

TEST_P(RankRewardEnds, TheRanksCoinsAreOwedFromTheClearUntilThePopupEnds) {
    auto* pu = ClearRankLevel();
    ASSERT_NE(pu, nullptr);
    // The level change wrote both rewards, before anything was claimed.
    EXPECT_EQ(OnDisk().level, 3);
    EXPECT_EQ(OnDisk().levelRewardOwed, 10);
    EXPECT_EQ(OnDisk().rankRewardOwed, 50);
    EXPECT_EQ(OnDisk().coin, 0);
    Run(0.7);

    // Shared because the hook keeps its own copy of the pointer; both copies count into the same
    // integer.
    auto writes = std::make_shared<int>(0);
    FileIo::SetWriteFaultForTests([writes](const std::string& path) {
        if (path.find("userData.dat") != std::string::npos) ++*writes;
        // False injects no fault: the write goes ahead and is merely counted.
        return false;
    });
    GetParam().end(*pu);
    FileIo::SetWriteFaultForTests(nullptr);
    // Exactly one write means coins and debt change together. With two, a stop in between could
    // pay the rank twice or lose it.
    EXPECT_EQ(*writes, 1);
    EXPECT_EQ(popups->GetActive(PU::RAKING_REWARD), nullptr);
    for (const UserDataModel& p : {Profile(), OnDisk()}) {
        EXPECT_EQ(p.coin, GetParam().coins);
        EXPECT_EQ(p.rankRewardOwed, 0);
        EXPECT_EQ(p.levelRewardOwed, 10);
    }
    pu->ClaimNormal();  // closed: nothing more
    EXPECT_EQ(Profile().coin, GetParam().coins);
}

// The rank is worth 50: a claim pays it once, a double claim pays 100, and closing pays 0 yet
// still clears the debt.
INSTANTIATE_TEST_SUITE_P(
    EveryEnd, RankRewardEnds,
    ::testing::Values(RankEnd{"claimed", [](RankingReward& pu) { pu.ClaimNormal(); }, 50},
                      RankEnd{"claimed double after the video",
                              [](RankingReward& pu) { pu.ClaimDoubleReward(); }, 100},
                      RankEnd{"closed without a claim", [](RankingReward& pu) { pu.ClosePopup(); },
                              0}));

TEST_F(RankReward, ThePopupShowsAndPaysWhatTheProfileOwes) {
    // A rank still owed when the next is reached: nothing of either is dropped.
    UserDataManager::instance->OweRankReward(60);
    // The 60 already owed and the 50 of this rank add up to 110, which is both shown and paid.
    auto* pu = ClearRankLevel();
    ASSERT_NE(pu, nullptr);
    EXPECT_EQ(pu->txtReward->text(), "110");
    Run(0.7);
    ASSERT_TRUE(Press(pu, "BtnClaim"));
    EXPECT_EQ(Profile().coin, 110);
    EXPECT_EQ(Profile().rankRewardOwed, 0);
}

TEST_F(RankReward, RankListShowsEveryRankWithItsLevel) {
    auto* list = popups->ShowPopup<RankingScore>(PU::RANKING_SCORE);
    ASSERT_NE(list, nullptr);
    Run(0.1);
    const auto& table = ThemeManager::instance->RankingConfigs().rankingConfigsData;
    // Asserted, not expected, because the lines below index into the items.
    ASSERT_EQ(list->rankingScoreItems.size(), table.size());
    EXPECT_EQ(list->rankingScoreItems[0]->txtTitle->text(), table[0].name);
    EXPECT_EQ(list->rankingScoreItems[0]->txtScore->text(), "Lv. 0");  // requirement -1
    EXPECT_EQ(list->rankingScoreItems[1]->txtScore->text(),
              "Lv. " + std::to_string(table[1].levelRequirement));
    EXPECT_NE(list->rankingScoreItems[1]->imgIcon->sprite(), nullptr);
}

TEST(TipLevels, OnlyTheAuthoredLevelsOpenATipAndEachPicksItsPanel) {
    struct Case {
        int index;
        bool tip;
        bool first;
    };
    // The third value is only read when the second is true, so for indexes 0, 4 and 25 it has no
    // effect. Indexes 4 and 25 sit right beside the tip levels 5 and 24.
    const Case cases[] = {{0, false, true}, {1, true, true},   {4, false, true}, {5, true, true},
                          {6, true, false}, {7, true, true},   {8, true, false}, {14, true, false},
                          {19, true, true}, {24, true, false}, {25, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(TipPopup::IsTipLevel(c.index), c.tip) << c.index;
        if (c.tip) {
            EXPECT_EQ(TipPopup::ShowsFirstContent(c.index), c.first) << c.index;
        }
    }
}

TEST_F(MatchEndTest, TipShowsItsPanelAndWakesItsButtonAfterAMoment) {
    // Index 6 is a tip level that uses the second panel, as in the table above.
    DifficultyManager::instance->curIndexLevel = 6;
    auto* tip = popups->ShowPopup<TipPopup>(PU::TIP);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->txtTitle->text(), "More Tiles, More Scores!");
    EXPECT_FALSE(tip->firstContent->activeSelf());
    EXPECT_TRUE(tip->secondContent->activeSelf());
    // At 1.9 s the button is still scaled to 0 and refuses the press; by 2.4 s it has full size
    // and closes the popup.
    Run(1.9);
    EXPECT_FALSE(Press(tip, "BtnOK"));
    EXPECT_FLOAT_EQ(tip->btnOK->transform()->localScale().x, 0);
    Run(0.5);
    EXPECT_FLOAT_EQ(tip->btnOK->transform()->localScale().x, 1);
    EXPECT_TRUE(Press(tip, "BtnOK"));
    EXPECT_TRUE(popups->activePUs.empty());
}

}  // namespace
