#include "engine/ui/Image.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using namespace coretest;

namespace {

class PlacementTest : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        MakeBoard8();
        MakeTray();
        Frames(2);
    }
    // Drops `grid` from slot 0 with its cell (0, 0) on board cell (row, col), through the
    // board's check and the controller's end of drag.
    bool Drop(const IntGrid& grid, int row, int col) {
        GroupTiles* p = Piece(0, grid);
        game->SetIsDrag(true);
        board->CheckHoldersBoard(AnchorPoint(row, col), p);
        const bool accepted = game->IsDropSuccess();
        game->SetIsEndDrag(true);
        return accepted;
    }
    std::vector<float> Multipliers(const std::vector<Vector2Int>& cells) {
        std::vector<float> out;
        for (auto c : cells) out.push_back(kept[c.x * 8 + c.y]);
        return out;
    }
    // The clearing multipliers of the tiles now on the board, by cell, read before a drop.
    void KeepTiles() {
        tiles.assign(64, nullptr);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) tiles[r * 8 + c] = board->HolderAt(r, c)->Tile();
    }
    std::vector<SingleTile*> tiles;
    std::vector<float> kept;
};

TEST_F(PlacementTest, AnchorRoundsHalvesToTheEvenCell) {
    GroupTiles* p = Piece(0, Rows({"1"}));
    struct Case {
        Vector3 shift;
        Vector2Int anchor;
    } cases[] = {
        {{60, 0}, {0, 0}},    // half-way between columns 0 and 1: even 0
        {{180, 0}, {0, 2}},   // between 1 and 2: even 2
        {{0, -60}, {0, 0}},   // half-way down between rows 0 and 1
        {{0, -180}, {2, 0}},  // between rows 1 and 2
        {{59, -61}, {1, 0}},
    };
    for (const auto& k : cases) {
        board->CheckHoldersBoard(AnchorPoint(0, 0) + k.shift, p);
        EXPECT_TRUE(game->IsDropSuccess());
        EXPECT_EQ(board->CurAccept(), k.anchor) << k.shift.x << "," << k.shift.y;
    }
    // Off the board to the left: refused, nothing highlighted.
    board->CheckHoldersBoard(AnchorPoint(0, 0) + Vector3(-61, 0), p);
    EXPECT_FALSE(game->IsDropSuccess());
    EXPECT_EQ(board->CurInputCount(), 0);
    EXPECT_EQ(board->CurGroupTiles(), nullptr);
}

TEST_F(PlacementTest, HighlightFollowsTheAcceptedCellsAndTurnsOff) {
    GroupTiles* p = Piece(0, Rows({"11", "1."}));
    board->CheckHoldersBoard(AnchorPoint(2, 3), p);
    ASSERT_EQ(board->CurInputCount(), 3);
    const Color under = board->HolderAt(2, 3)->activeColor;
    EXPECT_EQ(board->HolderAt(2, 3)->imgHolder->color(), under);
    EXPECT_EQ(board->HolderAt(3, 3)->imgHolder->color(), under);
    EXPECT_NE(board->HolderAt(3, 4)->imgHolder->color(), under);  // the empty piece corner
    board->TurnOffHolders();
    EXPECT_EQ(board->CurInputCount(), 0);
    EXPECT_NE(board->HolderAt(2, 3)->imgHolder->color(), under);
}

TEST_F(BoardTest, AnEmptyTopLeftPieceCellMayCoverATileOrGrass) {
    MakeBoard({"#.######", "########", "########"});
    MakeTray();
    Frames(2);
    Paint(Rows({"3.......", "5.......", "........"}));
    GroupTiles* p = Piece(0, Rows({".1", "11"}));
    board->CheckHoldersBoard(AnchorPoint(0, 0), p);
    EXPECT_FALSE(game->IsDropSuccess());  // (0, 1) is grass
    board->CheckHoldersBoard(AnchorPoint(0, 1), p);
    EXPECT_TRUE(game->IsDropSuccess());  // (0, 1) is grass, but the piece has no tile there
    board->CheckHoldersBoard(AnchorPoint(1, 0), p);
    EXPECT_TRUE(game->IsDropSuccess());  // (1, 0) holds a tile, but the piece has none there
    board->CheckHoldersBoard(AnchorPoint(2, 0), p);
    EXPECT_FALSE(game->IsDropSuccess());  // runs off the bottom
}

struct DropCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> piece;
    int row, col;
    std::vector<std::string> after;
    std::vector<std::pair<int, int>> groups;  // (count, value) in the order found
};
// The case's name in CTest and in failures (otherwise gtest prints the raw bytes).
void PrintTo(const DropCase& k, std::ostream* os) {
    *os << k.name;
}

class DropTable : public PlacementTest, public ::testing::WithParamInterface<DropCase> {};

// The top rows of an 8 x 8 board; the rows left out are empty.
std::vector<std::string> Full(std::vector<std::string> top) {
    top.resize(8, "........");
    return top;
}

TEST_P(DropTable, ClearsTheGroupsTheDropCompletes) {
    const DropCase& k = GetParam();
    Paint(Rows(Full(k.before)));
    ASSERT_TRUE(Drop(Rows(k.piece), k.row, k.col));
    EXPECT_EQ(Text(board->HoldersDataInt()), Full(k.after));
    std::vector<std::pair<int, int>> got;
    for (const auto& m : board->LastMatches()) got.push_back({m.count, m.value});
    EXPECT_EQ(got, k.groups);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, DropTable,
    ::testing::Values(
        DropCase{"pairStays", {}, {"11"}, 0, 0, {"11......"}, {}},
        DropCase{"joinsAnOldPair", {"22......"}, {"2"}, 0, 2, {}, {{3, 2}}},
        DropCase{"diagonalsDoNotConnect",
                 {"3.......", ".3......"},
                 {"3"},
                 2,
                 2,
                 {"3.......", ".3......", "..3....."},
                 {}},
        DropCase{"anLOfFive", {"4.......", "4......."}, {"4.", "44"}, 2, 0, {}, {{5, 4}}},
        DropCase{"untouchedStartingGroupStays",
                 {"555.....", "......6."},
                 {"1"},
                 4,
                 4,
                 {"555.....", "......6.", "........", "........", "....1..."},
                 {}},
        DropCase{
            "twoGroupsOfOneValue", {"1..1....", "1..1...."}, {"1..1"}, 2, 0, {}, {{3, 1}, {3, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlacementTest, TwoGroupsInOneDropStaggerTheSecondByCountEffect) {
    Paint(Rows({"1.....2.", "1.....2.", "........", "........", "........", "........", "........",
                "........"}));
    KeepTiles();
    SingleTile* a0 = tiles[0 * 8 + 0];
    SingleTile* a1 = tiles[1 * 8 + 0];
    SingleTile* b0 = tiles[0 * 8 + 6];
    SingleTile* b1 = tiles[1 * 8 + 6];
    GroupTiles* p = Piece(0, Rows({"1.....2"}));
    SingleTile* placedA = p->TileArrDataCom()(0, 0).get();
    SingleTile* placedB = p->TileArrDataCom()(0, 6).get();
    game->SetIsDrag(true);
    board->CheckHoldersBoard(AnchorPoint(2, 0), p);
    ASSERT_TRUE(game->IsDropSuccess());
    game->SetIsEndDrag(true);

    const auto& m = board->LastMatches();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].value, 1);  // found from the earlier placed tile
    EXPECT_EQ(m[1].value, 2);
    // Depth-first from the placed tile: (2,0), then up (1,0), then (0,0).
    EXPECT_FLOAT_EQ(placedA->MultiplierEffect(), 2);
    EXPECT_FLOAT_EQ(a1->MultiplierEffect(), 1);
    EXPECT_FLOAT_EQ(a0->MultiplierEffect(), 0);
    EXPECT_FLOAT_EQ(placedB->MultiplierEffect(), 2.3f);
    EXPECT_FLOAT_EQ(b1->MultiplierEffect(), 1.3f);
    EXPECT_FLOAT_EQ(b0->MultiplierEffect(), 0.3f);
    // The mean position of a group is the mean of its cells.
    const Vector3 mid = board->HolderComPos(1, 0);
    EXPECT_NEAR(m[0].pos.x, mid.x, 1e-3);
    EXPECT_NEAR(m[0].pos.y, mid.y, 1e-3);
    // The tiles shrink after the drop and go back to the pool.
    EXPECT_TRUE(a0->IsDestroy());
    Frames(40);
    EXPECT_FALSE(a0->gameObject()->activeSelf());
    EXPECT_FALSE(placedB->gameObject()->activeSelf());
}

TEST_F(PlacementTest, FitTestsTheCurrentOrientationOnly) {
    // A board with one free column: an upright bar of three fits, a lying one does not.
    IntGrid full(8, 8, 7);
    for (int r = 0; r < 8; ++r) full(r, 3) = 0;
    Paint(full);
    GroupTiles* lying = Piece(0, Rows({"123"}));
    EXPECT_FALSE(board->CheckCanPutGroupOnBoard(lying));
    EXPECT_EQ(board->CheckCanPutGroupOnBoardAuto(lying), Vector3::zero());
    GroupTiles* upright = Piece(1, Rows({"1", "2", "3"}));
    EXPECT_TRUE(board->CheckCanPutGroupOnBoard(upright));
    const Vector3 centre = board->CheckCanPutGroupOnBoardAuto(upright);
    EXPECT_NEAR(centre.y, board->HolderComPos(1, 3).y, 1e-3);
    EXPECT_NEAR(centre.x, board->HolderComPos(1, 3).x, 1e-3);
    GroupTiles* tooTall = Piece(2, Rows({"1", "1", "1", "1", "1", "1", "1", "1", "1"}));
    EXPECT_FALSE(board->CheckCanPutGroupOnBoard(tooTall));
}

}  // namespace
