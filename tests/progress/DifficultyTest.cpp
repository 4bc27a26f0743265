/*
 * Checks how levels are dealt out: the quota groups that pick piece sizes and colours, and the
 * manager that sets their targets from level, losses, time and discount. The first tests drive a
 * DistributionGroup alone; the rest use the Levels fixture, which fills the manager's tables by
 * hand. Some tests set the manager's fields and call one step directly. Others run frames, so that
 * the remote settings and the tuning answer arrive in the order a start brings them. Groups carry
 * their counts from call to call, so the order of hand-outs decides each expected result.
 */
#include "progress/DifficultyManager.h"
#include "progress/GameTuneDataManager.h"
#include "progress/GameTuneManager.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "support/ProgressFixture.h"

using namespace engine;

namespace {
// Every call changes the group's counts, so each pick depends on the ones before it and the list
// shows the order as well as the choice.
std::vector<int> HandOut(DistributionGroup& g, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(g.GetDistribution());
    return out;
}
}  // namespace

// The expected orders follow target minus share handed out so far, with ties going to the lowest
// index. For 0.5, 0.25, 0.25: index 0 goes first, then stands at 0.5 - 1 = -0.5, so 1 follows;
// next come 0, -0.25 and 0.25, so 2; after three picks index 0 leads again with 0.5 - 0.33.
TEST(DistributionGroup, HandsOutTheOptionFurthestBehindItsTarget) {
    struct Case {
        std::vector<float> targets;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0.5f, 0.25f, 0.25f}, {0, 1, 2, 0}},
        // All deficits are 0 at the fifth hand-out: the lowest index wins although its
        // target is 0.
        {{0, 0.5f, 0.25f, 0.25f}, {1, 2, 3, 1, 0}},
        {{0.2f, 0.2f, 0.2f, 0.2f, 0.2f}, {0, 1, 2, 3, 4, 0}},
        {{1.0f}, {0, 0, 0}},
        {{}, {0, 0}},  // nothing to hand out never indexes outside the options
    };
    for (const Case& c : cases) {
        DistributionGroup g(c.targets);
        EXPECT_EQ(HandOut(g, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST(DistributionGroup, SeveralDistinctOptionsAtOnce) {
    DistributionGroup g(std::vector<float>(5, 0.2f));
    EXPECT_EQ(g.GetDistribution(3), (std::vector<int>{0, 1, 2}));  // equal keys: lowest first
    // Options 3 and 4 have had nothing yet, so they come first; 0, 1 and 2 tie for the third place
    // and the lowest wins.
    EXPECT_EQ(g.GetDistribution(3), (std::vector<int>{3, 4, 0}));
    // The total counts options handed out, not calls: two calls of three make 6.
    EXPECT_EQ(g.totalInGroup, 6);
    EXPECT_TRUE(g.GetDistribution(0).empty());
    EXPECT_TRUE(g.GetDistribution(-2).empty());
    EXPECT_EQ(g.GetDistribution(1).size(), 1u);
    // More asked than there are: every option once, never an index outside them.
    DistributionGroup four(std::vector<float>(4, 0.25f));
    std::vector<int> all = four.GetDistribution(5);
    // Sorted because only the set matters here: each of the four options once, although five were
    // asked for.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3}));
}

// The three hand-outs only make the counts non-zero, so that the reset has something to clear. A
// null argument keeps the targets, while a list replaces them and may have another length, in
// which case the counts must be resized with it.
TEST(DistributionGroup, ResetClearsCountsAndReplacesTargetsWhenGiven) {
    DistributionGroup g({0.5f, 0.5f});
    HandOut(g, 3);
    g.Reset(nullptr);
    EXPECT_EQ(g.totalInGroup, 0);
    EXPECT_EQ(g.countPerGroup, (std::vector<int>{0, 0}));
    EXPECT_EQ(g.expectedResult, (std::vector<float>{0.5f, 0.5f}));
    g.Reset(std::vector<float>{0.1f, 0.9f});
    EXPECT_EQ(g.GetDistribution(), 1);
    g.Reset(std::vector<float>{0.2f, 0.2f, 0.6f});
    EXPECT_EQ(g.countPerGroup.size(), 3u);
    EXPECT_EQ(g.GetDistribution(), 2);
}

// Fixture for the manager tests: a 30-level table whose values follow simple rules, so that an
// expected number can be worked out from the level.
class Levels : public ProgressFixture {
  protected:
    // The object stays inactive until the tables are filled, so the component finds them in place
    // when it is activated. The default discounts are emptied too, so no test gets a discount it
    // didn't set.
    DifficultyManager* Manager() {
        auto* go = GameObject::Create("difficulty");
        go->SetActive(false);
        auto* d = go->AddComponent<DifficultyManager>();
        GameStatDriven table;
        for (int level = 1; level <= 30; ++level) {
            GameStatEntity e;
            e.Level = level;
            e.Color_count = level < 10 ? 4 : 5;
            e.TCB_2 = 0.5f;
            e.TCB_4 = 0.5f;
            e.TCB_2_50 = 1;
            e.TCB_4_50 = 0.5f;
            e.TCB_4_100 = 0.5f;
            // Integer division comes first, so the count moves in steps of five levels: level 4
            // gives 0, level 13 gives 4 and level 30 gives 12.
            e.Vacant_tile = level / 5 * 2;
            table.gameStatEntitys.push_back(e);
        }
        for (auto& t : d->gameStats) t = table;
        d->gameStats[1].gameStatEntitys[0].Color_count = 7;  // marks the hard table
        d->lastColorDiscountConfigsDefault.lastColorDiscountConfigs = {};
        go->SetActive(true);
        return d;
    }
    // The level is a zero-based index, so 24 means level 25. The start stamp is counted back from
    // the fixture's clock. A living profile manager is reused, so a test may create it earlier or
    // call this again.
    void Profile(int level, int losses, int64_t startedSecondsAgo) {
        auto* user =
            UserDataManager::IsAlive() ? UserDataManager::instance : Make<UserDataManager>("user");
        user->DataModel()->level = level;
        user->DataModel()->losingALvlCount = losses;
        user->DataModel()->timeStampStartLvl = now - startedSecondsAgo;
    }
    std::vector<float> Targets(DifficultyManager* d) { return d->groupsColorCount.expectedResult; }
};

// The last colour gives up weight and the others share it evenly. With 4 colours and a discount of
// 0.1 the last falls from 0.25 to 0.15, and each other colour gets 0.85 / 3 = 0.28333. A discount
// of 0.9 would push it below zero, so it stops at 0.02. Losses count only once a full interval has
// passed: 240 seconds against 180 lowers the target, 100 seconds doesn't.
TEST_F(Levels, ColourTargetsFollowLossesTimeAndDiscount) {
    struct Case {
        const char* what;
        int levelIndex, colours, losses;
        int64_t secondsOnLevel;
        int reduceTime;
        float discount, last, other;
    };
    const Case cases[] = {
        {"a fresh level, no discount", 4, 5, 0, 0, 180, 0, 0.2f, 0.2f},
        {"level 25, 2 losses, 10 minutes", 24, 5, 2, 600, 180, 0, 0.145f, 0.21375f},
        {"level 5, 7 losses, 4 minutes", 4, 5, 7, 240, 180, 0, 0.1f, 0.225f},
        {"level 5, losses but no time yet", 4, 5, 7, 100, 180, 0, 0.2f, 0.2f},
        {"4 colours, a large discount", 4, 4, 0, 0, 180, 0.9f, 0.02f, 0.32666667f},
        {"discount alone on a fresh level", 4, 4, 0, 0, 180, 0.1f, 0.15f, 0.28333333f},
        {"no interval: no time-based steps", 24, 5, 5, 6000, 0, 0, 0.2f, 0.2f},
        {"a negative interval counts the same", 24, 5, 5, 6000, -30, 0, 0.2f, 0.2f},
    };
    for (const Case& c : cases) {
        auto* d = Manager();
        Profile(c.levelIndex, c.losses, c.secondsOnLevel);
        d->curIndexLevel = c.levelIndex;
        d->curStat.Color_count = c.colours;
        d->normalDiffReduceTime = c.reduceTime;
        // One band covers every level used in the cases, so the discount doesn't depend on the
        // level index.
        d->lastColorDiscounts = {{1, 999, c.discount}};
        d->ColorDistribute();
        std::vector<float> t = Targets(d);
        ASSERT_EQ(static_cast<int>(t.size()), c.colours) << c.what;
        EXPECT_NEAR(t.back(), c.last, 1e-5) << c.what;
        EXPECT_NEAR(t.front(), c.other, 1e-5) << c.what;
        // Whatever the last colour loses must reach the others, so the targets still add up to 1.
        float sum = 0;
        for (float v : t) sum += v;
        EXPECT_NEAR(sum, 1.0f, 1e-5) << c.what;
        Restart();
    }
}

// With one colour there is no other to take the discounted weight, so its target stays 1 despite
// the discount of 0.5. With none, a piece size can still be drawn, but the colour list must come
// back empty.
TEST_F(Levels, OneOrNoColoursNeverDivideByZero) {
    auto* d = Manager();
    d->curStat.Color_count = 1;
    d->lastColorDiscounts = {{1, 999, 0.5f}};
    d->ColorDistribute();
    EXPECT_EQ(Targets(d), (std::vector<float>{1.0f}));
    d->curStat.Color_count = 0;
    d->ColorDistribute();
    EXPECT_TRUE(Targets(d).empty());
    std::vector<int> colours;
    d->groupTileCount = DistributionGroup({0, 1});
    d->GetTileShapeInfo(colours);
    EXPECT_TRUE(colours.empty());
}

TEST_F(Levels, TheDiscountIsTheFirstMatchingBandOrElseTheLast) {
    auto* d = Manager();
    struct Case {
        int levelShown;
        float discount;
    };
    // Bands are matched against the shown level, which is the index plus one, and both ends are
    // included. Level 15 falls in the gap between 10 and 20, and level 40 lies past the end; both
    // take the last band's 0.02.
    d->lastColorDiscounts = {{1, 3, 0.1f}, {4, 10, 0.05f}, {20, 30, 0.02f}};
    for (Case c :
         {Case{1, 0.1f}, Case{3, 0.1f}, Case{4, 0.05f}, Case{15, 0.02f}, Case{40, 0.02f}}) {
        d->curIndexLevel = c.levelShown - 1;
        EXPECT_FLOAT_EQ(d->GetDiscountColor(), c.discount) << c.levelShown;
    }
    d->lastColorDiscounts.clear();
    EXPECT_EQ(d->GetDiscountColor(), 0);
}

TEST_F(Levels, ThePieceHandOutFollowsTheLevelsShares) {
    auto* d = Manager();
    d->curStat = d->gameStats[0].gameStatEntitys[12].ParseToModel();  // 5 colours
    d->groupTileCount = DistributionGroup(d->curStat.TCB);
    for (int i = 0; i < 5; ++i) d->groupsCRB[i] = DistributionGroup(d->curStat.CRB[i]);
    d->groupsColorCount = DistributionGroup(std::vector<float>(5, 0.2f));
    std::vector<std::pair<int, size_t>> got;
    std::vector<int> colours;
    // The fourth draw returns to size 2: after one piece each of sizes 2, 4 and 1, sizes 2 and 4
    // both lag by 0.5 - 0.33, and the lower index wins.
    for (int i = 0; i < 4; ++i) {
        int size = d->GetTileShapeInfo(colours);
        got.push_back({size, colours.size()});
        for (int c : colours) EXPECT_LT(c, 5);
    }
    // After two hand-outs every size is exactly on target, so the lowest index wins the
    // tie: a 1-tile piece although its share is 0.
    EXPECT_EQ(got, (std::vector<std::pair<int, size_t>>{{2, 1}, {4, 2}, {1, 1}, {2, 1}}));
}

TEST_F(Levels, TheStartWaitsForTheAnswerThenUsesTheStoredLevel) {
    // The remote values are set before the manager that fetches them is created.
    remote->nextValues = {
        {"isGameTuneOn", true}, {"colorReduceRate", 0.05}, {"normalDiffReduceTime", 60}};
    Make<RemoteConfigManager>("remote");
    Profile(99, 0, 0);  // beyond the table: the last level
    Make<GameTuneDataManager>("tuneData");
    auto* tuneManager = Make<GameTuneManager>("tune");
    auto* d = Manager();
    // These frames bring the start as far as the tuning question. It is asked once, and loading
    // stays incomplete until the answer comes.
    Frames(6);
    ASSERT_EQ(tune->asked.size(), 1u);
    EXPECT_FALSE(d->IsLoadLevelDataComplete());
    tune->Answer("hard");
    Frames(2);
    ASSERT_TRUE(d->IsLoadLevelDataComplete());
    EXPECT_EQ(tuneManager->difficultyType, DifficultyType::Hard);
    EXPECT_EQ(d->gameStatChosen.gameStatEntitys[0].Color_count, 7);  // the hard table
    // The stored index 99 is cut to 29, the last of 30 rows. That row has 5 colours; the 7 marks
    // only the first row of the hard table.
    EXPECT_EQ(d->CurIndexLevel(), 29);
    EXPECT_EQ(d->GetColorCount(), 5);
    EXPECT_EQ(d->GetVacantCount(), 12);
    EXPECT_FLOAT_EQ(d->colorReduceRate, 0.05f);
    EXPECT_EQ(d->normalDiffReduceTime, 60);
}

// At level 1 with 4 colours each share is 0.25. The authored discount of 0.1 leaves the last
// colour 0.15, and the remote 0.2 leaves it 0.05 once a restart works the targets out again.
TEST_F(Levels, TheRemoteDiscountTableTakesOverAfterTheFirstTargets) {
    remote->nextValues = {
        {"lastColorDiscount",
         R"({"lastColorDiscountConfigs":[{"lvlFrom":1,"lvlTo":99,"discount":0.2}]})"}};
    Make<RemoteConfigManager>("remote");
    Profile(0, 0, 0);
    Make<GameTuneDataManager>("tuneData");
    Make<GameTuneManager>("tune");
    auto* d = Manager();
    d->lastColorDiscountConfigsDefault.lastColorDiscountConfigs = {{1, 99, 0.1f}};
    Frames(6);
    tune->Answer("easy");
    Frames(2);
    ASSERT_TRUE(d->IsLoadLevelDataComplete());
    EXPECT_NEAR(Targets(d).back(), 0.15f, 1e-6);  // authored discount for the first match
    d->Restart(-1);
    EXPECT_NEAR(Targets(d).back(), 0.05f, 1e-6);  // remote from then on
}

TEST_F(Levels, NextLevelAdvancesStoresAndStopsAtTheLastLevel) {
    auto* d = Manager();
    Profile(27, 3, 500);
    // No frame runs in this test, so the table is chosen by a direct call.
    d->SetGameStat();
    d->curIndexLevel = 27;
    d->groupTileCount = DistributionGroup({0.5f, 0.5f});
    // Starting from index 27, three calls give 28, 29 and 29 again. The stored level must match
    // after each of them, including the one that can't advance.
    for (int i = 0; i < 3; ++i) {
        d->NextLevel();
        EXPECT_EQ(UserDataManager::instance->DataModel()->level, d->CurIndexLevel());
    }
    EXPECT_EQ(d->CurIndexLevel(), 29);
    EXPECT_EQ(UserDataManager::instance->DataModel()->losingALvlCount, 0);
    EXPECT_EQ(UserDataManager::instance->DataModel()->timeStampStartLvl, now);
    EXPECT_EQ(d->curStat.Level, 30);
}

TEST_F(Levels, RestartClearsTheQuotasAndOnlyALossRedrawsTheColours) {
    auto* d = Manager();
    Profile(24, 0, 0);
    d->curIndexLevel = 24;
    d->curStat = d->gameStats[0].gameStatEntitys[24].ParseToModel();
    d->groupTileCount = DistributionGroup(d->curStat.TCB);
    d->groupsColorCount = DistributionGroup(std::vector<float>(5, 0.2f));
    std::vector<int> colours;
    // Draws a piece first, so that the groups hold counts for the restarts to clear.
    d->GetTileShapeInfo(colours);
    UserDataManager::instance->DataModel()->losingALvlCount = 1;
    UserDataManager::instance->DataModel()->timeStampStartLvl = now - 400;
    // A loss and 400 seconds are already stored, yet a restart with 0 must not act on them; only
    // -1 works the colour targets out anew.
    d->Restart(0);
    EXPECT_EQ(d->groupTileCount.totalInGroup, 0);
    EXPECT_NEAR(Targets(d).back(), 0.2f, 1e-6);  // a reset keeps the targets
    d->Restart(-1);
    EXPECT_NEAR(Targets(d).back(), 0.16f, 1e-6);  // a loss: one step of 0.04
    EXPECT_EQ(d->groupsColorCount.totalInGroup, 0);
}

TEST_F(Levels, AnUnreadableTableGivesWayToTheNearestOneThatLoadedEasierFirst) {
    // Without the modelling answer the Easy table (index 3) is the one chosen.
    struct Case {
        std::vector<int> unreadable;
        int played;  // -1: none is left
    };
    const Case cases[] = {{{}, 3}, {{3}, 4}, {{3, 4}, 2}, {{3, 4, 2}, 1}, {{0, 1, 2, 3, 4}, -1}};
    for (const Case& c : cases) {
        auto* d = Manager();
        // Gives each table its own mark, so that 13 in the chosen table means index 3. An
        // unreadable table is represented by one without rows.
        for (int i = 0; i < 5; ++i) d->gameStats[i].gameStatEntitys[0].Color_count = 10 + i;
        for (int i : c.unreadable) d->gameStats[i].gameStatEntitys.clear();
        d->SetGameStat();
        if (c.played < 0)
            EXPECT_TRUE(d->gameStatChosen.gameStatEntitys.empty());
        else
            EXPECT_EQ(d->gameStatChosen.gameStatEntitys.at(0).Color_count, 10 + c.played)
                << "with " << c.unreadable.size() << " unreadable tables";
    }
}
