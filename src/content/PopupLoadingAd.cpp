#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/PopupBase.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupTemplates {

// The cover while a full-screen ad loads: a dim that takes every touch and a turning
// ring of leaves. The back key cannot lift it.
PopupBase* MakeLoadingAd(RectTransform* parent) {
    auto* pu = NewPopup<PopupBase>(parent, "LoadingAd", PUType::LOADING_AD, false);
    GameObject* root = pu->gameObject();
    Backdrop(root->transform(), 0.5f);
    Image* ring = Picture(root->transform(), "popup_spinner", {160, 160}, {0, 0});
    PopupParts::Spin(ring->gameObject(), 1.2f);
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
