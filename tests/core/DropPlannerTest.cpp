#include <gtest/gtest.h>

#include "core/DropPlanner.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using coretest::Rows;

namespace {

TEST(DropPlanner, PrefersTheDropThatClearsMost) {
    IntGrid board = Rows({"11..", "....", "22.2", "...."});
    std::vector<DropPlanner::Piece> pieces = {{Rows({"1"}), false}, {Rows({"2"}), false}};
    auto plan = DropPlanner::Choose(board, pieces);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->slot, 1);  // four 2s beat three 1s
    EXPECT_EQ(plan->anchor, (Vector2Int{2, 2}));
    EXPECT_EQ(plan->cleared, 4);
    EXPECT_EQ(plan->turns, 0);
    EXPECT_EQ(DropPlanner::SimulateClear(board, Rows({"1"}), {0, 2}), 3);
}

TEST(DropPlanner, TurnsOnlyWhenNothingFitsAsItStands) {
    IntGrid column = Rows({"#.#", "#.#", "#.#"});
    std::vector<DropPlanner::Piece> pieces = {{Rows({"123"}), true}};
    auto plan = DropPlanner::Choose(column, pieces);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->turns, 1);
    EXPECT_EQ(plan->anchor, (Vector2Int{0, 1}));
    pieces[0].canRotate = false;  // no rotates left: nothing to do
    EXPECT_FALSE(DropPlanner::Choose(column, pieces));
    // An empty slot and a piece that fits as it stands: no turn.
    pieces = {{IntGrid{}, true}, {Rows({"1", "2"}), true}};
    plan = DropPlanner::Choose(column, pieces);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->slot, 1);
    EXPECT_EQ(plan->turns, 0);
}

}  // namespace
