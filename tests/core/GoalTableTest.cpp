/*
 * Checks how a goal is drawn for a level from a table of level ranges, and how such a table is
 * written to JSON and read back. DrawGoal takes the table as an argument, so the cases need no
 * goal object; what they share is the random stream, which the range tests seed first. The last
 * test walks the table that Load returns and checks that its ranges join up.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "core/GoalConfigs.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
// An entry holds first level, last level, lowest goal and highest goal: levels 1 to 5 draw from
// 100 to 150.
const std::vector<GoalConfig> kTwoRanges = {{1, 5, 100, 150}, {6, 10, 200, 300}};

TEST(GoalTable, DrawsFromTheRangeOfTheLevelOrTheLastEntry) {
    struct Case {
        std::vector<GoalConfig> table;
        int level, lo, hi;
    } cases[] = {
        {kTwoRanges, 3, 100, 150},
        {kTwoRanges, 1, 100, 150},
        {kTwoRanges, 5, 100, 150},
        {kTwoRanges, 6, 200, 300},
        {kTwoRanges, 12, 200, 300},  // past the table: the last entry
        {kTwoRanges, 0, 200, 300},   // before every range: the last entry too
        {{{1, 99, 250, 250}}, 7, 250, 250},
        {{{1, 9, 300, 200}}, 2, 200, 300},  // reversed range drawn the right way round
        {{}, 4, 150, 150},                  // empty table
    };
    // The seed matters for the check of both ends: with the 101 values of 200 to 300, 400 draws
    // miss a given end about 2% of the time.
    Random::InitState(7);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            int g = GoalConfigs::DrawGoal(c.table, c.level);
            ASSERT_GE(g, c.lo) << "level " << c.level;
            ASSERT_LE(g, c.hi) << "level " << c.level;
            seen.insert(g);
        }
        // Both ends are reachable.
        EXPECT_TRUE(seen.count(c.lo) && seen.count(c.hi)) << "level " << c.level;
    }
}

TEST(GoalTable, RangesReachingTheEndsOfAnIntAreDrawnWithoutOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int lo, hi;
    } cases[] = {
        {kMax, kMax},      // hi + 1 does not exist
        {kMax - 3, kMax},  // ... nor here
        {1, kMax},         // the widest range a remote table may send
        {kMin, kMax},      // wider than an int can count
        {kMin, kMin + 2},
    };
    Random::InitState(11);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            int g = GoalConfigs::DrawGoal({{1, 9, c.lo, c.hi}}, 3);
            ASSERT_GE(g, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LE(g, c.hi) << c.lo << ".." << c.hi;
            seen.insert(g);
        }
        // A real draw over the whole range, not one value stuck at an end.
        const int64_t width = int64_t{c.hi} - c.lo + 1;
        // A range of up to four values must show all of them in 200 draws. The wide ranges hold
        // over two billion values, so repeats are rare and more than 190 different results are
        // expected. The width is counted in 64 bits because the full int range has 4294967296
        // values.
        if (width <= 4)
            EXPECT_EQ(static_cast<int64_t>(seen.size()), width) << c.lo << ".." << c.hi;
        else
            EXPECT_GT(seen.size(), 190u) << c.lo << ".." << c.hi;
    }
}

TEST(GoalTable, FirstMatchingEntryWinsOverLaterOverlaps) {
    // Level 5 lies in the first two entries and takes the first, giving 10. Level 11 lies in none
    // and takes the last in list order, giving 7, although that entry covers the lowest level.
    std::vector<GoalConfig> overlapping = {{1, 10, 10, 10}, {5, 6, 99, 99}, {1, 1, 7, 7}};
    EXPECT_EQ(GoalConfigs::DrawGoal(overlapping, 5), 10);
    EXPECT_EQ(GoalConfigs::DrawGoal(overlapping, 11), 7);
}

TEST(GoalTable, JsonFormRoundTripsAndRejectsOtherShapes) {
    GoalConfigs t;
    t.goalConfigs = kTwoRanges;
    auto j = nlohmann::json::parse(t.ParseToJSonClass());
    EXPECT_EQ(j["goalConfigs"][1]["lvlFrom"], 6);
    EXPECT_EQ(j["goalConfigs"][1]["goalMax"], 300);

    GoalConfigs back;
    ASSERT_TRUE(back.ParseFromJson(t.ParseToJSonClass()));
    EXPECT_EQ(nlohmann::json::parse(back.ParseToJSonClass()), j);

    for (const char* bad :
         {"", "[]", "{\"goalConfigs\":5}", "{\"goalConfigs\":[{\"lvlFrom\":\"x\"}]}"}) {
        // A failed parse must leave the table as it was, so a filled copy is used and compared
        // afterwards.
        GoalConfigs keep = t;
        EXPECT_FALSE(keep.ParseFromJson(bad)) << bad;
        EXPECT_EQ(keep.ParseToJSonClass(), t.ParseToJSonClass()) << bad;
    }
}

TEST(GoalTable, AuthoredTableCoversEveryLevelFromOne) {
    GoalConfigs t = GoalConfigs::Load();
    ASSERT_FALSE(t.goalConfigs.empty());
    // Holds the level at which the next entry has to begin; a gap or an overlap makes the
    // comparison fail.
    int next = 1;
    for (const auto& c : t.goalConfigs) {
        EXPECT_EQ(c.lvlFrom, next);
        EXPECT_LE(c.goalMin, c.goalMax);
        EXPECT_GT(c.goalMin, 0);
        next = c.lvlTo + 1;
    }
    // After the loop this is one past the last level covered, so the table reaches at least level
    // 9999.
    EXPECT_GE(next, 10000);
}
}  // namespace
