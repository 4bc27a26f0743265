/*
 * Plays simulated matches to check their results, repeatability and win rates, then tests the
 * board, colour, quota and drop helpers directly. The simulations share one set of tables, loaded
 * on first use through Tables(). Single matches go through PlaySimMatch with a spec, batches
 * through RunSimulation with a plan and a thread count. A batch returns a flat list of rows
 * ordered by level, then table, then player, and several checks index it by that order.
 */
#include <gtest/gtest.h>

#include "core/BoardRules.h"
#include "core/DropPlanner.h"
#include "core/PieceColours.h"
#include "engine/core/Random.h"
#include "progress/LevelQuotas.h"
#include "sim/SimMatch.h"
#include "sim/SimRunner.h"

using namespace engine;

namespace {

const SimTables& Tables() {
    // Built once, on the first call, and shared afterwards. A failed load is reported against the
    // test that called first, and empty tables stand in so the reference stays valid.
    static const SimTables t = [] {
        std::string error;
        auto loaded = SimTables::Load(&error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? *loaded : SimTables{};
    }();
    return t;
}

TEST(SimMatch, SameMatchSameResultAndEachIndexItsOwnSeed) {
    SimMatchSpec spec;
    spec.level = 12;
    spec.table = SimTable::Hard;
    spec.player = SimPlayer::Weak;
    const SimMatchResult a = PlaySimMatch(Tables(), spec);
    Random::InitState(999);  // whatever the thread's generator held before
    // Equal results here mean the match depends on the spec alone, not on the generator state left
    // at 999.
    const SimMatchResult b = PlaySimMatch(Tables(), spec);
    EXPECT_EQ(a.won, b.won);
    EXPECT_EQ(a.drops, b.drops);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.goal, b.goal);
    std::set<uint32_t> seeds;
    for (int i = 0; i < 50; ++i) {
        spec.index = i;
        seeds.insert(SimMatchSeed(spec));
    }
    // The set drops duplicates, so 50 entries prove that no two indexes share a seed.
    EXPECT_EQ(seeds.size(), 50u);
}

TEST(SimMatch, MatchesEndByTheGoalOrByRunningOutOfSpace) {
    SimMatchSpec spec;
    spec.level = 40;
    spec.table = SimTable::VeryHard;
    int wins = 0, losses = 0;
    for (int i = 0; i < 60; ++i) {
        spec.index = i;
        const SimMatchResult r = PlaySimMatch(Tables(), spec);
        EXPECT_LE(r.revives, spec.revivesPerMatch);
        // Strictly below the cap: a match cut off at maxDrops would have ended neither by the goal
        // nor by a full board.
        EXPECT_LT(r.drops, spec.maxDrops);
        if (r.won) {
            ++wins;
            EXPECT_GE(r.score, r.goal);
        } else {
            ++losses;
            EXPECT_LT(r.score, r.goal);
            EXPECT_EQ(r.revives, spec.revivesPerMatch);  // the revive was taken first
        }
    }
    // Both endings must occur among the 60 matches, or one of the branches above would have
    // checked nothing.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

TEST(SimMatch, EndlessMatchesIgnoreTheGoal) {
    SimMatchSpec spec;
    spec.level = 1;
    spec.table = SimTable::VeryEasy;
    spec.endless = true;
    const SimMatchResult r = PlaySimMatch(Tables(), spec);
    EXPECT_FALSE(r.won);
    EXPECT_GT(r.score, r.goal);  // level 1 is far below what a board allows
}

TEST(SimMatch, TheWeakPlayerWinsLessThanTheGreedyOne) {
    SimPlan plan;
    plan.firstLevel = plan.lastLevel = 30;
    plan.matches = 100;
    const auto rows = RunSimulation(Tables(), plan, 4);
    for (int t = 0; t < kSimTableCount; ++t) {
        // With a single level, table t owns rows t * 2 (greedy) and t * 2 + 1 (weak), so t = 1
        // reads rows 2 and 3. The asserts stop the test if that order changes, before unrelated
        // rows are compared.
        const SimRow& greedy = rows[t * 2];
        const SimRow& weak = rows[t * 2 + 1];
        ASSERT_EQ(greedy.player, SimPlayer::Greedy);
        ASSERT_EQ(weak.player, SimPlayer::Weak);
        EXPECT_GE(greedy.winRate, weak.winRate) << SimTableName(greedy.table);
    }
}

TEST(SimRunner, RowsDoNotDependOnTheThreadCount) {
    SimPlan plan;
    plan.firstLevel = 14;
    plan.lastLevel = 16;
    plan.matches = 12;
    const auto one = RunSimulation(Tables(), plan, 1);
    const auto many = RunSimulation(Tables(), plan, 5);
    ASSERT_EQ(one.size(), 3u * kSimTableCount * kSimPlayerCount);
    ASSERT_EQ(one.size(), many.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].level, many[i].level);
        EXPECT_EQ(one[i].table, many[i].table);
        EXPECT_EQ(one[i].player, many[i].player);
        // The averages are compared without a tolerance, so even a rounding difference between
        // thread counts fails.
        EXPECT_EQ(one[i].winRate, many[i].winRate) << i;
        EXPECT_EQ(one[i].meanDrops, many[i].meanDrops) << i;
        EXPECT_EQ(one[i].meanScore, many[i].meanScore) << i;
        EXPECT_EQ(one[i].meanRevives, many[i].meanRevives) << i;
    }
    EXPECT_EQ(one.front().level, 14);
    EXPECT_EQ(one.back().level, 16);
    EXPECT_EQ(one.back().table, SimTable::VeryHard);
}

TEST(SimRunner, ProgressReachesTheTotal) {
    SimPlan plan;
    plan.firstLevel = plan.lastLevel = 3;
    plan.matches = 7;
    // Starting at -1 lets a first report of 0 pass, and makes the final comparison fail if the
    // callback never runs.
    int lastDone = -1, total = 0;
    RunSimulation(Tables(), plan, 2, [&](int done, int all) {
        EXPECT_GE(done, lastDone);
        lastDone = done;
        total = all;
    });
    EXPECT_EQ(total, SimMatchCount(plan));
    EXPECT_EQ(lastDone, total);
}

// The tuned tables: at every level a harder table wins no more often than an easier one
// (within what 300 matches can tell apart), and no level is a wall.
TEST(SimTuning, TablesOrderFromVeryEasyToVeryHardWithoutWalls) {
    SimPlan plan;
    plan.matches = 300;
    // Each level runs as its own plan, so row indexes need no level offset. The 0.08 is slack for
    // chance: if the easier table wins 0.50, the harder one may win up to 0.58.
    for (int level : {10, 20, 25, 30, 45, 60, 100, 150}) {
        plan.firstLevel = plan.lastLevel = level;
        const auto rows = RunSimulation(Tables(), plan, 0);
        for (int p = 0; p < kSimPlayerCount; ++p)
            for (int t = 1; t < kSimTableCount; ++t)
                EXPECT_LE(rows[t * 2 + p].winRate, rows[(t - 1) * 2 + p].winRate + 0.08)
                    << "level " << level << " " << SimTableName(static_cast<SimTable>(t)) << " "
                    << SimPlayerName(static_cast<SimPlayer>(p));
    }
    plan.firstLevel = 1;
    plan.lastLevel = 40;
    plan.matches = 200;
    const auto rows = RunSimulation(Tables(), plan, 0);
    const size_t perLevel = kSimTableCount * kSimPlayerCount;
    // Going back perLevel rows gives the same table and player one level lower; level 1 has no
    // such row and is skipped. Only falls count: 0.70 to 0.50 passes, 0.70 to 0.40 fails, and a
    // rise passes.
    for (size_t i = perLevel; i < rows.size(); ++i)
        EXPECT_LT(rows[i - perLevel].winRate - rows[i].winRate, 0.25)
            << "a wall at level " << rows[i].level << " " << SimTableName(rows[i].table) << " "
            << SimPlayerName(rows[i].player);
}

TEST(SharedRules, ClearGroupsEmptiesEachGroupAsFoundInDropOrder) {
    // Two groups of 3 touch the placed cells (0,1) and (2,1); the pair of 3s stays.
    IntGrid board = IntGrid::FromRows({{1, 1, 1}, {0, 3, 3}, {2, 2, 2}});
    // Cell (1,1) belongs to the pair of 3s, so it covers a placed cell whose group is too small to
    // clear or report.
    BoardRules::CellList placed{{0, 1}, {2, 1}, {1, 1}};
    BoolGrid seen(3, 3, 0);
    BoardRules::CellList group;
    std::vector<std::pair<int, size_t>> found;
    BoardRules::ClearGroups(board, placed, seen, group, [&](int v, const BoardRules::CellList& g) {
        found.push_back({v, g.size()});
    });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (std::pair<int, size_t>{1, 3}));
    EXPECT_EQ(found[1], (std::pair<int, size_t>{2, 3}));
    EXPECT_EQ(board, IntGrid::FromRows({{0, 0, 0}, {0, 3, 3}, {0, 0, 0}}));
}

TEST(SharedRules, ColourPieceUsesEveryDealtColourAndFillsTheShape) {
    Random::InitState(4);
    const BoolGrid shape = BoolGrid::FromRows({{1, 1, 0}, {0, 1, 1}});
    for (int round = 0; round < 50; ++round) {
        // Refilled every round because ColourPiece empties the list it is given.
        std::vector<int> colours = {2, 5};
        const IntGrid g = ColourPiece(shape, 4, colours);
        std::map<int, int> counts;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(g(r, c) > 0, shape(r, c) != 0);
                if (g(r, c) > 0) counts[g(r, c)]++;
            }
        EXPECT_EQ(counts.size(), 2u);
        // Dealt colours count from 0 while tile values count from 1, since 0 marks an empty cell:
        // 2 and 5 appear as 3 and 6.
        EXPECT_GE(counts[3], 1);
        EXPECT_GE(counts[6], 1);
        EXPECT_TRUE(colours.empty());
    }
}

TEST(SharedRules, ColourTargetsAndReduction) {
    LevelQuotas::ReductionRates rates;
    // Level 25, two losses, ten minutes on the level: min(2, 3) steps.
    const float r = LevelQuotas::Reduction(25, 2, 600, rates);
    EXPECT_NEAR(r, 0.055f, 1e-6);
    auto t = LevelQuotas::ColourTargets(5, r);
    // Five colours start at 0.2 each. The last gives up 0.055, leaving 0.145, and the other four
    // gain 0.055 / 4 = 0.01375 each.
    EXPECT_NEAR(t[4], 0.145f, 1e-6);
    EXPECT_NEAR(t[0], 0.21375f, 1e-6);
    EXPECT_NEAR(LevelQuotas::Reduction(5, 7, 240, rates), 0.1f, 1e-6);  // one step by time
    EXPECT_NEAR(LevelQuotas::ColourTargets(4, 0.9f)[3], 0.02f, 1e-6);   // capped
    EXPECT_EQ(LevelQuotas::ColourTargets(1, 0.3f), std::vector<float>{1.0f});
    EXPECT_TRUE(LevelQuotas::ColourTargets(0, 0).empty());
    // A zero step length yields no reduction, whatever the losses and time, instead of a division
    // by zero.
    rates.secondsPerStep = 0;
    EXPECT_EQ(LevelQuotas::Reduction(25, 5, 10000, rates), 0);
}

TEST(SharedRules, SlipsPickLegalDropsAndNoSlipsIsTheGreedyChoice) {
    IntGrid board(4, 4, 0);
    board(0, 0) = 1;
    board(0, 1) = 1;
    std::vector<DropPlanner::Piece> pieces(2);
    pieces[0].grid = IntGrid::FromRows({{1}});
    pieces[1].grid = IntGrid::FromRows({{2, 2}});
    const auto best = DropPlanner::Choose(board, pieces);
    ASSERT_TRUE(best);
    const auto same = DropPlanner::ChooseWithSlips(board, pieces, 0);
    EXPECT_EQ(same->slot, best->slot);
    EXPECT_EQ(same->anchor, best->anchor);
    const auto legal = DropPlanner::LegalDrops(board, pieces);
    EXPECT_EQ(legal.size(), 14u + 10u);  // 14 free cells; 10 free horizontal pairs
    Random::InitState(9);
    std::set<std::pair<int, int>> picked;
    for (int i = 0; i < 200; ++i) {
        const auto p = DropPlanner::ChooseWithSlips(board, pieces, 1);
        ASSERT_TRUE(p);
        EXPECT_TRUE(BoardRules::FitsAt(board, pieces[p->slot].grid, p->anchor.x, p->anchor.y));
        // Packs the anchor into one number; y stays below 4 on this board, so no two anchors
        // collide: (1, 2) becomes 6.
        picked.insert({p->slot, p->anchor.x * 4 + p->anchor.y});
    }
    EXPECT_GT(picked.size(), 10u);  // spread over the legal drops, not the best one
}

}  // namespace
