// Segment 4, level 12 (steps 21 to 27): one piece that completes two groups doubles the
// drop's points, one that completes three triples them.
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStepTools.h"

using namespace engine;

using namespace TutorialStepTools;
using Pos = TutorialInGame::Pos;
using C = NextStepCondition;

namespace {

// Both taught pieces have their top cell dropped here: the first covers (2,3) and (3,3), the
// second also (4,3).
constexpr int kAnchorRow = 2, kAnchorCol = 3;

// Steps 23 and 25: the combo has scored; a moment of stillness, then the next part.
void PauseOnCombo(TutorialInGame& t, std::initializer_list<Vector2Int> cells) {
    // Two waits in a row: the callback given to Freeze starts the pause that leads to the next
    // step. Steps 24 and 26 begin with the matching Unfreeze.
    t.Freeze(t.timesaleStartDuration, [&t] { t.NextStepAfter(t.pauseTimeOnMatch); });
    HideBubble(t);
    // The list is used before returning and is not captured, since its backing array need not
    // outlive the call.
    Highlight(t, cells, false);
    t.StopHandAnim();
}

}  // namespace

namespace TutorialScript {

bool RunComboStep(TutorialInGame& t, int step) {
    switch (step) {
        case 21:
            // Step 22 teaches with slot 0 and step 24 with slot 1; no step here uses the third
            // piece.
            t.listValue = {IntGrid::FromRows({{1}, {2}}), IntGrid::FromRows({{3}, {1}, {2}}),
                           IntGrid::FromRows({{1, 2}, {1, 2}})};
            t.match->CreateGroup(t.listValue);
            t.NextStep();
            return true;
        case 22:
            t.SetPassCondition(C::PUT_ON_BOARD);
            // Locked until the innermost callback: tiles, bubble and hand each wait for the one
            // before, and the unlock comes last.
            t.Lock();
            TakePiece(t, 0, kAnchorRow, kAnchorCol);
            t.After(t.waitForNextStep, [&t] {
                // The piece brings a 1 to (2,3) and a 2 to (3,3). The 1 joins (2,2) and (3,2), the
                // 2 joins (3,4) and (4,4), so one drop completes two groups of three.
                PlaceTiles(t, {{2, 2, 1}, {3, 2, 1}, {3, 4, 2}, {4, 4, 2}});
                Lift(t, t.match->Board(), 1);
                Lift(t, t.match->Piece(0), 3);
                Lift(t, t.match->ComboBanner(), 4);
                Lift(t, t.match->ScorePanel(), 1);
                t.SetupCanvas(true, false);
                t.startHandPos = t.match->GroupPos(0, false);
                t.endHandPos = Middle(t, {{2, 3}, {3, 3}});
                // The count follows the number of tiles placed above; a lower one would bring the
                // bubble before the last tile has appeared.
                t.After(TilesShownAfter(t, 4), [&t] {
                    Bubble(t,
                           "You earn <color=#fc7121>doubled scores</color> from "
                           "<color=#fc7121>X2 combos</color>",
                           t.endHandPos, t.offsetLvl1Board, Pos::BOT);
                    Highlight(t, {{2, 3}, {3, 3}}, true);
                    t.After(t.delayEachAnim + t.contextScaleDur, [&t] {
                        t.PlayHandAnim(HandBehavior::Drag);
                        t.Unlock();
                    });
                });
            });
            return true;
        case 23:
            PauseOnCombo(t, {{2, 3}, {3, 3}});
            return true;
        case 24:
            t.Unfreeze();
            // The board, score panel and banner stay lifted from step 22; just the piece changes.
            Drop(t, t.match->Piece(0));
            TakePiece(t, 1, kAnchorRow, kAnchorCol);
            t.Lock();
            t.After(t.waitForNextStep, [&t] {
                // The four tiles of step 22 are laid again, with two 3s above them. The piece puts
                // 3, 1 and 2 at (2,3), (3,3) and (4,3), and each completes a group of three.
                PlaceTiles(t, {{1, 3, 3}, {1, 4, 3}, {2, 2, 1}, {3, 2, 1}, {3, 4, 2}, {4, 4, 2}});
                Lift(t, t.match->Piece(1), 3);
                t.startHandPos = t.match->GroupPos(1, false);
                t.endHandPos = Middle(t, {{2, 3}, {3, 3}, {4, 3}});
                t.After(TilesShownAfter(t, 6), [&t] {
                    Bubble(t,
                           "\u2026and <color=#fc7121>tripled scores</color> from "
                           "<color=#fc7121>X3 combos</color>",
                           t.endHandPos, t.offsetLvl12Board, Pos::BOT);
                    Highlight(t, {{2, 3}, {3, 3}, {4, 3}}, true);
                    t.After(t.delayEachAnim + t.contextScaleDur, [&t] {
                        t.PlayHandAnim(HandBehavior::Drag);
                        t.Unlock();
                    });
                });
            });
            return true;
        case 25:
            PauseOnCombo(t, {{2, 3}, {3, 3}, {4, 3}});
            return true;
        case 26:
            t.Unfreeze();
            Drop(t, t.match->Board());
            Drop(t, t.match->Piece(1));
            Drop(t, t.match->ComboBanner());
            HideBubble(t);
            t.SetPassCondition(C::BTN_TUT_CLICK);
            t.After(t.waitForNextStep, [&t] {
                // endHandPos still holds the middle of step 24's three cells, so the bubble opens
                // there, with no offset.
                Bubble(t,
                       "<color=#fc7121>Multiply your scores</color> more times by making "
                       "<color=#fc7121>higher combos</color>",
                       t.endHandPos, {}, Pos::NONE);
                t.SetupBtn(true);
            });
            return true;
        case 27:
            t.SetupCanvas(false, true);
            t.SetupBtn(false);
            HideBubble(t);
            Drop(t, t.match->ScorePanel());
            // Each segment's last step passes the number one below its own.
            t.SegmentOff(26);
            t.match->SaveMatch();
            return true;
        default:
            return false;
    }
}

}  // namespace TutorialScript
