/*
 * Builds the settings popup: a box of three switches on top, four action rows below it and the
 * version label at the foot. The controls only forward to methods of the popup component. For the
 * switches, the component also gets the on and off objects, so that it can show the current state.
 */
#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/PausePopup.h"

using namespace engine;

using namespace PopupStyle;
using namespace MenuParts;

namespace PopupTemplates {

// The settings: sound, vibration and hint switches, a restart of the level, the guide, the
// rating request, the sibling game, and the version line at the foot.
PopupBase* MakePause(RectTransform* parent) {
    auto* pu = NewPopup<PausePopup>(parent, "PausePopup", PUType::PAUSE_MENU, true);
    GameObject* root = pu->gameObject();
    pu->btnCloseBG = ClosingBackdrop(root->transform(), kBackdropAlpha);

    RectTransform* c = Content(root->transform(), {880, 1340}, {0, 20});
    pu->contentParent = c;
    Panel(c, {880, 1240}, {0, -50});
    Ribbon(c, "ribbon_green", "Settings", {0, 600}, 760);
    CloseButton(c, {390, 510}, [pu] { pu->ClosePopup(); });

    Image* switches = Box(c, {760, 420}, {0, 300});
    switches->gameObject()->name = "Switches";
    // The switch rows are children of the box, so their positions count from its centre: 130, 0
    // and -130.
    RectTransform* s = switches->transform();
    Label(s, "LblSound", "Sound", 56, kInk, {360, 100}, {-170, 130}, TextAnchor::MiddleLeft);
    Switch sound = SwitchPill(s, "BtnSound", "icon_sound_on", "icon_sound_off", {220, 130},
                              [pu] { pu->OnClickSfx(); });
    // One object for each state; this code does not choose between them, so the component has to
    // show the one that matches the setting.
    pu->objSoundOn = sound.on;
    pu->objSoundOff = sound.off;
    Label(s, "LblVibrate", "Vibration", 56, kInk, {360, 100}, {-170, 0}, TextAnchor::MiddleLeft);
    Switch vibrate = SwitchPill(s, "BtnVibrate", "icon_vibrate_on", "icon_vibrate_off", {220, 0},
                                [pu] { pu->OnClickVibrate(); });
    pu->objVibrateOn = vibrate.on;
    pu->objVibrateOff = vibrate.off;
    Label(s, "LblHint", "Hints", 56, kInk, {360, 100}, {-170, -130}, TextAnchor::MiddleLeft);
    Switch hint = SwitchPill(s, "BtnHint", "icon_hint_on", "icon_hint_off", {220, -130},
                             [pu] { pu->OnClickHint(); });
    pu->objHintOn = hint.on;
    pu->objHintOff = hint.off;

    // Rows are 130 tall and 150 apart, which leaves gaps of 20. The first reaches up to 85, just
    // under the switch box, whose foot is at 300 - 210 = 90.
    const Vector2 row{680, 130};
    EntryRow(c, "BtnRestart", "icon_restart", "Restart Level", row, {0, 20},
             [pu] { pu->OnClickReset(); });
    EntryRow(c, "BtnGuide", "icon_book", "How to Play", row, {0, -130},
             [pu] { pu->OnClickGuide(); });
    EntryRow(c, "BtnRate", "icon_heart_star", "Rate Flitterdell", row, {0, -280},
             [pu] { pu->ShowRatingPopup(); });
    EntryRow(c, "BtnSibling", "icon_sibling", "Try Mossbloom", row, {0, -430},
             [pu] { pu->Pavilo(); });
    // Created empty and filled through txtVersion. The last row ends at -495 and this label starts
    // at -560, so a further row would not fit between them.
    pu->txtVersion = Label(c, "TxtVersion", "", 38, kInkSoft, {600, 60}, {0, -590});
    // Activated last, so code that runs on activation finds the fields above already set.
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
