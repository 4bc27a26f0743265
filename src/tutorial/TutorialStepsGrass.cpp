// Segment 3, level 5 (steps 17 to 20), inside an ordinary match: the grass, shown the
// first time it grows.
#include "engine/core/GameObject.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStepTools.h"

using namespace engine;

using namespace TutorialStepTools;
using Pos = TutorialInGame::Pos;
using C = NextStepCondition;

namespace {

// Where the latest grass effect is; the first grass cell once the effect is gone.
Vector3 GrassPoint(const TutorialInGame& t) {
    // Looked up on each call, as the effect may end between steps 18 and 19, which both ask for
    // the point.
    if (GameObject* fx = t.tmpGrassEffect.get()) return fx->transform()->position();
    for (const auto& cell : t.tmpPopupObjs)
        if (GameObject* go = cell.get()) return go->transform()->position();
    // Reached when neither the effect nor a stored cell still gives an object.
    return t.match->HolderComPos(0, 0);
}

void ShowGrass(TutorialInGame& t, const char* text) {
    t.SetupBtn(true);
    Bubble(t, text, GrassPoint(t), t.offsetLvl5Grass, Pos::TOP);
}

}  // namespace

namespace TutorialScript {

bool RunGrassStep(TutorialInGame& t, int step) {
    switch (step) {
        case 17:
            t.SetPassCondition(C::GRASS_GENERATE);
            return true;
        case 18: {
            // Stays on through step 19 and is turned off in step 20.
            t.SetDimCatchesTouches(true);
            GameObject* effect = nullptr;
            t.tmpPopupObjs.clear();
            for (GameObject* cell : t.match->GetTilesVacant(effect)) t.tmpPopupObjs.push_back(cell);
            // Filled through the reference parameter when the loop above made its one call.
            t.tmpGrassEffect = effect;
            t.SetPassCondition(C::BTN_TUT_CLICK);
            // The cells are collected before this callback lifts them, and they stay lifted
            // through step 19 until step 20 drops them.
            t.Freeze(t.grassStopTimeStartDur, [&t] {
                t.SetupCanvas(true, false);
                ShowGrass(t, "Grass <color=#fc7121>spreads</color> when you match");
                for (const auto& cell : t.tmpPopupObjs) Lift(t, cell.get(), 3);
            });
            return true;
        }
        case 19:
            t.Unfreeze();
            t.SetupBtn(false);
            HideBubble(t);
            // The button and bubble are hidden first and come back together after the delay.
            t.After(t.timeDelayGrassNextContext, [&t] {
                ShowGrass(t, "To limit the grass, try to match more tiles each time!");
            });
            return true;
        case 20:
            t.SetDimCatchesTouches(false);
            t.SetupBtn(false);
            HideBubble(t);
            t.SetupCanvas(false, true);
            // Dropped before the list is cleared, because the list is the record of which cells
            // were lifted.
            for (const auto& cell : t.tmpPopupObjs) Drop(t, cell.get());
            t.tmpPopupObjs.clear();
            t.SegmentOff(19);
            return true;
        default:
            return false;
    }
}

}  // namespace TutorialScript
