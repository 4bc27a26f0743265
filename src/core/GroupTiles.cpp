/*
 * Builds a tray piece from tile values and carries it through growing in, dragging, turning and
 * dropping. The value grid and the tile grid share indices, so a turn replaces both together.
 * CreateGroup builds the tiles and starts the grow tween; SetCheckOnBoard waits for it to end
 * before it lights or dims the piece. During a drag OnDrag only collects movement, LateUpdate
 * applies it and asks HolderBar which cells lie below, and Release queues the follow-up on
 * InGameState according to whether the drop succeeded.
 */
#include "core/GroupTiles.h"

#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "core/PieceColours.h"
#include "core/RotateBtn.h"
#include "core/SingleTile.h"
#include "core/TutorialGate.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "progress/DifficultyManager.h"

using namespace engine;

namespace {
// How long a freshly built piece takes to grow into its slot.
constexpr float kAppearDuration = 0.3f;
constexpr float kRotateMoveDuration = 0.2f;
// One spin of the rotate icon while the piece stands turned.
constexpr float kRotateIconSpin = 2.4f;
}  // namespace

void GroupTiles::Awake() {
    // The sizes are static, so the first piece to find them unset fills them for all pieces;
    // values already copied in by HolderBar are kept.
    if (tileXSize == 0 && tileYSize == 0 && HolderBar::IsAlive()) {
        tileXSize = HolderBar::instance->TileXSize();
        tileYSize = HolderBar::instance->TileYSize();
        tileXOffset = HolderBar::instance->TileXOffset();
        tileYOffset = HolderBar::instance->TileYOffset();
    }
    if (btnRotate) {
        Weak<GroupTiles> self(this);
        btnRotate->AddListener([self] {
            if (GroupTiles* g = self.get()) g->RotateClockwise();
        });
    }
}

void GroupTiles::OnDestroy() {
    appearTween.Kill();
    rotateTween.Kill();
}

// Centres the grid on the piece, then adds the picture offset. With 100-unit tiles and no offset,
// three columns sit at x -100, 0 and 100, and two rows at y 50 and -50.
Vector2 GroupTiles::LayoutPosition(int r, int c, int rows, int cols) {
    return {tileXOffset + tileXSize * c - tileXSize * (cols - 1) / 2,
            tileYOffset + tileYSize * (rows - 1) / 2 - tileYSize * r};
}

void GroupTiles::SizeContent(int rows, int cols) {
    contentGroup->SetSizeDelta({tileXOffset + tileXSize * cols, tileYOffset + tileYSize * rows});
}

void GroupTiles::BuildTiles(const IntGrid& values) {
    // Full scale must come first: TransformPoint applies the scale, and a reused slot may still be
    // at its resting scaleOff, which would pull the new tiles together.
    contentGroup->SetLocalScale(Vector3::one());
    tileArrDataInt = IntGrid(values.rows(), values.cols(), 0);
    tileArrDataCom = Grid<Weak<SingleTile>>(values.rows(), values.cols());
    SizeContent(values.rows(), values.cols());
    for (int r = 0; r < values.rows(); ++r)
        for (int c = 0; c < values.cols(); ++c) {
            const int v = values(r, c);
            if (v <= 0) continue;
            Vector3 world =
                contentGroup->TransformPoint(LayoutPosition(r, c, values.rows(), values.cols()));
            SingleTile* tile = InGameState::instance->TileSpawn(world, contentGroup);
            tile->Setup(r, c, this, v);
            tileArrDataCom(r, c) = tile;
            tileArrDataInt(r, c) = v;
        }
}

// Remembers the resting place that ResetPos returns to, then grows the piece from nothing to
// scaleOff. Input is switched off for the growth; SetCheckOnBoard can turn it on again once the
// tween has set isAnimationEnd.
void GroupTiles::Appear() {
    resetPos = parentGroup->position();
    resetAnchoredPos = parentGroup->anchoredPosition();
    parentCanvasGroup->SetAlpha(1);
    ActiveRotate(false);
    contentGroup->SetLocalScale(Vector3::zero());
    parentCanvasGroup->SetInteractable(false);
    parentCanvasGroup->SetBlocksRaycasts(false);
    // A slot can be refilled while an earlier piece is still growing; the old tween would
    // otherwise keep scaling the content and report its end too early.
    appearTween.Kill();
    Weak<GroupTiles> self(this);
    appearTween = TweenScale(contentGroup, scaleOff, kAppearDuration)
                      .SetEase(Ease::OutBack)
                      .OnComplete([self] {
                          if (GroupTiles* g = self.get()) g->isAnimationEnd = true;
                      });
}

void GroupTiles::CreateGroup() {
    if (!DifficultyManager::IsAlive()) {
        Debug::LogError("A new piece needs the difficulty tables");
        HideSlot();
        return;
    }
    const int tileCount = DifficultyManager::instance->GetTileShapeInfo(listValue);
    countRotate = 0;
    isActive = true;
    isAnimationEnd = false;
    BoolGrid shape = DifficultyManager::instance->GetShape(tileCount).ParseTo2DArr();
    BuildTiles(ColourPiece(shape, tileCount, listValue));
    Appear();
}

void GroupTiles::CreateGroup(const IntGrid& tileArrShape, int inRotate) {
    if (tileArrShape.empty()) {
        HideSlot();
        return;
    }
    isActive = true;
    countRotate = inRotate;
    isAnimationEnd = false;
    BuildTiles(tileArrShape);
    Appear();
}

void GroupTiles::HideSlot() {
    parentCanvasGroup->SetAlpha(0);
    parentCanvasGroup->SetBlocksRaycasts(false);
    parentCanvasGroup->SetInteractable(false);
    ActiveRotate(false);
    isActive = false;
}

void GroupTiles::ResetPos() {
    parentGroup->SetAnchoredPosition(resetAnchoredPos);
}

Vector3 GroupTiles::GetStartPos(bool isRotate) const {
    if (isRotate && btnRotate) return btnRotate->transform()->position();
    return parentGroup->position();
}

void GroupTiles::RotateClockwise() {
    const int rows = tileArrDataInt.rows(), cols = tileArrDataInt.cols();
    // Among grids with cells, only 1 x 1 has rows plus columns of 2, and turning it changes
    // nothing.
    if (rows + cols == 2 || tileArrDataInt.empty()) return;
    // Only a piece at countRotate 0 needs a turn in stock; one already turned goes on turning
    // without this check.
    if (countRotate == 0 && InGameState::instance->RotateAmountTotal() == 0) {
        if (btnRotate) btnRotate->ShowOutOfRotate();
        return;
    }
    IntGrid newInt = RotatedClockwise(tileArrDataInt);
    Grid<Weak<SingleTile>> newCom = RotatedClockwise(tileArrDataCom);
    SizeContent(newInt.rows(), newInt.cols());
    for (int r = 0; r < newCom.rows(); ++r)
        for (int c = 0; c < newCom.cols(); ++c) {
            SingleTile* t = newCom(r, c).get();
            if (!t) continue;
            t->transform()->SetAsLastSibling();
            Vector2 to = LayoutPosition(r, c, newCom.rows(), newCom.cols());
            TweenLocalMove(t->transform(), Vector3(to), kRotateMoveDuration).SetEase(Ease::OutSine);
        }
    tileArrDataInt = std::move(newInt);
    tileArrDataCom = std::move(newCom);
    PreCheckOnBoard(HolderBar::instance->CheckCanPutGroupOnBoard(this));
    // Counts quarter turns from 0 to 3. Going from 0 to 1 takes a turn from stock, and going from
    // 3 back to 0 returns it, so a full circle costs nothing.
    countRotate = (countRotate + 1) % 4;
    if (countRotate == 0) InGameState::instance->IncreaseRotateOnRotate();
    if (countRotate == 1) InGameState::instance->DecreaseRotateOnRotate();
    TutorialGate::Tell(TutorialGate::Notice::Rotate);  // only a turn that happened
}

// On is the resting state, small and open to input; off is the lifted state, at full size and
// closed to input while the drag runs.
void GroupTiles::TurnLightenGroup(bool isOn) {
    parentCanvasGroup->SetInteractable(isOn);
    parentCanvasGroup->SetBlocksRaycasts(isOn);
    if (isOn) {
        contentGroup->SetLocalScale(Vector3::one() * scaleOff);
        SetActiveBtnRotate();
    } else {
        contentGroup->SetLocalScale(Vector3::one());
        ActiveRotate(false);
    }
}

void GroupTiles::PreCheckOnBoard(bool isOn) {
    StartCoroutine(SetCheckOnBoard(isOn));
}

Routine GroupTiles::SetCheckOnBoard(bool isOn) {
    // The routine belongs to this piece and stops with it, so `this` outlives every wait.
    co_await WaitUntil([this] { return isAnimationEnd; });
    SetActiveBtnRotate();
    parentCanvasGroup->SetAlpha(isOn ? 1 : turnOffAlpha);
    parentCanvasGroup->SetBlocksRaycasts(isOn);
    parentCanvasGroup->SetInteractable(isOn);
    for (int r = 0; r < tileArrDataInt.rows(); ++r)
        for (int c = 0; c < tileArrDataInt.cols(); ++c)
            if (tileArrDataInt(r, c) != 0)
                if (SingleTile* t = tileArrDataCom(r, c).get()) t->SetCanPutOnBoardUI(isOn);
}

void GroupTiles::SetActiveBtnRotate() {
    if (tileArrDataInt.rows() + tileArrDataInt.cols() != 2) ActiveRotate(true);
}

void GroupTiles::ActiveRotate(bool isActive_) {
    if (btnRotate) btnRotate->SetActive(isActive_);
    if (isActive_ && countRotate != 0) {
        // This can be called repeatedly while the piece stays turned, so a running spin is left
        // alone; a new tween each time would stack on the endless one.
        if (!rotateTween.IsActive() && rotateAnim)
            rotateTween =
                TweenLocalRotateZ(rotateAnim, -360.f, kRotateIconSpin, RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart);
        return;
    }
    if (rotateTween.IsActive()) rotateTween.Kill();
    if (rotateAnim) rotateAnim->SetLocalRotationZ(0);
}

void GroupTiles::RestartGame() {
    // Only tiles still in the piece are switched off; ClearTileComponents has dropped the
    // references to those a drop gave to the board.
    for (int r = 0; r < tileArrDataCom.rows(); ++r)
        for (int c = 0; c < tileArrDataCom.cols(); ++c)
            if (SingleTile* t = tileArrDataCom(r, c).get()) t->gameObject()->SetActive(false);
    parentCanvasGroup->SetAlpha(0);
    parentCanvasGroup->SetBlocksRaycasts(false);
    parentCanvasGroup->SetInteractable(false);
    ActiveRotate(false);
    isAnimationEnd = false;
    isActive = false;
    countRotate = 0;
}

void GroupTiles::ClearTileComponents() {
    tileArrDataCom.Reset(tileArrDataInt.rows(), tileArrDataInt.cols());
}

void GroupTiles::OnPointerDown(PointerEventData& eventData) {
    InGameState* game = InGameState::instance;
    // One drag at a time: a press on a second piece is refused here, and clearing the press target
    // and click flag keeps it from counting as a click.
    if (!game || game->IsDrag() || TutorialGate::RefusesDrags()) {
        eventData.pointerPress.reset();
        eventData.eligibleForClick = false;
        return;
    }
    isDragged = true;
    game->SetIsDrag(true);
    TurnLightenGroup(false);
    parentGroup->SetAnchoredPosition(parentGroup->anchoredPosition() + Vector2{0, liftHeight});
    Weak<GroupTiles> self(this);
    // A pause during a drag ends it like a release. If pointer up arrives as well, Release finds
    // isDragged already false and does nothing.
    game->onApplicationPauseEvent.push_back([self] {
        if (GroupTiles* g = self.get()) g->Release();
    });
}

void GroupTiles::OnBeginDrag(PointerEventData& eventData) {
    InGameState* game = InGameState::instance;
    if (!isDragged && game && game->IsDrag())
        eventData.pointerDrag.reset();
    else if (TutorialGate::RefusesDrags())
        eventData.pointerDrag.reset();
}

void GroupTiles::OnDrag(PointerEventData& eventData) {
    if (!isDragged || !InGameState::IsAlive()) return;
    const Vector2 f = InGameState::instance->FactorScreenDif();
    deltaPos += Vector2{eventData.delta.x * f.x, eventData.delta.y * f.y};
}

void GroupTiles::LateUpdate() {
    if (!isDragged || deltaPos.sqrMagnitude() < 0.01f) return;
    const Vector2 p = parentGroup->anchoredPosition();
    // deltaPos holds the distance still to go. With 40 left and t at 0.25 the piece moves 10 and
    // keeps 30 for later frames, while new pointer movement is added on top.
    const Vector2 target = p + deltaPos;
    const float t = Mathf::Clamp01(Time::deltaTime * lerpSpeed);
    const Vector2 q = p + (target - p) * t;
    deltaPos = target - q;
    parentGroup->SetAnchoredPosition(q);
    if (HolderBar::IsAlive()) HolderBar::instance->CheckHoldersBoard(ReferencePoint(), this);
}

// Steps from the content's position by half its size, which assumes a centred pivot, and converts
// through the parent. That leaves the content's own scale out, so the corner is exact at full
// scale, as during a drag.
Vector3 GroupTiles::ReferencePoint() const {
    const Vector2 size = contentGroup->size();
    const Vector3 corner = contentGroup->localPosition() + Vector3(-size.x / 2, size.y / 2);
    RectTransform* parent = contentGroup->parent();
    return parent ? parent->TransformPoint(corner) : corner;
}

void GroupTiles::OnPointerUp(PointerEventData&) {
    Release();
}

void GroupTiles::Release() {
    if (!isDragged) return;
    isDragged = false;
    // Leftover movement would otherwise shift the piece the next time it is lifted.
    deltaPos = Vector2::zero();
    InGameState* game = InGameState::instance;
    if (!game) return;
    Weak<GroupTiles> self(this);
    if (game->IsDropSuccess()) {
        game->onEndDrag.push_back([self] {
            if (GroupTiles* g = self.get()) g->HideSlot();
        });
    } else {
        game->onEndDrag.push_back([self] {
            if (GroupTiles* g = self.get()) g->TurnLightenGroup(true);
        });
    }
    // ResetPos is queued for both outcomes, after hiding or restoring the piece, and the callbacks
    // are in place before SetIsEndDrag reports the drag's end.
    game->onEndDrag.push_back([self] {
        if (GroupTiles* g = self.get()) g->ResetPos();
    });
    game->SetIsEndDrag(true);
}
