/*
 * Builds boards from text shapes and checks their cells: which are holes, where they lie, how
 * tiles are seated, how the highlight pulses and how grass replaces a tile. The tests change the
 * board through its own methods or Paint, run frames where an animation has to finish, and then
 * read both the integer grid and the cell objects, which must agree. Restarting must reuse those
 * cell objects.
 */
#include "engine/ui/Image.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using namespace coretest;

namespace {

class HolderBarTest : public BoardTest {};

TEST_F(HolderBarTest, ShapeHolesAreGrassFromTheStart) {
    MakeBoard({"#.##", "####", "###."});
    // The shape's text lines are the rows and their length the columns. With cells of 120 units
    // and margins of 24, the frame comes to 528 wide and 408 high.
    EXPECT_EQ(board->RowNumber(), 3);
    EXPECT_EQ(board->ColNumber(), 4);
    EXPECT_EQ(board->VacantCount(), 2);
    EXPECT_EQ(Text(board->HoldersDataInt()), (std::vector<std::string>{".#..", "....", "...#"}));
    HolderTile* hole = board->HolderAt(0, 1);
    EXPECT_EQ(hole->imgVacant->color().a, 1.f);
    EXPECT_TRUE(hole->imgVacant->enabled());
    EXPECT_FALSE(board->HolderAt(0, 0)->imgVacant->enabled());
    // The frame wraps the grid and its margins.
    EXPECT_EQ(board->transform()->sizeDelta(), (Vector2{24 * 2 + 4 * 120.f, 24 + 3 * 120.f + 24}));
}

TEST_F(HolderBarTest, CellsHangBelowTheTopMarginCentredAcross) {
    // Eight cells of 120 are 960 wide, so the first centre lies 480 - 60 = 420 left of the middle
    // and the last one 420 right of it. Downwards the first centre is the margin of 24 plus half a
    // cell below the top.
    MakeBoard8();
    const Vector3 top = board->transform()->position();  // the frame's top centre
    const Vector3 c00 = board->HolderComPos(0, 0), c77 = board->HolderComPos(7, 7);
    EXPECT_FLOAT_EQ(c00.x, top.x - 420);
    EXPECT_FLOAT_EQ(c00.y, top.y - 24 - 60);
    EXPECT_FLOAT_EQ(c77.x, top.x + 420);
    EXPECT_FLOAT_EQ(c77.y, top.y - 24 - 60 - 7 * 120);
    EXPECT_EQ(board->HolderComPos(8, 0), Vector3{});  // outside the board
}

TEST_F(HolderBarTest, CreateTileSeatsTheTileWithOrWithoutPopIn) {
    MakeBoard8();
    board->CreateTile(2, 3, 5, 0, 0);
    // With zeros for the last two values the tile stands at full size at once; with 0.3 and 0.1 it
    // starts at scale 0 and has to be full size after 40 frames.
    board->CreateTile(4, 4, 2, 0.3f, 0.1f);
    HolderTile* still = board->HolderAt(2, 3);
    ASSERT_NE(still->Tile(), nullptr);
    EXPECT_EQ(still->Tile()->Value(), 5);
    EXPECT_EQ(still->Tile()->transform()->localScale().x, 1.f);
    EXPECT_EQ(still->Tile()->transform()->parent(), still->transform());
    // The picture sits at the cell centre shifted by the tile offset.
    EXPECT_FLOAT_EQ(still->Tile()->transform()->position().y, board->HolderComPos(2, 3).y + 4);
    SingleTile* popping = board->HolderAt(4, 4)->Tile();
    EXPECT_EQ(popping->transform()->localScale().x, 0.f);
    Frames(40);
    EXPECT_FLOAT_EQ(popping->transform()->localScale().x, 1.f);
    EXPECT_EQ(board->HoldersDataInt()(4, 4), 2);
}

TEST_F(HolderBarTest, HighlightPulseRunsOnceAndStopsInvisible) {
    MakeBoard8();
    HolderTile* cell = board->HolderAt(3, 3);
    board->PlayEffect(3, 3, true);
    // The repeated call must not add a second pulse on top of the running one; the alpha limit of
    // 0.4 in the loop holds for both calls together.
    board->PlayEffect(3, 3, true);
    EXPECT_TRUE(cell->IsEffectPlaying());
    float peak = 0;
    for (int i = 0; i < 70; ++i) {
        Frames(1);
        peak = std::max(peak, cell->imgTutorial->color().a);
        EXPECT_LE(cell->imgTutorial->color().a, 0.4f + 1e-4f);
    }
    EXPECT_GT(peak, 0.35f);
    board->PlayEffect(3, 3, false);
    EXPECT_FALSE(cell->IsEffectPlaying());
    EXPECT_EQ(cell->imgTutorial->color().a, 0.f);
    // Further frames show that no leftover animation writes the alpha again after the stop.
    Frames(5);
    EXPECT_EQ(cell->imgTutorial->color().a, 0.f);
}

TEST_F(HolderBarTest, GrassGrowsOverAHeldTileAndResetClearsIt) {
    MakeBoard8();
    board->CreateTile(1, 1, 3, 0, 0);
    HolderTile* cell = board->HolderAt(1, 1);
    // The pointer is kept now because the cell lets go of its tile once the grass has grown. It
    // can still be read afterwards, as the tile object is switched off for reuse, not destroyed.
    SingleTile* tile = cell->Tile();
    // The grass begins at 0.3 of its size and grows to full; the checks for full size and for the
    // missing tile come after the frames.
    cell->SetCanNotHoldTile(true);
    EXPECT_FLOAT_EQ(cell->imgVacant->transform()->localScale().x, 0.3f);
    Frames(40);
    EXPECT_FLOAT_EQ(cell->imgVacant->color().a, 1.f);
    EXPECT_FLOAT_EQ(cell->imgVacant->transform()->localScale().x, 1.f);
    EXPECT_EQ(cell->Tile(), nullptr);
    EXPECT_FALSE(tile->gameObject()->activeSelf());  // back in the pool
    cell->Reset(true);
    EXPECT_FALSE(cell->imgVacant->enabled());
}

TEST_F(HolderBarTest, RestartDrawsANewStartOnTheSameCells) {
    MakeBoard({"#.##", "####"});
    Paint(Rows({"....", "1.2."}));
    // Both pointers are taken before the restart, to show that the cell object stays the same
    // while its tile goes back.
    HolderTile* cell = board->HolderAt(1, 0);
    SingleTile* tile = cell->Tile();
    board->RestartGame();
    EXPECT_EQ(Text(board->HoldersDataInt()), (std::vector<std::string>{".#..", "...."}));
    EXPECT_EQ(board->VacantCount(), 1);
    EXPECT_EQ(board->HolderAt(1, 0), cell);
    EXPECT_FALSE(tile->gameObject()->activeSelf());
}

TEST_F(HolderBarTest, IsIndexValidAtTheEdges) {
    // Arguments are row, column, number of rows, number of columns. Indexes count from 0, so 8 is
    // one past the end and 7 the last valid one.
    EXPECT_FALSE(HolderBar::IsIndexValid(-1, 0, 8, 8));
    EXPECT_FALSE(HolderBar::IsIndexValid(0, 8, 8, 8));
    EXPECT_TRUE(HolderBar::IsIndexValid(7, 7, 8, 8));
}

}  // namespace
