#include "ads/shop/OutOfRotatePU.h"
#include "ads/shop/ShopPacks.h"
#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "content/ShopPackViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

using namespace PopupStyle;

namespace {
constexpr Vector2 kBox{640, 420};
constexpr float kLift = 70;  // from the button's centre to the box's foot
constexpr Vector2 kCard{300, 240};
}  // namespace

namespace PopupTemplates {

// The offer over a rotate button that has no rotate left: a small box above the button,
// its arrow pointing down at it, two packs and the way to the shop. A tap elsewhere
// closes it.
PopupBase* MakeOutOfRotate(RectTransform* parent) {
    auto* pu = NewPopup<OutOfRotatePU>(parent, "OutOfRotatePU", PUType::OUT_OF_ROTATE, true);
    GameObject* root = pu->gameObject();
    pu->durationAnim = 0.25f;
    pu->btnCloseBG = MenuParts::ClosingBackdrop(root->transform(), 0.25f);

    // The pivot sits below the box's foot, where the button is; the box fills the
    // content's rectangle, so a new pivot moves the box and not the arrow.
    RectTransform* c = Node(root->transform(), "Content", kBox, {});
    c->SetPivot({0.5f, -kLift / kBox.y});
    pu->contentParent = c;
    Image* panel = Box(c, kBox, {});
    panel->gameObject()->name = "Panel";
    panel->transform()->StretchToParent();
    pu->imgArrow = Picture(c, "popup_arrow", {80, 50}, {});
    pu->imgArrow->transform()->SetLocalPosition({0, kLift - 4, 0});

    RectTransform* b = panel->transform();
    Label(b, "TxtTitle", "Out of rotates!", 50, kInk, {600, 70}, {0, kBox.y / 2 - 48});
    const ShopPacks packs = ShopPacks::Load();
    for (size_t i = 0; i < packs.outOfRotate.size() && i < 2; ++i) {
        const float x = (i == 0 ? -1 : 1) * (kCard.x / 2 + 10);
        ShopPackViews::Card(b, packs.outOfRotate[i], kCard, {x, 10}, pu);
    }
    MenuParts::LinkButton(b, "BtnShop", "More in the shop", {360, 56}, {0, -kBox.y / 2 + 40},
                          [pu] { pu->ShowShop(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
