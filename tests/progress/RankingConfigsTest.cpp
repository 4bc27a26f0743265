/*
 * Checks how a level is turned into a rank. The held rank is the last table entry whose
 * requirement lies strictly below the level, and the next rank is the entry after it. Beyond the
 * last entry that rank repeats with a number, one repetition for each 200 levels in these tables.
 * The remaining tests cover an empty table and the rules the authored table must keep.
 */
#include <gtest/gtest.h>

#include <set>

#include "progress/RankingConfigs.h"

namespace {
// A first requirement of -1 means that level 0 already holds the first rank.
RankingConfigs ThreeRanks() {
    RankingConfigs t;
    t.rankingConfigsData = {
        {-1, "rank_a", "Seed", 0}, {5, "rank_b", "Sprout", 50}, {12, "rank_c", "Bloom", 90}};
    return t;
}

TEST(Ranks, HeldAndNextRankByLevel) {
    RankingConfigs t = ThreeRanks();
    // Worked example for the repetitions after 12: the number is (level - 13) / 200 + 1 in whole
    // division, so 212 gives 1 and 213 gives 2. The next requirement is 12 plus 200 times that
    // number, here 212 and 412.
    struct Case {
        int level;
        const char* held;
        const char* next;
        int nextLevel;
    } cases[] = {
        {1, "Seed", "Sprout", 5},
        {5, "Seed", "Sprout", 5},
        {6, "Sprout", "Bloom", 12},
        {12, "Sprout", "Bloom", 12},
        {13, "Bloom1", "Bloom 2", 212},
        {211, "Bloom1", "Bloom 2", 212},
        // The level that grants a numbered repetition still shows it as next.
        {212, "Bloom1", "Bloom 2", 212},
        {213, "Bloom2", "Bloom 3", 412},
        {412, "Bloom2", "Bloom 3", 412},
        {413, "Bloom3", "Bloom 4", 612},
        {-5, "Seed", "Seed", -1},  // at or below the first requirement
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.GetRankingConfig(c.level).name, c.held) << "level " << c.level;
        RankingConfig next = t.GetNextRankingConfig(c.level);
        EXPECT_EQ(next.name, c.next) << "level " << c.level;
        EXPECT_EQ(next.levelRequirement, c.nextLevel) << "level " << c.level;
    }
}

TEST(Ranks, RepetitionsKeepIconAndRewardOfTheLastRank) {
    RankingConfigs t = ThreeRanks();
    // These levels fall in the first, second and twenty-fifth repetition.
    for (int level : {13, 300, 5000}) {
        for (const RankingConfig& c : {t.GetRankingConfig(level), t.GetNextRankingConfig(level)}) {
            EXPECT_EQ(c.icon, "rank_c");
            EXPECT_EQ(c.reward, 90);
        }
    }
}

TEST(Ranks, DefaultGapExampleFromLevelHundred) {
    RankingConfigs t;
    t.rankingConfigsData = {{-1, "i", "First", 0}, {100, "i", "Last", 1}};
    // Level 100 is not above the requirement of 100, so the last rank is still ahead. From 101 on
    // it is held, and the next step is 100 + 200.
    EXPECT_EQ(t.GetNextRankingConfig(100).levelRequirement, 100);
    EXPECT_EQ(t.GetNextRankingConfig(101).levelRequirement, 300);
    EXPECT_EQ(t.GetNextRankingConfig(301).levelRequirement, 500);
}

TEST(Ranks, EmptyTableGivesAnEmptyRankInsteadOfFailing) {
    RankingConfigs t;
    EXPECT_EQ(t.GetRankingConfig(3).name, "");
    EXPECT_EQ(t.GetNextRankingConfig(3).levelRequirement, 0);
}

TEST(Ranks, AuthoredTable) {
    RankingConfigs t = RankingConfigs::Load(RankingConfigs::kDefaultFile);
    // Also guards the back() call below, which is undefined on an empty vector.
    ASSERT_GE(t.rankingConfigsData.size(), 10u);
    EXPECT_GE(t.rankingConfigsData.back().levelRequirement, 100);
    EXPECT_GT(t.gapMaxRank, 0);
    std::set<std::string> icons;
    for (size_t i = 0; i < t.rankingConfigsData.size(); ++i) {
        const auto& c = t.rankingConfigsData[i];
        EXPECT_FALSE(c.name.empty());
        icons.insert(c.icon);
        if (i) {
            // Strictly rising requirements leave no two ranks starting at the same level.
            EXPECT_GT(c.levelRequirement, t.rankingConfigsData[i - 1].levelRequirement);
        }
    }
    EXPECT_EQ(icons.size(), t.rankingConfigsData.size());  // each rank its own icon
}
}  // namespace
