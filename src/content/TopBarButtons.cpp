/*
 * Adds the tappable controls to an existing top bar. Pause and coins are created from scratch and
 * placed by the bar's width, while the rank icons already exist and are only turned into buttons.
 * MakeButton gives them the same press effect and returns the button, so each caller can attach
 * its own action.
 */
#include "content/TopBarButtons.h"

#include "ads/shop/ShopButton.h"
#include "content/LoopPartsStyle.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/EffectClickButton.h"
#include "ui/PauseButton.h"
#include "ui/PopupManager.h"

using namespace engine;

using namespace LoopPartsStyle;

namespace {

constexpr float kPauseSize = 112;
constexpr Vector2 kCoinSize{236, 84};
constexpr float kEndGap = 22;  // from the bar's ends

Button* MakeButton(GameObject* go, Image* face) {
    auto* btn = go->AddComponent<Button>();
    btn->SetTargetGraphic(face);
    btn->pressScale = EffectClickButton::kPressScale;
    EffectClickButton::On(btn);
    return btn;
}

void PauseAt(RectTransform* bar) {
    // sizeDelta has to hold the bar's real width. For a bar of 1080 this gives -540 + 22 + 56 =
    // -462, which puts the button's left edge 22 from the end.
    const float x = -bar->sizeDelta().x / 2 + kEndGap + kPauseSize / 2;
    Image* face = Picture(bar, "BtnPause", "btn_round_green", {kPauseSize, kPauseSize}, {x, 4});
    face->SetRaycastTarget(true);
    Picture(face->transform(), "Icon", "icon_pause", {60, 60}, {0, 4});
    auto* pause = face->gameObject()->AddComponent<PauseButton>();
    MakeButton(face->gameObject(), face)->onClick.AddListener([pause] { pause->OnClickPause(); });
}

void CoinsAt(RectTransform* bar) {
    const float x = bar->sizeDelta().x / 2 - kEndGap - kCoinSize.x / 2;
    GameObject* go = Child(bar, "BtnCoins", kCoinSize, {x, 2});
    // Kept off until txtCoinAmount is set, so ShopButton does not wake without its label.
    go->SetActive(false);
    auto* face = go->AddComponent<Image>();
    face->SetSprite(Sprites::Get("rotate_counter_bg", kCoinSize));
    Picture(go->transform(), "Icon", "coin_icon", {70, 70}, {-kCoinSize.x / 2 + 42, 2});
    auto* shop = go->AddComponent<ShopButton>();
    shop->txtCoinAmount = Label(go->transform(), "TxtCoins", 48, kInk, {150, 64}, {30, 2});
    shop->txtCoinAmount->SetText("0");
    MakeButton(go, face)->onClick.AddListener([shop] { shop->OpenShop(); });
    go->SetActive(true);
}

void RankIconOpensRanks(RectTransform* icon) {
    // A missing icon is skipped, and the rest of the bar is still built.
    if (!icon) return;
    auto* img = icon->gameObject()->GetComponent<Image>();
    if (img) img->SetRaycastTarget(true);
    MakeButton(icon->gameObject(), img)->onClick.AddListener([] {
        // Checked at each tap, because the popup manager may be gone by then.
        if (PopupManager::IsAlive())
            PopupManager::instance->ShowPopupBase(PUType::RANKING_SCORE, nullptr);
    });
}

}  // namespace

namespace TopBarButtons {

void Build(RectTransform* topBar) {
    if (!topBar) return;
    PauseAt(topBar);
    CoinsAt(topBar);
    // The level display must be built before this, or there are no icons to find.
    RankIconOpensRanks(topBar->Find("Level/CurRank"));
    RankIconOpensRanks(topBar->Find("Level/NextRank"));
}

}  // namespace TopBarButtons
