/*
 * Builds the shop popup: a wallet box with the coin amount, a column of pack rows read from the
 * shop data, and two links below. The column's node and spacing are set first, because the number
 * of rows that fit is worked out from the spacing. The rows are then collected in allPackView, the
 * layout is rebuilt once, and the root is activated last.
 */
#include "ads/shop/PackView.h"
#include "ads/shop/ShopButton.h"
#include "ads/shop/ShopManager.h"
#include "ads/shop/ShopPacks.h"
#include "content/MenuParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "content/ShopPackViews.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

using namespace PopupStyle;

namespace {
constexpr Vector2 kPack{800, 170};
// Height shared by the pack rows; together with the pack height and spacing it limits how many are
// built.
constexpr float kColumnHeight = 960;
}  // namespace

namespace PopupTemplates {

// The garden shop: the coins in hand, a column of rotate packs, and the policy and terms
// links at the foot.
PopupBase* MakeShop(RectTransform* parent) {
    auto* pu = NewPopup<ShopManager>(parent, "ShopManager", PUType::SHOP_MENU, true);
    GameObject* root = pu->gameObject();
    pu->btnCloseBG = MenuParts::ClosingBackdrop(root->transform(), kBackdropAlpha);

    RectTransform* c = Content(root->transform(), {900, 1560}, {0, 0});
    pu->contentParent = c;
    Panel(c, {900, 1460}, {0, -40});
    Ribbon(c, "ribbon_gold", "Garden Shop", {0, 700}, 800);
    CloseButton(c, {400, 610}, [pu] { pu->ClosePopup(); });

    Image* wallet = Box(c, {360, 100}, {0, 560});
    wallet->gameObject()->name = "Wallet";
    Picture(wallet->transform(), "coin_icon", {70, 70}, {-110, 0});
    // Attached to the wallet box itself; the "0" is only the starting text of the label handed to
    // it.
    auto* coins = wallet->gameObject()->AddComponent<ShopButton>();
    coins->txtCoinAmount =
        Label(wallet->transform(), "TxtCoins", "0", 56, kGoldInk, {200, 80}, {40, 2});

    pu->rect = Node(c, "Packs", {kPack.x, kColumnHeight}, {0, -10});
    pu->packSpacing = 22;
    const ShopPacks packs = ShopPacks::Load();
    // 960 / (170 + 22) gives 5. The cast drops any fraction, so a partly fitting row is not
    // counted.
    const size_t room = static_cast<size_t>(kColumnHeight / (kPack.y + pu->packSpacing));
    // Packs are taken in file order and those past the room are left out.
    for (size_t i = 0; i < packs.shop.size() && i < room; ++i)
        pu->allPackView.push_back(ShopPackViews::Row(pu->rect, packs.shop[i], kPack, {}));
    // Runs after the loop, once the column, the spacing and the list of views are all in place.
    pu->RebuildLayout();

    MenuParts::LinkButton(c, "BtnPolicy", "Privacy Policy", {300, 64}, {-190, -640},
                          [pu] { pu->Policy(); });
    MenuParts::LinkButton(c, "BtnTerms", "Terms of Use", {300, 64}, {190, -640},
                          [pu] { pu->TermofUse(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
