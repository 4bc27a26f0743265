/*
 * Runs tray pieces through a live board: turning them, paying for turns, dragging them by
 * simulated pointers and losing the drag to a pause. The tests put chosen grids into slots, act
 * through the piece or the pointer, then compare the piece, the board's cells and the match's
 * counters. Frames must run between a pointer event and its check, because the drag is handled
 * while frames advance. The rotate balance is shared by the pieces, so a turn of one changes what
 * another can afford.
 */
#include "core/RotateBtn.h"
#include "engine/ui/Button.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using namespace coretest;

namespace {

class PieceTest : public ManagedTest {
  protected:
    void SetUp() override {
        ManagedTest::SetUp();
        MakeBoard8();
        MakeTray();
        Frames(40);  // the first set appears
    }
    // This balance can go below zero while turned pieces wait in the tray. With -2 free and 2
    // owned, RotateAmountTotal reads 0.
    int Free() const { return game->RotateAmountFree(); }
    int Owned() const { return Profile()->rotateItem; }
};

// A clockwise turn sends cell (r, c) of a piece with R rows to (c, R - 1 - r). With R = 2, the
// tile at (0, 0) goes to (0, 1) and the one at (1, 2) goes to (2, 0).
TEST_F(PieceTest, AQuarterTurnOfATwoByThreeMovesItsTiles) {
    GroupTiles* p = Piece(0, Rows({"123", "456"}));
    SingleTile* first = p->TileArrDataCom()(0, 0).get();
    SingleTile* last = p->TileArrDataCom()(1, 2).get();
    p->RotateClockwise();
    EXPECT_EQ(p->TileArrDataInt(), Rows({"41", "52", "63"}));
    EXPECT_EQ(p->TileArrDataCom()(0, 1).get(), first);
    EXPECT_EQ(p->TileArrDataCom()(2, 0).get(), last);
    EXPECT_EQ(first->Row(), 0);  // a tile keeps the cell it was made in
    // The size follows the turned shape, two columns by three rows, with 4 extra in height: 240 by
    // 364.
    EXPECT_EQ(p->contentGroup->sizeDelta(), (Vector2{2 * 120.f, 4 + 3 * 120.f}));
    // The grids are already turned at this point. The tiles' positions are compared only after
    // these frames, which give them time to arrive.
    Frames(20);
    const Vector3 at = last->transform()->localPosition();
    const Vector2 want = GroupTiles::LayoutPosition(2, 0, 3, 2);
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);
    EXPECT_EQ(p->CountRotate(), 1);
}

TEST_F(PieceTest, TheFirstTurnCostsARotateAndTheFourthGivesItBack) {
    GroupTiles* p = Piece(0, Rows({"12", "3."}));
    // Later checks are relative to this value, so the test does not depend on how many rotates a
    // match starts with.
    const int before = game->RotateAmountTotal();
    p->RotateClockwise();
    EXPECT_EQ(game->RotateAmountTotal(), before - 1);
    EXPECT_EQ(game->RotateUsed(), 1);
    p->RotateClockwise();
    p->RotateClockwise();
    EXPECT_EQ(game->RotateAmountTotal(), before - 1);  // turns two and three are free
    p->RotateClockwise();
    EXPECT_EQ(game->RotateAmountTotal(), before);
    EXPECT_EQ(game->RotateUsed(), 0);
    EXPECT_EQ(p->TileArrDataInt(), Rows({"12", "3."}));
    // The count wraps from 3 to 0, so the next turn would be charged as a first one again.
    EXPECT_EQ(p->CountRotate(), 0);
}

TEST_F(PieceTest, ASingleTileNeverTurnsNorOffersTo) {
    GroupTiles* p = Piece(0, Rows({"5"}));
    p->RotateClockwise();
    EXPECT_EQ(p->CountRotate(), 0);
    EXPECT_FALSE(p->btnRotate->btnRotate->interactable());
    // Two equal tiles still count as turnable: what matters is having more than one cell, not
    // whether the turned piece looks different.
    GroupTiles* q = Piece(1, Rows({"55"}));
    EXPECT_TRUE(q->btnRotate->btnRotate->interactable());
}

TEST_F(PieceTest, WithoutRotatesOnlyATurnedPieceMayTurn) {
    // Both sources must be emptied, since an owned rotate can pay for a turn as well as a free
    // one.
    game->SetRotateAmountFree(0);
    Profile()->rotateItem = 0;
    GroupTiles* fresh = Piece(0, Rows({"12"}));
    fresh->RotateClockwise();
    EXPECT_EQ(fresh->TileArrDataInt(), Rows({"12"}));  // refused
    // A restored piece that stands turned twice spins its icon and turns on for free.
    GroupTiles* turned = Piece(1, Rows({"34"}), 2);
    EXPECT_TRUE(turned->IsRotateAnimPlaying());
    EXPECT_FALSE(fresh->IsRotateAnimPlaying());
    turned->RotateClockwise();
    EXPECT_EQ(turned->CountRotate(), 3);
    // Going from two turns to three costs nothing, so the balance stays at 0 instead of dropping
    // to -1.
    EXPECT_EQ(Free(), 0);
    turned->RotateClockwise();
    EXPECT_EQ(turned->CountRotate(), 0);
    EXPECT_EQ(Free(), 1);  // back to its first orientation: the rotate returns
    Frames(2);             // the look follows once the fit has been checked
    EXPECT_FALSE(turned->IsRotateAnimPlaying());
}

// Turning only lowers the free balance; an owned rotate is spent when a turned piece lands. Two
// turns give -2 free against 2 owned, the first drop leaves -1 and 1, and the second leaves 0 and
// 0.
TEST_F(PieceTest, OwnedRotatesSettleANegativeFreeBalanceOneDropAtATime) {
    game->SetRotateAmountFree(0);
    Profile()->rotateItem = 2;
    GroupTiles* a = Piece(0, Rows({"12"}));
    GroupTiles* b = Piece(1, Rows({"34"}));
    a->RotateClockwise();
    b->RotateClockwise();
    EXPECT_EQ(Free(), -2);
    EXPECT_EQ(game->RotateAmountTotal(), 0);
    DragPiece(0, 0, 0);
    EXPECT_EQ(Free(), -1);
    EXPECT_EQ(Owned(), 1);
    DragPiece(1, 0, 3);
    EXPECT_EQ(Free(), 0);
    EXPECT_EQ(Owned(), 0);
}

TEST_F(PieceTest, ADropThroughThePointerFillsTheCellsAndEmptiesTheSlot) {
    GroupTiles* p = Piece(1, Rows({"1.", "22"}));
    DragPiece(1, 3, 4);
    EXPECT_EQ(board->HoldersDataInt()(3, 4), 1);
    EXPECT_EQ(board->HoldersDataInt()(4, 4), 2);
    // The two 2s stay on the board because a pair is too small a group to clear.
    EXPECT_EQ(board->HoldersDataInt()(4, 5), 2);
    EXPECT_EQ(board->HoldersDataInt()(3, 5), 0);
    EXPECT_FALSE(p->IsActive());
    EXPECT_EQ(p->parentCanvasGroup->alpha(), 0.f);
    EXPECT_EQ(p->parentGroup->anchoredPosition(), (Vector2{0, -130}));  // back in its slot
    EXPECT_EQ(game->MoveCount(), 1);
    EXPECT_FALSE(game->IsDrag());
    // The placed tile now belongs to its holder, so moving the emptied piece back to its slot does
    // not drag the tile along.
    EXPECT_EQ(board->HolderAt(4, 5)->Tile()->transform()->parent(),
              board->HolderAt(4, 5)->transform());
}

TEST_F(PieceTest, ARefusedReleaseReturnsThePieceRestingAndClickable) {
    Paint(Rows({"........", "........", "........", "...7....", "........", "........", "........",
                "........"}));
    // Aimed at (3, 2), this piece needs (3, 2) and (3, 3). One blocked cell refuses the whole
    // piece, so the free cell must stay empty too.
    GroupTiles* p = Piece(0, Rows({"12"}));
    const Vector2 rest = p->parentGroup->anchoredPosition();
    DragPiece(0, 3, 2);  // (3, 3) holds a tile
    EXPECT_EQ(board->HoldersDataInt()(3, 2), 0);
    EXPECT_TRUE(p->IsActive());
    EXPECT_EQ(p->parentGroup->anchoredPosition(), rest);
    EXPECT_FLOAT_EQ(p->contentGroup->localScale().x, p->scaleOff);
    EXPECT_TRUE(p->parentCanvasGroup->interactable());
    EXPECT_TRUE(p->parentCanvasGroup->blocksRaycasts());
    EXPECT_EQ(game->MoveCount(), 0);
}

TEST_F(PieceTest, ASecondFingerCannotLiftAnotherPiece) {
    GroupTiles* a = Piece(0, Rows({"1"}));
    GroupTiles* b = Piece(2, Rows({"2"}));
    const Vector2 restB = b->parentGroup->anchoredPosition();
    Input::PointerDown(0, Window(a->GetStartPos(false)));
    Frames(1);
    EXPECT_TRUE(a->IsDragged());
    Input::PointerDown(1, Window(b->GetStartPos(false)));
    Frames(1);
    // The second pointer moves well away from its press, so a drag would show if the piece had
    // accepted it.
    Input::PointerMove(1, Window(b->GetStartPos(false)) + Vector2{0, -200});
    Frames(5);
    EXPECT_FALSE(b->IsDragged());
    EXPECT_EQ(b->parentGroup->anchoredPosition(), restB);
    // Both slots rest at the same height, so the neighbour's rest position serves as the baseline.
    // The 300 is the lift alone, as the first finger has not moved.
    EXPECT_FLOAT_EQ(a->parentGroup->anchoredPosition().y, restB.y + 300);  // lifted
    Input::PointerUp(1, {0, 0});
    Input::PointerUp(0, Window(a->GetStartPos(false)));
    Frames(2);
    EXPECT_FALSE(a->IsDragged());
    EXPECT_FALSE(game->IsDrag());
}

TEST_F(PieceTest, APauseMidDragReleasesThePieceOnResumeAsRefused) {
    GroupTiles* p = Piece(0, Rows({"33"}));
    const Vector2 rest = p->parentGroup->anchoredPosition();
    const Vector2 at = LiftAndAim(0, 5, 5);
    // The aim must be acceptable before the pause; otherwise the empty cell below would prove
    // nothing about the pause.
    ASSERT_TRUE(game->IsDropSuccess());
    Engine::SetApplicationPause(true);
    Frames(1);
    Engine::SetApplicationPause(false);
    Frames(1);
    EXPECT_FALSE(p->IsDragged());
    EXPECT_FALSE(game->IsDrag());
    EXPECT_EQ(p->parentGroup->anchoredPosition(), rest);
    EXPECT_EQ(board->HoldersDataInt()(5, 5), 0);
    EXPECT_EQ(board->CurInputCount(), 0);
    // The finger's real release arrives after the drag has ended, and it must not place the piece
    // late.
    Input::PointerUp(0, at);
    Frames(2);
    EXPECT_EQ(board->HoldersDataInt()(5, 5), 0);
}

TEST_F(PieceTest, ALiftedPieceClosesMostOfTheGapWithinAFewFrames) {
    GroupTiles* p = Piece(0, Rows({"1"}));
    Vector2 at = Window(p->GetStartPos(false));
    Input::PointerDown(0, at);
    Frames(1);
    // Read after the press has been handled, so the lift is not counted as part of the follow
    // movement.
    const Vector2 start = p->parentGroup->anchoredPosition();
    Input::PointerMove(0, at + Vector2{0, -400});
    Frames(5);  // the event lands in the first of them
    const float moved = p->parentGroup->anchoredPosition().y - start.y;
    // The piece eases towards the finger instead of jumping. After five frames it must have
    // covered more than 360 of the 400 units without overshooting. Moving down in window y raises
    // the piece.
    EXPECT_GT(moved, 0.9f * 400);
    EXPECT_LE(moved, 400 + 1e-3f);
    Input::PointerUp(0, at);
    Frames(2);
}

}  // namespace

namespace {

// Here the finger is already up when the pause arrives. No frame runs between the two, so the
// release must not be taken as a normal drop even though the aim was acceptable.
TEST_F(PieceTest, AFingerLiftedWhileAwayIsARefusedDropToo) {
    GroupTiles* p = Piece(0, Rows({"33"}));
    LiftAndAim(0, 5, 5);
    ASSERT_TRUE(game->IsDropSuccess());
    Input::ReleaseAll();  // what the platform does when the game leaves the foreground
    Engine::SetApplicationPause(true);
    Frames(2);
    Engine::SetApplicationPause(false);
    Frames(1);
    EXPECT_EQ(board->HoldersDataInt()(5, 5), 0);
    EXPECT_TRUE(p->IsActive());
    EXPECT_FALSE(game->IsDrag());
}

}  // namespace
