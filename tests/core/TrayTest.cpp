/*
 * Plays the tray of three pieces against a real 8 x 8 board: dealing, dimming of pieces that don't
 * fit, the end of a match, restarts and restored saves. The base fixture builds board and tray and
 * lets them settle, and derived fixtures override PrepareSave to describe the saved match these
 * are built from. Tests then swap in known pieces or paint the board, drop a piece, and read the
 * result from the tray, the board and the match state. Checks on looks come a few frames after the
 * change that causes them.
 */
#include "core/BoardRules.h"
#include "core/RotateBtn.h"
#include "engine/ui/Button.h"
#include "progress/RowInt.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using namespace coretest;

namespace {

class TrayTest : public ManagedTest {
  protected:
    // The base set-up comes first and the board before the tray, since the pieces are judged by
    // the cells they can go to. The 40 frames let the opening animations finish, so a test starts
    // with pieces at rest.
    void SetUp() override {
        ManagedTest::SetUp();
        MakeBoard8();
        MakeTray();
        Frames(40);
    }
    // Counts the slots that hold a piece by asking the pieces themselves, which gives the tests a
    // figure to hold against the tray's own GroupRemain.
    int Active() const {
        int n = 0;
        for (GroupTiles* g : tray->GroupTilesInfo()) n += g->IsActive() ? 1 : 0;
        return n;
    }
};

// Slots aren't refilled one by one: after two drops a single piece is left, and the third drop
// brings all three back at once.
TEST_F(TrayTest, TheThirdDropOfASetBringsANewSetOfThree) {
    ASSERT_EQ(Active(), 3);
    EXPECT_EQ(tray->GroupRemain(), 3);
    DropAnywhere(0);
    DropAnywhere(1);
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(tray->GroupRemain(), 1);
    DropAnywhere(2);
    EXPECT_EQ(Active(), 3);
    EXPECT_EQ(tray->GroupRemain(), 3);
    // Half a second for the new pieces to arrive; after that they must rest at their tray scale
    // and hold a grid with rows.
    Frames(30);
    for (GroupTiles* g : tray->GroupTilesInfo()) {
        EXPECT_TRUE(g->IsAnimationEnd());
        EXPECT_FLOAT_EQ(g->contentGroup->localScale().x, g->scaleOff);
        EXPECT_GT(g->TileArrDataInt().rows(), 0);
    }
}

TEST_F(TrayTest, PiecesThatFitNowhereDimButKeepTheirRotateButton) {
    // The free cells are column 0 and (0, 1). A lying bar of two therefore has one place to go,
    // and an upright one has several in the column.
    IntGrid full(8, 8, 7);
    for (int r = 0; r < 8; ++r) full(r, 0) = 0;  // one free column
    full(0, 1) = 0;
    Paint(full);
    GroupTiles* bar = Piece(0, Rows({"12"}));
    GroupTiles* single = Piece(1, Rows({"3"}));
    tray->CheckAllGroup();
    Frames(2);
    EXPECT_FLOAT_EQ(single->parentCanvasGroup->alpha(), 1);
    EXPECT_TRUE(single->parentCanvasGroup->blocksRaycasts());
    // The bar fits only along the top row, (0, 0)-(0, 1).
    EXPECT_FLOAT_EQ(bar->parentCanvasGroup->alpha(), 1);
    // Fills the second cell of that one place. The single piece could still go into column 0, but
    // the lying bar no longer fits.
    board->CreateTile(0, 1, 5, 0, 0);
    tray->CheckAllGroup();
    Frames(2);
    EXPECT_FLOAT_EQ(bar->parentCanvasGroup->alpha(), bar->turnOffAlpha);
    EXPECT_FALSE(bar->parentCanvasGroup->blocksRaycasts());
    EXPECT_FALSE(bar->parentCanvasGroup->interactable());
    EXPECT_TRUE(bar->TileArrDataCom()(0, 0)->imgBlack->activeSelf());
    // The group as a whole takes no input now, yet its rotate button must, because turning the
    // piece is what can make it fit again.
    EXPECT_TRUE(bar->btnRotate->btnRotate->interactable());
    // Turned upright it fits the free column, and looks it again.
    bar->RotateClockwise();
    Frames(2);
    EXPECT_FLOAT_EQ(bar->parentCanvasGroup->alpha(), 1);
    EXPECT_TRUE(bar->parentCanvasGroup->blocksRaycasts());
    EXPECT_FALSE(bar->TileArrDataCom()(0, 0)->imgBlack->activeSelf());
}

TEST_F(TrayTest, NoPieceFittingAfterADropEndsTheMatchOutOfSpace) {
    IntGrid full(8, 8, 7);
    // Three cells are free: a pair at the bottom right and a lone one at the top left. The first
    // bar takes the pair, which leaves a cell that suits the single but not the second bar. Once
    // the single is dropped there, the remaining bar has no place and the match ends.
    full(7, 6) = full(7, 7) = 0;
    full(0, 0) = 0;
    Paint(full);
    Piece(0, Rows({"12"}));
    Piece(1, Rows({"34"}));
    Piece(2, Rows({"5"}));
    DragPiece(0, 7, 6);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::Playing);  // the single still fits (0, 0)
    Piece(1, Rows({"34"}));
    DragPiece(2, 0, 0);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::OutOfSpace);
    // The first end of a match wins.
    game->SetIsGameOver(MatchEnd::LevelCleared);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::OutOfSpace);
}

TEST_F(TrayTest, RestartingTheMatchRebuildsBoardTrayAndCounters) {
    DropAnywhere(0);
    ASSERT_EQ(game->MoveCount(), 1);
    ASSERT_TRUE(Saved()->isSave);
    // While the unfinished match is still saved, a restart brings its pieces back.
    const IntGrid kept = tray->groupTilesInfo[1]->TileArrDataInt();
    game->WaitToRestartGame(true);
    Frames(40);
    // The slot emptied by the drop stays empty after the restart, so two pieces come back and not
    // a new set of three.
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(tray->groupTilesInfo[1]->TileArrDataInt(), kept);
    // The pause menu's reset forgets the saved match first: a fresh set.
    Saved()->isSave = false;
    game->WaitToRestartGame(true);
    Frames(40);
    EXPECT_EQ(game->MoveCount(), 0);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::Playing);
    EXPECT_EQ(game->RotateAmountFree(), InGameState::MAX_ROTATE_PER_MATCH);
    EXPECT_EQ(Active(), 3);
    EXPECT_EQ(tray->GroupRemain(), 3);
    EXPECT_FALSE(Profile()->isNewMatch);  // the new match has been logged as begun
}

// A saved match: two tray slots empty, the board as saved.
class RestoredTrayTest : public TrayTest {
  protected:
    void PrepareSave() override {
        SaveGameModel* m = Saved();
        m->isSave = true;
        IntGrid b(8, 8, 0);
        // Row 0 is filled with 1, 2, 1, 2 and so on. The row is complete, and the test expects its
        // tiles still in place after the restore.
        for (int c = 0; c < 8; ++c) b(0, c) = 1 + c % 2;
        b(7, 7) = -1;
        m->holderArr = RowInt::Serialize(b);
        m->listGroup = GroupsSerialize{};
        GroupSerialize piece;
        piece.groupArr = RowInt::Serialize(Rows({"33"}));
        piece.curRotate = 1;
        // An entry without a grid stands for an empty slot, so the one piece has to come back in
        // the middle slot and not move to the first.
        m->listGroup->groupsInfo = {GroupSerialize{}, piece, GroupSerialize{}};
        m->freeRotate = 2;
        m->moveCount = 7;
    }
};

TEST_F(RestoredTrayTest, ARestoredMatchKeepsItsBoardAndPartialSet) {
    EXPECT_EQ(board->HoldersDataInt()(0, 0), 1);
    EXPECT_EQ(board->HoldersDataInt()(0, 1), 2);
    EXPECT_EQ(board->HoldersDataInt()(7, 7), -1);
    // Counts the -1 cell at (7, 7). The many cells holding 0 are free for tiles and aren't part of
    // this number.
    EXPECT_EQ(board->VacantCount(), 1);
    // Saved tiles appear as they were, without popping in.
    EXPECT_FLOAT_EQ(board->HolderAt(0, 0)->Tile()->transform()->localScale().x, 1);
    EXPECT_EQ(Active(), 1);
    EXPECT_EQ(tray->GroupRemain(), 1);
    GroupTiles* p = tray->groupTilesInfo[1];
    EXPECT_EQ(p->TileArrDataInt(), Rows({"33"}));
    EXPECT_EQ(p->CountRotate(), 1);
    EXPECT_EQ(game->RotateAmountFree(), 2);
    EXPECT_EQ(game->MoveCount(), 7);
    // The piece covers (4, 4) and (4, 5), both free in the saved board. The move is added to the
    // saved count, 7 + 1 = 8.
    DragPiece(1, 4, 4);
    EXPECT_EQ(Active(), 3);  // the last piece of the set brings a new one
    EXPECT_EQ(game->MoveCount(), 8);
}

class StuckRestoreTest : public TrayTest {
  protected:
    void PrepareSave() override {
        SaveGameModel* m = Saved();
        m->isSave = true;
        IntGrid b(8, 8, 4);
        // One free cell is too small for the two-tile piece in either direction, so the restored
        // match has no move left from the start.
        b(3, 3) = 0;
        m->holderArr = RowInt::Serialize(b);
        m->listGroup = GroupsSerialize{};
        GroupSerialize piece;
        piece.groupArr = RowInt::Serialize(Rows({"55"}));
        m->listGroup->groupsInfo = {piece, GroupSerialize{}, GroupSerialize{}};
    }
};

// A drop ends a match that has no room left, but a restore must not. Even after another 60 frames
// the match is still being played, and the piece is merely dimmed.
TEST_F(StuckRestoreTest, ARestoreInWhichNothingFitsDoesNotEndByItself) {
    Frames(60);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::Playing);
    GroupTiles* p = tray->groupTilesInfo[0];
    EXPECT_FLOAT_EQ(p->parentCanvasGroup->alpha(), p->turnOffAlpha);
}

// A saved tray record that is missing, short or holds pieces without tiles.
struct TrayRecordCase {
    const char* name;
    bool hasRecord;
    // An empty optional is an entry saved without a grid, which differs from a grid in which no
    // cell holds a tile.
    std::vector<std::optional<IntGrid>> slots;  // the saved entries, in order
    int active;                                 // slots that come back with a piece
    bool dealsNewSet;
};
// GoogleTest finds this by argument lookup and prints the case name in failure messages in place
// of the raw bytes.
void PrintTo(const TrayRecordCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedTrayRecordTest : public TrayTest,
                              public ::testing::WithParamInterface<TrayRecordCase> {
  protected:
    void PrepareSave() override {
        const TrayRecordCase& c = GetParam();
        SaveGameModel* m = Saved();
        m->isSave = true;
        // An empty board, so the record alone decides what the tray shows.
        m->holderArr = RowInt::Serialize(IntGrid(8, 8, 0));
        m->listGroup.reset();
        if (!c.hasRecord) return;
        m->listGroup = GroupsSerialize{};
        for (const auto& slot : c.slots) {
            GroupSerialize g;
            if (slot) g.groupArr = RowInt::Serialize(*slot);
            // A turn of 1 marks the saved pieces, which lets the test tell them from freshly dealt
            // ones that start at 0.
            g.curRotate = 1;
            m->listGroup->groupsInfo.push_back(g);
        }
    }
    // Counts cells above zero, so a grid that has rows but no tile gives 0.
    static int Tiles(const GroupTiles* g) {
        int n = 0;
        const IntGrid& t = g->TileArrDataInt();
        for (int r = 0; r < t.rows(); ++r)
            for (int c = 0; c < t.cols(); ++c) n += t(r, c) > 0 ? 1 : 0;
        return n;
    }
};

TEST_P(DamagedTrayRecordTest, OnlySlotsWithAPieceAreActiveAndAnEmptyTrayGetsANewSet) {
    const TrayRecordCase& c = GetParam();
    EXPECT_EQ(Active(), c.active);
    EXPECT_EQ(tray->GroupRemain(), c.active);
    for (GroupTiles* g : tray->GroupTilesInfo()) {
        if (!g->IsActive()) continue;
        EXPECT_GT(Tiles(g), 0);
        // A restored piece keeps its turn; a dealt one starts unturned.
        EXPECT_EQ(g->CountRotate(), c.dealsNewSet ? 0 : 1);
    }
    // On a full board nothing fits: an empty grid that "fits" anywhere would hide that.
    board->LayCells(IntGrid(8, 8, 6));
    tray->CheckGameOver();
    EXPECT_EQ(game->IsGameOver(), MatchEnd::OutOfSpace);
}

// A single usable entry is enough to keep the saved set, even if the record is short or the other
// entries are empty. If no entry has a tile, three new pieces are dealt. The names become part of
// the test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedTrayRecordTest,
    ::testing::Values(
        TrayRecordCase{"missing", false, {}, 3, true}, TrayRecordCase{"empty", true, {}, 3, true},
        TrayRecordCase{"short", true, {Rows({"33"})}, 1, false},
        TrayRecordCase{
            "pieceWithoutTiles", true, {Rows({"..", ".."}), std::nullopt, Rows({"4"})}, 1, false},
        TrayRecordCase{"noPieceAtAll", true, {Rows({".."}), std::nullopt, std::nullopt}, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
