// Segment 2, level 4 (steps 10 to 16): turning a piece until it fits, and the rotates a
// player has to spend.
#include "engine/core/Debug.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStepTools.h"

using namespace engine;

using namespace TutorialStepTools;
using Pos = TutorialInGame::Pos;
using C = NextStepCondition;

namespace {

constexpr int kSlot = 1;  // the column [2 / 2 / 1] that is turned into [1 / 2 / 2]

// Takes the same point and offset as step 11's bubble and does not animate, so the text changes in
// place.
void RotateBubble(TutorialInGame& t, const char* text) {
    Bubble(t, text, t.match->GroupPos(kSlot, true), t.offsetLvl4Rotate, Pos::BOT, false);
}

// The numbers come from the settings in force, so the text never promises other figures
// than the game grants (30 and 5 by default).
std::string RotatesText(const TutorialMatch& m) {
    // The opening figure is the same setting that step 16 reads again for the grant.
    return StrCat("You have ", m.FreeRotateOpenGame(), " rotates to begin and then ",
                  m.FreeRotatePerMatch(), " free rotates per match, use them wisely!");
}

}  // namespace

namespace TutorialScript {

bool RunRotateStep(TutorialInGame& t, int step) {
    switch (step) {
        case 10:
            // Slot 1 holds the piece that is taught; these steps do not use the other two.
            t.listValue = {IntGrid::FromRows({{2, 0}, {0, 1}}), IntGrid::FromRows({{2}, {2}, {1}}),
                           IntGrid::FromRows({{4, 0}, {0, 3}})};
            t.match->CreateGroup(t.listValue);
            t.NextStep();
            return true;
        case 11:
            // Step 12 sets no condition of its own and relies on this one; step 13 replaces it.
            t.SetPassCondition(C::ROTATE);
            t.Lock();
            // The anchor is meant for the turned piece, and step 14 keeps it for the drop.
            TakePiece(t, kSlot, 2, 3);
            t.WaitingForNextStep(t.waitForNextStep, [&t] {
                // Once turned, the piece puts 1, 2 and 2 at (2,3), (3,3) and (4,3). The 1 joins
                // the two 1s in row 1, and the 2s join (5,3) and (4,4), giving a group of three
                // and one of four. Unturned, it would complete neither.
                PlaceTiles(t, {{1, 3, 1}, {1, 4, 1}, {5, 3, 2}, {4, 4, 2}});
                Lift(t, t.match->Board(), 2);
                Lift(t, t.match->Piece(kSlot), 3);
                Lift(t, t.match->RotateButton(kSlot), 3);
                t.SetupCanvas(true, false);
                t.startHandPos = t.match->GroupPos(kSlot, true);
                // Also serves step 14, which reads endHandPos without setting it again.
                t.endHandPos = Middle(t, {{2, 3}, {3, 3}, {4, 3}});
                t.After(TilesShownAfter(t, 4), [&t] {
                    Bubble(t, "Tap to <color=#fc7121>rotate the block</color>",
                           t.match->GroupPos(kSlot, true), t.offsetLvl4Rotate, Pos::BOT);
                    t.After(t.delayEachAnim + t.contextScaleDur, [&t] {
                        t.PlayHandAnim(HandBehavior::Click);
                        t.Unlock();
                    });
                });
            });
            return true;
        case 12:
            // The tapping hand and the lifted button of step 11 are left as they are.
            RotateBubble(t, "<color=#fc7121>Keep rotating</color> to get the block you want");
            return true;
        case 13:
            // Locked before the button is put back, so the piece keeps the turn it has just
            // reached.
            t.Lock();
            RotateBubble(t, "You've got the perfect block");
            Drop(t, t.match->RotateButton(kSlot));
            t.StopHandAnim();
            // No player action ends this step; the timer below does.
            t.SetPassCondition(C::NONE);
            t.NextStepAfter(t.btnDelayActive);
            return true;
        case 14:
            HideBubble(t, false);
            t.Lock();
            t.SetPassCondition(C::PUT_ON_BOARD);
            t.After(t.delayEachAnim, [&t] {
                // The hand now starts from the piece's drag position instead of the rotate
                // position used in step 11.
                t.startHandPos = t.match->GroupPos(kSlot, false);
                Bubble(t, "Drag here to score", t.endHandPos, t.offsetLvl4Board, Pos::BOT);
                Highlight(t, {{2, 3}, {3, 3}, {4, 3}}, true);
                t.After(t.delayEachAnim, [&t] {
                    t.PlayHandAnim(HandBehavior::Drag);
                    t.Unlock();
                });
            });
            return true;
        case 15:
            Highlight(t, {{2, 3}, {3, 3}, {4, 3}}, false);
            t.StopHandAnim();
            Drop(t, t.match->Board());
            Drop(t, t.match->Piece(kSlot));
            t.SetupCanvas(false, false);
            t.SetPassCondition(C::BTN_TUT_CLICK);
            t.After(t.waitForNextStep, [&t] {
                t.SetupCanvas(true, false);
                t.SetupBtn(true);
                // Step 13 put the button back, so it is lifted a second time for the text about
                // rotates; step 16 drops it again.
                Lift(t, t.match->RotateButton(kSlot), 3);
                t.startHandPos = t.match->GroupPos(kSlot, true);
                Bubble(t, RotatesText(*t.match), t.startHandPos, t.offsetLvl4RotateAdd, Pos::BOT);
            });
            return true;
        case 16:
            Drop(t, t.match->RotateButton(kSlot));
            t.SetupBtn(false);
            t.SetupCanvas(false, true);
            HideBubble(t);
            // Four pairs of equal neighbours, each one tile short of the groups of three used in
            // the lessons. They share a delay of one unit, and nothing here waits for them to
            // appear.
            PlaceTilesTogether(t,
                               {{4, 1, 1},
                                {5, 1, 1},
                                {6, 2, 2},
                                {6, 3, 2},
                                {1, 4, 3},
                                {1, 5, 3},
                                {2, 6, 4},
                                {3, 6, 4}},
                               t.createTileDelayPerUnit);
            t.match->SaveMatch();
            t.SegmentOff(15);
            t.match->GrantRotates(t.match->FreeRotateOpenGame());
            return true;
        default:
            return false;
    }
}

}  // namespace TutorialScript
