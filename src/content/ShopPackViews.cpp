/*
 * Builds the purchase views for rotate packs in two layouts, a wide row and a compact card. Both
 * follow the same path: a box is made, AddPack puts the matching component on it and copies the
 * authored data, then the amount and the buy button are laid out inside. The button needs the
 * component first, because it calls back into it and stores its own widgets in its fields.
 */
#include "content/ShopPackViews.h"

#include "ads/shop/RotateCoinPack.h"
#include "ads/shop/RotatedRewardVideo.h"
#include "content/MenuParts.h"
#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

using namespace PopupStyle;

namespace {

// The pack component with its authored numbers; the caller lays out the rest.
PackView* AddPack(GameObject* go, const ShopPackData& data, OutOfRotatePU* offer) {
    // A video pack has no price and no link to the offer, so data.price and offer are ignored on
    // this path.
    if (data.kind == ShopPackData::Kind::Video) {
        auto* pack = go->AddComponent<RotatedRewardVideo>();
        pack->rotateRewarded = data.rotates;
        pack->playAnimAfterWatchAd = data.playAnimAfterWatchAd;
        pack->source = data.source;
        return pack;
    }
    auto* pack = go->AddComponent<RotateCoinPack>();
    pack->itemPrice = data.price;
    pack->rotateRewarded = data.rotates;
    pack->playAnimAfterWatchAd = data.playAnimAfterWatchAd;
    pack->source = data.source;
    pack->outOfRotatePU = offer;
    return pack;
}

// The buy button: coins and the price, or the video mark and "Free".
void BuyButton(PackView* pack, RectTransform* parent, const ShopPackData& data, Vector2 size,
               Vector2 pos) {
    // The raw pointer is sound because the button is a child of the object that carries the pack.
    auto buy = [pack] { pack->OnClickBuy(); };
    // Video packs leave here, so their txtPrice and loadingWaitingPrice are not set by this
    // function.
    if (data.kind == ShopPackData::Kind::Video) {
        pack->btnBuy = PopupParts::VideoButton(parent, "BtnBuy", "Free", size, pos, buy);
        return;
    }
    // Everything inside scales with the button's height. At 110 high the coin is 55 wide with its
    // centre 55 from the left edge, and the price is shifted 24.2 right to make room for it.
    pack->btnBuy = PillButton(parent, "BtnBuy", "btn_green", size, pos, buy);
    RectTransform* b = pack->btnBuy->transform();
    Picture(b, "coin_icon", {size.y * 0.5f, size.y * 0.5f}, {-size.x / 2 + size.y * 0.5f, 6});
    pack->txtPrice = ShadowLabel(b, "TxtPrice", std::to_string(data.price), size.y * 0.42f,
                                 {size.x - size.y * 0.9f, size.y * 0.6f}, {size.y * 0.22f, 6});
    // The spinner shares the centre of the price label.
    GameObject* spinner =
        Picture(b, "popup_spinner", {size.y * 0.45f, size.y * 0.45f}, {size.y * 0.22f, 6})
            ->gameObject();
    spinner->name = "LoadingPrice";
    pack->loadingWaitingPrice = spinner;
}

}  // namespace

namespace ShopPackViews {

PackView* Row(RectTransform* parent, const ShopPackData& data, Vector2 size, Vector2 pos) {
    Image* box = Box(parent, size, pos);
    GameObject* go = box->gameObject();
    go->name = "Pack " + (data.source.empty() ? data.title : data.source);
    PackView* pack = AddPack(go, data, nullptr);
    RectTransform* r = go->transform();
    MenuParts::RotateAmount(r, data.rotates, {-size.x / 2 + 110, 20}, 84);
    Label(r, "TxtTitle", data.title, 40, kInkSoft, {360, 56}, {-size.x / 2 + 210, -48},
          TextAnchor::MiddleLeft);
    // The button keeps 30 units from the right edge and 25 above and below, so the row must be
    // taller than 50.
    BuyButton(pack, r, data, {300, size.y - 50}, {size.x / 2 - 180, 0});
    return pack;
}

PackView* Card(RectTransform* parent, const ShopPackData& data, Vector2 size, Vector2 pos,
               OutOfRotatePU* offer) {
    Image* box = Box(parent, size, pos);
    GameObject* go = box->gameObject();
    go->name = "Pack " + (data.source.empty() ? data.title : data.source);
    PackView* pack = AddPack(go, data, offer);
    RectTransform* r = go->transform();
    MenuParts::RotateAmount(r, data.rotates, {-10, size.y / 2 - 62}, 72);
    // The button leaves 12 units at each side, and its lower edge stands 17 above the card's
    // bottom.
    BuyButton(pack, r, data, {size.x - 24, 110}, {0, -size.y / 2 + 72});
    return pack;
}

}  // namespace ShopPackViews
