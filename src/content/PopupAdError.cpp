/*
 * Builds the popup that tells the player an ad could not be shown. The tree is put together first,
 * with the parts the popup works with stored in its fields, and the root is switched on last, when
 * those fields are set.
 */
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/AdErrorPopup.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupTemplates {

// Why no video played: a crossed-out network or a video still on its way.
PopupBase* MakeAdError(RectTransform* parent) {
    auto* pu = NewPopup<AdErrorPopup>(parent, "AdErrorPopup", PUType::AD_ERROR, true);
    GameObject* root = pu->gameObject();
    Image* backdrop = Backdrop(root->transform());
    // Only the button is made here, without a listener; the popup receives it through
    // `btnCloseBG`.
    pu->btnCloseBG = backdrop->gameObject()->AddComponent<Button>();
    pu->btnCloseBG->transition = Selectable::Transition::None;

    RectTransform* c = Content(root->transform(), {760, 760}, {0, 40});
    pu->contentParent = c;
    Panel(c, {760, 680}, {0, -40});
    Ribbon(c, "ribbon_gold", "Oops!", {0, 300}, 720);
    pu->objIconNoNetwork = Picture(c, "popup_icon_nonet", {230, 210}, {0, 100})->gameObject();
    // Both icons share one position, so only one of them should be active at a time.
    pu->objIconNoAd = Picture(c, "popup_icon_noad", {230, 210}, {0, 100})->gameObject();
    // The text stays empty until the reason is known.
    pu->txtNoti = Label(c, "TxtNoti", "", 52, kInk, {680, 90}, {0, -80});
    TextButton(c, "BtnOK", "btn_green", "OK", {300, 140}, {0, -250}, [pu] { pu->ClosePopup(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
