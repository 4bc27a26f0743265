#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/OutOfSpacePU.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupTemplates {

// The end-of-match banner: big lettering rising through a soft band across the board.
// Touches are held back while it plays; it closes by itself.
PopupBase* MakeOutOfSpace(RectTransform* parent) {
    auto* pu = NewPopup<OutOfSpacePU>(parent, "OutOfSpacePU", PUType::OUT_OF_SPACE, false);
    GameObject* root = pu->gameObject();
    Backdrop(root->transform(), 0)->gameObject()->name = "TouchGuard";

    RectTransform* group = Node(root->transform(), "TextGroup", {1080, 420}, {0, 80});
    pu->objText = group->gameObject()->AddComponent<CanvasGroup>();
    pu->objText->SetBlocksRaycasts(false);
    Image* band = Picture(group, "popup_glow", {1400, 420}, {0, 60});
    band->SetColor({0.22f, 0.13f, 0.05f, 0.55f});
    Image* glow = Picture(group, "popup_glow", {760, 300}, {0, 60});
    glow->SetColor({1, 0.93f, 0.6f, 0.3f});
    pu->txtNotiInfo = ShadowLabel(group, "TxtBanner", "", 120, {1040, 200}, {0, -20});
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
