#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/NotiToast.h"
#include "ui/TextShadow.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupTemplates {

// A message over the lower board; play goes on under it, and the back key passes it by.
PopupBase* MakeNotiToast(RectTransform* parent) {
    auto* pu = NewPopup<NotiToast>(parent, "NotiToast", PUType::NOTI_TOAST, false);
    GameObject* root = pu->gameObject();
    // A soft dark backing keeps the message readable over light tiles.
    Image* backing = Picture(root->transform(), "popup_glow", {820, 190}, {0, -120});
    backing->gameObject()->name = "Backing";
    backing->SetColor({0.2f, 0.12f, 0.05f, 1});
    pu->txtNotiInfo = ShadowLabel(root->transform(), "TxtNoti", "", 60, {960, 120}, {0, -120});
    auto* follow = backing->gameObject()->AddComponent<TextShadow>();
    follow->source = pu->txtNotiInfo;
    follow->offset = {0, 0};
    follow->alpha = 0.6f;
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
