/*
 * Reads the live tutorial controller into a JSON section each time the builder runs, and registers
 * that builder with the state dump.
 */
#include "tutorial/TutorialStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/io/StateDump.h"
#include "tutorial/TutorialInGame.h"

using namespace engine;

using nlohmann::json;

namespace {

json Section() {
    // Checked before instance is dereferenced below; the nullptr becomes a JSON null.
    if (!TutorialInGame::IsAlive()) return nullptr;
    const TutorialInGame& t = *TutorialInGame::instance;
    json j = {
        {"isShowTutorial", t.IsShowTutorial()},
        {"isCustomMatch", t.IsCustomMatch()},
        {"curStep", t.curStep},
        {"curPassCondition", ToString(t.curPassCondition)},
        {"rowAccept", t.RowAccept()},
        {"colAccept", t.ColAccept()},
        {"groupTileCanDrag", t.groupTileCanDrag},
        {"isNotDragTut", t.IsNotDragTut()},
        {"isTimeFrozen", t.IsTimeFrozen()},
        {"locked", t.IsLocked()},
        {"lifted", t.LiftedCount()},
        {"button", {{"shown", t.IsButtonShown()}, {"interactable", t.IsButtonInteractable()}}},
        {"hand",
         {{"shown", t.IsHandShown()},
          {"behavior", t.CurrentHand() == HandBehavior::Drag ? "Drag" : "Click"}}}};
    // Both branches are wrapped in json because a conditional needs one common type.
    j["bubble"] = t.IsBubbleShown() ? json(t.BubbleText()) : json(nullptr);
    return j;
}

}  // namespace

namespace TutorialStateDump {

void Register() {
    // Later calls return early, so the section is added once.
    static bool done = false;
    if (done) return;
    done = true;
    StateDump::AddSection("tutorial", Section);
}

}  // namespace TutorialStateDump
