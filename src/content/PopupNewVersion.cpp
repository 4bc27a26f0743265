#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/NewVersionPU.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupTemplates {

// A newer build in the store: a sprout reaching up, the message and the way there. The
// backdrop does not close it; in its gentle form a "Later" link does.
PopupBase* MakeNewVersion(RectTransform* parent) {
    auto* pu = NewPopup<NewVersionPU>(parent, "NewVersionPU", PUType::NEW_VERSION, false);
    GameObject* root = pu->gameObject();
    Backdrop(root->transform(), 0.75f);

    RectTransform* c = Content(root->transform(), {820, 980}, {0, 30});
    pu->contentParent = c;
    Panel(c, {820, 880}, {0, -50});
    pu->txtTitleNewVersion = Ribbon(c, "ribbon_gold", NewVersionPU::kTitle, {0, 390}, 780);
    Picture(c, "update_sprout", {300, 300}, {0, 170});
    pu->txtContent = Label(c, "TxtContent", NewVersionPU::kContent, 48, kInk, {700, 170}, {0, -60});
    TextButton(c, "BtnUpdate", "btn_green", "Update", {420, 140}, {0, -230},
               [pu] { pu->NewVersion(); });
    MenuParts::LinkButton(c, "BtnStorePage", "Open the store page", {440, 64}, {0, -350},
                          [pu] { pu->LinkGame(); });
    pu->btnLater = MenuParts::LinkButton(c, "BtnLater", "Later", {220, 64}, {0, -420},
                                         [pu] { pu->ClosePopup(); });
    pu->btnLater->gameObject()->SetActive(false);  // the forced form has no way past
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
