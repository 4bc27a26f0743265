/*
 * Checks which drop is suggested to the player and when it is shown. Suggest takes a board and the
 * tray pieces and returns the chosen drop with the cells it lands on and the cells it would clear,
 * or nothing if no piece fits. The clock is tested apart from it: fed with elapsed seconds and a
 * quiet flag, it answers whether to start, stop or do nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/HintRule.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using coretest::Rows;

namespace {

// Strips the values and sorts by row (x), then column (y), so the comparisons do not depend on the
// order in which the rule lists its cells.
std::vector<Vector2Int> At(const std::vector<HintRule::Cell>& cells) {
    std::vector<Vector2Int> out;
    for (const auto& c : cells) out.push_back(c.at);
    std::sort(out.begin(), out.end(),
              [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return out;
}

TEST(HintRule, SuggestsThePlannersDropAndTheCellsItClears) {
    // The 1 could complete three in the top row, but the 2 fills the gap at (2, 2) and clears
    // four, so the second piece is the better drop.
    IntGrid board = Rows({"11..", "....", "22.2", "...."});
    std::vector<DropPlanner::Piece> pieces = {{Rows({"1"}), false}, {Rows({"2"}), false}};
    auto hint = HintRule::Suggest(board, pieces);
    ASSERT_TRUE(hint);
    // The planner is asked separately with the same input, so the hint must agree with it on slot,
    // anchor and number of cleared cells.
    auto plan = DropPlanner::Choose(board, pieces);
    EXPECT_EQ(hint->plan.slot, plan->slot);
    EXPECT_EQ(hint->plan.anchor, plan->anchor);
    EXPECT_EQ(At(hint->landing), (std::vector<Vector2Int>{{2, 2}}));
    EXPECT_EQ(At(hint->clearing), (std::vector<Vector2Int>{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));
    EXPECT_EQ(static_cast<int>(hint->clearing.size()), plan->cleared);
    for (const auto& c : hint->clearing) EXPECT_EQ(c.value, 2);
}

TEST(HintRule, ADropThatClearsNothingStillShowsWhereItLands) {
    // Three cells are free, and (1, 1) with (1, 2) is the one place where a flat pair fits without
    // a turn.
    IntGrid board = Rows({"##.", "#..", "###"});
    std::vector<DropPlanner::Piece> pieces = {{Rows({"12"}), false}};
    auto hint = HintRule::Suggest(board, pieces);
    ASSERT_TRUE(hint);
    EXPECT_EQ(At(hint->landing), (std::vector<Vector2Int>{{1, 1}, {1, 2}}));
    EXPECT_TRUE(hint->clearing.empty());
    EXPECT_EQ(hint->landing[0].value, 1);
    EXPECT_EQ(hint->landing[1].value, 2);
}

TEST(HintRule, ATurnIsShownTurnedAndOnlyWhenThePlayerCanPay) {
    // Just the middle column is free, so the flat piece has to be turned upright once.
    IntGrid column = Rows({"#.#", "#.#", "#.#"});
    std::vector<DropPlanner::Piece> pieces = {{Rows({"123"}), true}};
    auto hint = HintRule::Suggest(column, pieces);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->plan.turns, 1);
    EXPECT_EQ(hint->grid.rows(), 3);  // the piece as it would land, upright
    EXPECT_EQ(At(hint->landing), (std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 1}}));
    pieces[0].canRotate = false;  // no rotate to pay with: no hint at all
    EXPECT_FALSE(HintRule::Suggest(column, pieces));
}

TEST(HintRule, NothingFitsNoHint) {
    EXPECT_FALSE(HintRule::Suggest(Rows({"##", "##"}), {{Rows({"1"}), true}}));
    // Here the board has room, but the slot's grid is empty, so there is nothing to place.
    EXPECT_FALSE(HintRule::Suggest(Rows({".."}), {{IntGrid{}, true}}));
}

// (seconds, quiet) steps and what the clock says after each.
struct ClockCase {
    const char* name;
    std::vector<std::pair<float, bool>> steps;
    std::vector<HintRule::Clock::Step> expected;
};
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class HintClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(HintClock, ShowsAfterTheQuietPauseForTwoSeconds) {
    HintRule::Clock clock;  // 12 s pause, 2 s show
    const ClockCase& c = GetParam();
    // Steps and answers are paired by index, so the lengths have to match before the loop reads
    // both.
    ASSERT_EQ(c.steps.size(), c.expected.size());
    for (size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(clock.Update(c.steps[i].first, c.steps[i].second), c.expected[i]) << "step " << i;
}

using S = HintRule::Clock::Step;
INSTANTIATE_TEST_SUITE_P(
    Cases, HintClock,
    ::testing::Values(
        ClockCase{"FirstAfterThePause", {{11.9f, true}, {0.2f, true}}, {S::None, S::Start}},
        ClockCase{"StopsAfterTwoSecondsAndRepeats",
                  {{12, true}, {1.9f, true}, {0.2f, true}, {11.9f, true}, {0.2f, true}},
                  {S::Start, S::None, S::Stop, S::None, S::Start}},
        ClockCase{"ATouchRestartsThePause",
                  {{11, true}, {0.1f, false}, {11, true}, {1.5f, true}},
                  {S::None, S::None, S::None, S::Start}},
        ClockCase{"ABlockStopsAShowingHint",
                  {{12, true}, {0.5f, false}, {0.5f, false}},
                  {S::Start, S::Stop, S::None}},
        ClockCase{"NeverWhileBlocked", {{30, false}, {30, false}}, {S::None, S::None}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HintRule, SkippedHintWaitsAWholePauseAgain) {
    HintRule::Clock clock;
    clock.pause = 5;
    EXPECT_EQ(clock.Update(5, true), S::Start);
    // Skip ends the show without a Stop answer and clears the time waited: 4.9 s is again too
    // short for the pause of 5, and 5.1 s is enough.
    clock.Skip();
    EXPECT_FALSE(clock.Showing());
    EXPECT_EQ(clock.Update(4.9f, true), S::None);
    EXPECT_EQ(clock.Update(0.2f, true), S::Start);
}

}  // namespace
