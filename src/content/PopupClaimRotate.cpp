/*
 * Builds the claim popup in code: a tappable dim, the content above it, and a burst that shares
 * the card's centre. The popup component receives pointers to the pieces it works on later. The
 * amount label starts empty and the prompt starts hidden, so neither shows anything until other
 * code fills or activates it.
 */
#include "ads/shop/PClaimRotate.h"
#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupTemplates {

// Rotates received: a glowing card with the rotate token, the amount beneath it, a
// burst of sparks and, once it has settled, "Tap to continue" anywhere.
PopupBase* MakeClaimRotate(RectTransform* parent) {
    auto* pu = NewPopup<PClaimRotate>(parent, "PClaimRotate", PUType::CLAIM_ROTATE, true);
    GameObject* root = pu->gameObject();
    Image* backdrop = Backdrop(root->transform(), 0.7f);
    auto* tap = backdrop->gameObject()->AddComponent<Button>();
    // The button's graphic is the whole dim, so a press transition would recolour the entire
    // backdrop.
    tap->transition = Selectable::Transition::None;
    backdrop->gameObject()->name = "TapArea";
    tap->onClick.AddListener([pu] { pu->OnClickSkip(); });

    RectTransform* c = Node(root->transform(), "Content", {900, 1200}, {0, 60});
    pu->contentParent = c;
    PopupParts::Sunburst(c, {1100, 1100}, {0, 120}, 0.6f);
    Ribbon(c, "ribbon_gold", "Rotates!", {0, 520}, 700);
    Image* card = Picture(c, "claim_card", {360, 432}, {0, 120});
    card->gameObject()->name = "Card";
    pu->transformImgUI = card->transform();
    pu->txtQuantity = ShadowLabel(c, "TxtQuantity", "", 110, {400, 140}, {0, -200});

    GameObject* fx = Node(c, "Burst", {10, 10}, {0, 120})->gameObject();
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->count = 24;
    ps->startSpeed = {300, 620};
    // A spark sent straight up at 300 loses 500 a second and turns after 0.6 s, inside the longer
    // lifetimes; one at 620 would need 1.24 s and fades while still rising.
    ps->gravity = {0, -500};
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSize = {26, 46};
    ps->sprite = Sprites::Get("score_spark", {48, 48});
    ps->colorOverLifetime = Gradient::Blend(Color::FromRGB(0xFFE58A), {1, 0.6f, 0.1f, 0});
    // Sparks fly over the tap area behind them and must not catch taps meant for it.
    ps->SetRaycastTarget(false);
    pu->goFxBuyRotate = fx;

    RectTransform* prompt = Node(c, "TapToContinue", {600, 90}, {0, -400});
    ShadowLabel(prompt, "TxtTapToContinue", "Tap to continue", 56, {600, 90}, {});
    pu->goTapToContinue = prompt->gameObject();
    pu->goTapToContinue->SetActive(false);
    pu->punchScale = {0.12f, 0.12f, 0};
    pu->durationPunch = 0.5f;
    pu->vibrato = 6;
    pu->elasticiity = 0.6f;
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
