/*
 * Pins down, on small literal grids, how a piece is placed on a board, how a group of equal tiles
 * is counted, and how a grid turns. Expected results were worked out by hand from the grids, so
 * each case can be checked by eye. In these grids 0 is a free cell, -1 is grass, and positive
 * numbers are tiles. Cells are written as Vector2Int with the row first and the column second.
 */
#include <gtest/gtest.h>

#include "core/BoardRules.h"

using namespace engine;

namespace {

IntGrid G(std::vector<std::vector<int>> rows) {
    return IntGrid::FromRows(rows);
}

TEST(BoardRules, IsIndexValidAtTheEdges) {
    struct Case {
        int r, c;
        bool valid;
    } cases[] = {{-1, 0, false}, {0, 8, false}, {8, 0, false},
                 {0, -1, false}, {7, 7, true},  {0, 0, true}};
    for (auto k : cases)
        EXPECT_EQ(BoardRules::IsIndexValid(k.r, k.c, 8, 8), k.valid) << k.r << "," << k.c;
}

TEST(BoardRules, AnEmptyPieceCellMayLandOnATileOrGrass) {
    IntGrid board = G({{3, -1, 0}, {0, 0, 0}});
    IntGrid piece = G({{0, 2}, {1, 1}});
    EXPECT_FALSE(BoardRules::FitsAt(board, piece, 0, 0));  // (0,1) is grass
    IntGrid hook = G({{0, 0}, {1, 1}});
    EXPECT_TRUE(BoardRules::FitsAt(board, hook, 0,
                                   0));  // (0,0) holds a tile, but no piece tile lands there
    IntGrid corner = G({{0, 1}, {1, 1}});
    // The corner's empty cell falls on the grass at (0,1); its three tiles take the free cells
    // (0,2), (1,1) and (1,2).
    EXPECT_TRUE(BoardRules::FitsAt(board, corner, 0, 1));
    EXPECT_FALSE(BoardRules::FitsAt(board, corner, 1, 1));  // runs off the bottom
}

TEST(BoardRules, FirstFitScansRowsThenColumns) {
    IntGrid board = G({{1, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    auto a = BoardRules::FirstFit(board, G({{1, 1}}));
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, (Vector2Int{0, 2}));
    // Row 0 has only two free cells in a row, so three tiles first fit at the start of row 1.
    auto b = BoardRules::FirstFit(board, G({{1, 1, 1}}));
    ASSERT_TRUE(b);
    EXPECT_EQ(*b, (Vector2Int{1, 0}));
    EXPECT_FALSE(BoardRules::FirstFit(board, G({{1}, {1}, {1}, {1}})));  // taller than the board
    // Two cells are free here, but they touch only diagonally, so a flat pair has no place.
    EXPECT_FALSE(BoardRules::FirstFit(G({{1, 0}, {0, 1}}), G({{1, 1}})));
}

TEST(BoardRules, AnchorRoundingSendsHalvesToTheEvenCell) {
    // Cell (0, 0) centred at (0, 0), cells of 100: a point half-way between two cells.
    const Vector2 c00{0, 0};
    EXPECT_EQ(BoardRules::AnchorFromPoint({50, -50}, c00, 100, 100), (Vector2Int{0, 0}));
    // The column comes from x and the row from negated y: 150 / 100 = 1.5 goes to 2 in both, while
    // 0.5 above goes down to 0.
    EXPECT_EQ(BoardRules::AnchorFromPoint({150, -150}, c00, 100, 100), (Vector2Int{2, 2}));
    EXPECT_EQ(BoardRules::AnchorFromPoint({-50, 50}, c00, 100, 100), (Vector2Int{0, 0}));
    // -0.51 rounds to -1: an anchor off the board is returned as it is, not clamped to 0.
    EXPECT_EQ(BoardRules::AnchorFromPoint({-51, 51}, c00, 100, 100), (Vector2Int{-1, -1}));
    EXPECT_EQ(BoardRules::AnchorFromPoint({249, -351}, c00, 100, 100), (Vector2Int{4, 2}));
}

struct FloodCase {
    const char* name;
    std::vector<std::vector<int>> board;
    int row, col;
    // Size of the group with the start cell included, so a lone tile gives 1.
    int expected;
};
// The case's name in CTest and in failures (otherwise gtest prints the raw bytes).
void PrintTo(const FloodCase& k, std::ostream* os) {
    *os << k.name;
}

class Flood : public ::testing::TestWithParam<FloodCase> {};

TEST_P(Flood, CountsEdgeNeighboursOfOneValue) {
    const auto& k = GetParam();
    IntGrid b = G(k.board);
    // Must match the board's size and start all zero, since marked cells are skipped.
    BoolGrid seen(b.rows(), b.cols(), 0);
    BoardRules::CellList q;
    EXPECT_EQ(BoardRules::CountNeighborhood(b, b(k.row, k.col), k.row, k.col, seen, q), k.expected);
    EXPECT_EQ(static_cast<int>(q.size()), k.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, Flood,
    ::testing::Values(FloodCase{"pair", {{1, 1, 0}, {0, 0, 0}}, 0, 0, 2},
                      FloodCase{"diagonal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 1, 1, 1},
                      FloodCase{"LOfFive", {{2, 0, 0}, {2, 0, 0}, {2, 2, 2}}, 0, 0, 5},
                      FloodCase{"otherValuesStop", {{2, 3, 2}, {2, 2, 2}}, 0, 0, 5},
                      FloodCase{"ring", {{4, 4, 4}, {4, 0, 4}, {4, 4, 4}}, 0, 0, 8}),
    [](const auto& info) { return info.param.name; });

TEST(BoardRules, FloodOrderIsDepthFirstDownUpRightLeft) {
    IntGrid b = G({{1, 1}, {1, 0}});
    BoolGrid seen(2, 2, 0);
    BoardRules::CellList q;
    BoardRules::CountNeighborhood(b, 1, 0, 1, seen, q);
    ASSERT_EQ(q.size(), 3u);
    // From (0,1): down is 0, up off the board, right off, left (0,0); from there down (1,0).
    EXPECT_EQ(q[0], (Vector2Int{0, 1}));
    EXPECT_EQ(q[1], (Vector2Int{0, 0}));
    EXPECT_EQ(q[2], (Vector2Int{1, 0}));
    // A visited cell is not counted again.
    BoardRules::CellList again;
    EXPECT_EQ(BoardRules::CountNeighborhood(b, 1, 1, 0, seen, again), 0);
}

TEST(Grid, QuarterTurnOfATwoByThree) {
    IntGrid g = G({{1, 2, 3}, {4, 5, 6}});
    IntGrid t = RotatedClockwise(g);
    ASSERT_EQ(t.rows(), 3);
    ASSERT_EQ(t.cols(), 2);
    EXPECT_EQ(t(0, 1), 1);  // (0,0) -> (0,1)
    EXPECT_EQ(t(2, 0), 6);  // (1,2) -> (2,0)
    EXPECT_EQ(t, G({{4, 1}, {5, 2}, {6, 3}}));
    // t is already turned once, so three more turns complete the circle and restore the 2x3 shape.
    EXPECT_EQ(RotatedClockwise(RotatedClockwise(RotatedClockwise(t))), g);
}

}  // namespace
