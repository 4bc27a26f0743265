// Segment 1, level 1 (steps 1 to 9): drop a piece where it matches, bigger matches score
// more, the score, the goal.
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStepTools.h"

using namespace engine;

using namespace TutorialStepTools;
using Pos = TutorialInGame::Pos;
using C = NextStepCondition;

namespace {

// The delayed part of PointAtScore: it ends the lock set there and leaves the canvas and panel up
// for the step after.
void ShowScore(TutorialInGame& t, const char* text) {
    t.Unlock();
    Lift(t, t.match->ScorePanel(), 1);
    t.SetupCanvas(true, false);
    t.SetupBtn(true);
    Bubble(t, text, t.match->ScoreTextPos(), t.offsetLvl1Score, Pos::TOP);
}

// Steps 3 and 6: the drop has scored; time stands still for a moment before the score
// is pointed out.
void PauseOnScore(TutorialInGame& t, std::initializer_list<Vector2Int> cells, int logged) {
    // The pause before the next step starts inside the callback, not now; steps 4 and 7 then
    // unfreeze.
    t.Freeze(t.timesaleStartDuration, [&t] { t.NextStepAfter(t.pauseTimeOnMatch); });
    Highlight(t, cells, false);
    t.StopHandAnim();
    t.SetPassCondition(C::BTN_TUT_CLICK);
    t.match->LogTutorial(logged);
}

// Steps 4 and 7: back to the match under the dimming, then the score panel lifted.
void PointAtScore(TutorialInGame& t, int pieceSlot, const char* text, int logged) {
    t.Unfreeze();
    // Step 2 or 5 lifted the board and this piece; they go back before the score panel is lifted
    // in their place.
    Drop(t, t.match->Board());
    Drop(t, t.match->Piece(pieceSlot));
    t.SetupCanvas(false, false);
    HideBubble(t);
    t.Lock();
    t.SetPassCondition(C::BTN_TUT_CLICK);
    t.match->LogTutorial(logged);
    // text is captured as a bare pointer and read after the delay, so callers must pass something
    // that outlives the wait, such as a string literal.
    t.WaitingForNextStep(t.waitForNextStep, [&t, text] { ShowScore(t, text); });
}

}  // namespace

namespace TutorialScript {

bool RunPlacingStep(TutorialInGame& t, int step) {
    switch (step) {
        case 1:
            // A 0 is a hole in the piece: the second one covers four cells, not six. No step here
            // uses the third.
            t.listValue = {IntGrid::FromRows({{1, 2}}), IntGrid::FromRows({{1, 0, 0}, {1, 1, 3}}),
                           IntGrid::FromRows({{0, 3}, {2, 3}})};
            t.match->CreateGroup(t.listValue);
            t.NextStep();
            return true;
        case 2:
            t.SetPassCondition(C::PUT_ON_BOARD);
            t.Lock();
            // The anchor is where the top-left corner of the piece's grid goes, so {1, 2} covers
            // (3,2) and (3,3).
            TakePiece(t, 0, 3, 2);
            // Steps 2 to 8 log one less than their own number, and step 9 logs 0.
            t.match->LogTutorial(1);
            t.WaitingForNextStep(t.waitForNextStep, [&t] {
                // The piece's 2 lands at (3,3) between these and completes a column of three. Its
                // 1 at (3,2) has no match and is wanted again in step 5.
                PlaceTiles(t, {{2, 3, 2}, {4, 3, 2}});
                Lift(t, t.match->Board(), 2);
                Lift(t, t.match->Piece(0), 3);
                t.SetupCanvas(true, false);
                t.startHandPos = t.match->GroupPos(0, false);
                t.endHandPos = Middle(t, {{3, 2}, {3, 3}});
                t.After(TilesShownAfter(t, 2), [&t] {
                    Bubble(t, "Match <color=#fc7121>same-color</color> tiles to score",
                           t.endHandPos, t.offsetLvl1Board, Pos::BOT);
                    Highlight(t, {{3, 2}, {3, 3}}, true);
                    t.After(t.delayEachAnim + t.contextScaleDur, [&t] {
                        t.PlayHandAnim(HandBehavior::Drag);
                        t.Unlock();
                    });
                });
            });
            return true;
        case 3:
            PauseOnScore(t, {{3, 2}, {3, 3}}, 2);
            return true;
        case 4:
            PointAtScore(t, 0, "Your score", 3);
            return true;
        case 5:
            // The canvas is left on from ShowScore; the panel gives way to the board and the next
            // piece.
            Drop(t, t.match->ScorePanel());
            t.SetupBtn(false);
            HideBubble(t, false);
            t.SetPassCondition(C::PUT_ON_BOARD);
            // No new tiles are laid: the piece's 1s at (3,1), (4,1) and (4,2) join the 1 left at
            // (3,2), a match of four against the three of step 2.
            TakePiece(t, 1, 3, 1);
            t.startHandPos = t.match->GroupPos(1, false);
            t.endHandPos = Middle(t, {{3, 1}, {4, 1}, {4, 2}, {4, 3}});
            t.Lock();
            t.match->LogTutorial(4);
            t.After(t.delayEachAnim, [&t] {
                Lift(t, t.match->Board(), 2);
                Lift(t, t.match->Piece(1), 3);
                Bubble(t, "Match <color=#fc7121>more tiles at once</color> for more score",
                       t.endHandPos, t.offsetLvl1Board, Pos::BOT);
                // Cell (4,3) was given a 2 in step 2; turning the highlight on empties it if
                // anything is there, so the piece's 3 fits.
                Highlight(t, {{3, 1}, {4, 1}, {4, 2}, {4, 3}}, true);
                t.After(t.delayEachAnim + t.contextScaleDur, [&t] {
                    t.PlayHandAnim(HandBehavior::Drag);
                    t.Unlock();
                });
            });
            return true;
        case 6:
            PauseOnScore(t, {{3, 1}, {4, 1}, {4, 2}, {4, 3}}, 5);
            return true;
        case 7:
            PointAtScore(t, 1, "Your new score", 6);
            return true;
        case 8:
            t.SetupBtn(false);
            // Hidden without animation, since the next bubble follows after one delayEachAnim.
            HideBubble(t, false);
            t.Lock();
            t.SetPassCondition(C::BTN_TUT_CLICK);
            t.match->LogTutorial(7);
            t.WaitingForNextStep(t.delayEachAnim, [&t] {
                t.Unlock();
                t.SetupBtn(true);
                Bubble(t, "Achieve this <color=#fc7121>goal</color> to win", t.match->GoalPos(),
                       t.offsetLvl1Score, Pos::TOP);
            });
            return true;
        case 9:
            // Lifted since step 7 and kept up through step 8's goal bubble.
            Drop(t, t.match->ScorePanel());
            // The second argument is true just here and in the other segments' last steps.
            t.SetupCanvas(false, true);
            t.SetupBtn(false);
            HideBubble(t);
            t.SegmentOff(8);
            t.match->SaveMatch();
            t.match->LogTutorial(0);
            return true;
        default:
            return false;
    }
}

}  // namespace TutorialScript
