/*
 * Lays out the popup from the header ribbon down to the replay button and wires each button to a
 * method of the popup component. Labels whose text depends on the match are created empty and kept
 * in fields, as is the video button, so the component can fill or change them later.
 */
#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/FailedLevelPU.h"

using namespace engine;

using namespace PopupStyle;
using namespace PopupParts;

namespace PopupTemplates {

// The failed-level popup: goal and score, a coin revive with its price, a video revive
// and a replay.
PopupBase* MakeFailedLevel(RectTransform* parent) {
    auto* pu = NewPopup<FailedLevelPU>(parent, "FailedLevelPU", PUType::FAILED_LVL,
                                       false);  // closing without a choice would leave a full board
    GameObject* root = pu->gameObject();
    pu->revivePrice = 100;
    pu->addInPrice = 50;
    Backdrop(root->transform());

    RectTransform* c = Content(root->transform(), {880, 1060}, {0, 40});
    pu->contentParent = c;
    Panel(c, {880, 960}, {0, -50});
    pu->txtLvl = Ribbon(c, "ribbon_red", "", {0, 420}, 860);

    pu->txtGoal = ValueBox(c, "TxtGoal", "Goal", {-190, 180});
    pu->txtScore = ValueBox(c, "TxtScore", "Score", {190, 180});
    Label(c, "Prompt", "Free a patch of the garden?", 46, kInk, {780, 70}, {0, 20});

    // The two revive buttons are 350 wide and centred at -195 and 195, so their inner edges stand
    // at -20 and 20, a gap of 40.
    Button* coin = PillButton(c, "BtnReviveCoin", "btn_green", {350, 150}, {-195, -120},
                              [pu] { pu->UseCoinToRevive(); });
    ShadowLabel(coin->transform(), "Caption", "Revive", 50, {300, 60}, {0, 30});
    Picture(coin->transform(), "coin_icon", {54, 54}, {-52, -28});
    // Created empty: setting revivePrice above writes nothing here, so the text has to be set
    // through txtPrice.
    pu->txtPrice = ShadowLabel(coin->transform(), "TxtPrice", "", 50, {160, 60}, {30, -26});

    pu->btnAdRevive = VideoButton(c, "BtnReviveVideo", "Revive", {350, 150}, {195, -120},
                                  [pu] { pu->WatchAdToRevive(); });

    TextButton(c, "BtnReplay", "btn_orange", "Replay", {440, 140}, {0, -340},
               [pu] { pu->Restart(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
