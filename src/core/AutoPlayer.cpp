/*
 * Plays the match by itself as a state machine that takes at most one step per Update. PlanNext,
 * asked only in Idle, fills plan from the tutorial's advice or from DropPlanner. A plan with turns
 * goes through TapDown and TapUp to Settle, and one without goes through Press, Aim and Release to
 * Settle. Settle leads back to Idle, so the drop after a turn comes from a fresh plan. The steps
 * share plan, tapsLeft and pointer, the last place the simulated touch was sent to.
 */
#include "core/AutoPlayer.h"

#include "core/CreateGroupZone.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "core/TrayPieces.h"
#include "core/TutorialGate.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

using namespace engine;

namespace {
// Pixels the first move must cover so that the press becomes a drag.
constexpr float kDragStart = 24;
}  // namespace

Vector2 AutoPlayer::ToWindow(Vector3 world) {
    return CanvasUnits::ToWindowPixels(CanvasUnits::FromWorld(world));
}

// Looks the slot up afresh on each call, so no piece pointer is kept between frames. The default
// slot of -1, or one past the tray, gives null.
GroupTiles* AutoPlayer::Piece() const {
    if (!CreateGroupZone::IsAlive()) return nullptr;
    const auto& slots = CreateGroupZone::instance->GroupTilesInfo();
    return plan.slot >= 0 && plan.slot < static_cast<int>(slots.size()) ? slots[plan.slot]
                                                                        : nullptr;
}

// Returning false leaves the state at Idle, so the same question is asked again on the next
// Update.
bool AutoPlayer::PlanNext() {
    if (!HolderBar::IsAlive() || !CreateGroupZone::IsAlive() || !InGameState::IsAlive())
        return false;
    if (InGameState::instance->IsGameOver() != MatchEnd::Playing ||
        !CreateGroupZone::instance->IsIdle())
        return false;
    if (const TutorialGate* tutorial = TutorialGate::Current()) {
        // A tutorial step decides: wait, play freely, or make the one move it teaches.
        using Kind = TutorialGate::Advice::Kind;
        const TutorialGate::Advice advice = tutorial->AdviceNow();
        if (advice.kind == Kind::Hold) return false;
        // Free falls through to the planner below. Any other advice becomes the plan as it stands,
        // with one tap for Rotate and none for a drop.
        if (advice.kind != Kind::Free) {
            plan = {};
            plan.slot = advice.slot;
            plan.anchor = advice.anchor;
            plan.turns = advice.kind == Kind::Rotate ? 1 : 0;
            tapsLeft = plan.turns;
            return true;
        }
    }
    auto best =
        DropPlanner::Choose(HolderBar::instance->HoldersDataInt(), TrayPieces::ForPlanner());
    if (!best) return false;
    plan = *best;
    tapsLeft = plan.turns;
    return true;
}

void AutoPlayer::Update() {
    // Counts Updates, not seconds: with a wait of 2, two calls return here and the third acts.
    if (wait > 0) {
        --wait;
        return;
    }
    GroupTiles* piece = Piece();
    switch (state) {
        case State::Idle:
            if (!PlanNext()) return;
            state = tapsLeft > 0 ? State::TapDown : State::Press;
            return;
        case State::TapDown:
            if (!piece) break;
            pointer = ToWindow(piece->GetStartPos(true));
            Input::PointerDown(pointerId, pointer);
            state = State::TapUp;
            return;
        case State::TapUp:
            // The release reuses the position of the press, so the pair reads as a tap and not as
            // a drag.
            Input::PointerUp(pointerId, pointer);
            wait = framesBetweenSteps;
            state = --tapsLeft > 0 ? State::TapDown : State::Settle;
            return;
        case State::Press:
            if (!piece || !piece->IsActive()) break;
            pointer = ToWindow(piece->GetStartPos(false));
            Input::PointerDown(pointerId, pointer);
            aimFrames = 0;
            moved = false;
            state = State::Aim;
            // Counts presses on a piece, including those refused or released off target later.
            ++dropsStarted;
            return;
        case State::Aim:
            if (!piece || !piece->IsDragged()) {
                // The press was refused (another drag, or the piece fits nowhere after all).
                Input::PointerUp(pointerId, pointer);
                break;
            }
            Aim();
            return;
        case State::Release:
            Input::PointerUp(pointerId, pointer);
            wait = framesBetweenSteps;
            state = State::Settle;
            return;
        case State::Settle:
            // The next plan reads the turned piece, or the refilled tray after a drop.
            if (CreateGroupZone::IsAlive() && CreateGroupZone::instance->IsIdle())
                state = State::Idle;
            return;
    }
    // Reached only by break, when the piece is gone or not draggable: the plan is dropped and a
    // new one is made after the pause.
    state = State::Idle;
    wait = framesBetweenSteps;
}

void AutoPlayer::Aim() {
    GroupTiles* piece = Piece();
    HolderBar* bar = HolderBar::instance;
    RectTransform* boardParent = bar->transform()->parent();
    ++aimFrames;
    // Where the piece's top-left tile cell will end up once the pending movement is applied.
    const float unitsToPx = CanvasUnits::scaleFactor();
    const Vector2 pending = piece->DeltaPos() * unitsToPx;
    const Vector3 corner = piece->ReferencePoint() + Vector3(pending);
    // Half a tile right and half a tile down leads from the cell's corner to its centre: for a 100
    // by 100 tile that is (+50, -50).
    Vector2 local = Vector2(boardParent->InverseTransformPoint(corner)) +
                    Vector2{bar->TileXSize() / 2, -bar->TileYSize() / 2};
    const Vector3 aimed = boardParent->TransformPoint(local);
    const Vector3 target = bar->HolderComPos(plan.anchor.x, plan.anchor.y);
    Vector2 error{target.x - aimed.x, target.y - aimed.y};

    const bool onTarget = InGameState::instance->IsDropSuccess() && bar->CurAccept() == plan.anchor;
    // Letting go needs the board's own answer for the planned anchor as well as a piece that has
    // come to rest within 2 pixels of it.
    if (onTarget && error.magnitude() < 2 && piece->DeltaPos().sqrMagnitude() < 0.01f) {
        state = State::Release;
        return;
    }
    if (aimFrames > maxAimFrames) {
        state = State::Release;
        return;
    }
    if (error.magnitude() < 0.5f && moved) return;  // the piece is still catching up
    if (!moved && error.magnitude() < kDragStart) error.y -= kDragStart;  // start the drag first
    // The error is measured with y up while the pointer runs y down, hence the changed sign.
    pointer += Vector2{error.x, -error.y};
    Input::PointerMove(pointerId, pointer);
    moved = true;
}
