#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "ui/NotiToast.h"

using namespace PopupStyle;

namespace PopupTemplates {

// A message over the lower board; play goes on under it, and the back key passes it by.
PopupBase* MakeNotiToast(RectTransform* parent) {
    auto* pu = NewPopup<NotiToast>(parent, "NotiToast", PUType::NOTI_TOAST, false);
    GameObject* root = pu->gameObject();
    pu->txtNotiInfo = ShadowLabel(root->transform(), "TxtNoti", "", 60, {960, 120}, {0, -120});
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
