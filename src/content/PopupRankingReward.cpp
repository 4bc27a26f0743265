/*
 * Builds the rank reward popup and the effects around its icon. The sunburst turns by itself,
 * whereas the icon's animation and the confetti are only prepared here and handed to the popup
 * component, which has to start them. Icon, title and amount are created empty for the component
 * to fill. The buttons call the component's two claim methods.
 */
#include "content/PopupParts.h"
#include "content/PopupStyle.h"
#include "content/PopupTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "ui/RankingReward.h"

using namespace engine;

using namespace PopupStyle;
using namespace PopupParts;

namespace {

// Shared by the sunburst, the glow, the icon and the confetti; moving it keeps them concentric.
constexpr Vector2 kIconPos{0, 250};

// The new rank's icon pops in, overshoots and settles with a little wobble.
Animation* Celebrate(GameObject* icon) {
    AnimationClip clip;
    clip.name = "Celebrate";
    // Equals the time of the last scale and rotation keys, so the clip ends at scale 1 and angle
    // 0, the icon's resting pose.
    clip.length = 0.9f;
    clip.interpolation = Interpolation::Smooth;
    clip.scale = {{0, {0.3f, 0.3f, 1}},
                  {0.3f, {1.2f, 1.2f, 1}},
                  {0.5f, {0.94f, 0.94f, 1}},
                  {0.7f, {1.05f, 1.05f, 1}},
                  {0.9f, {1, 1, 1}}};
    clip.rotation = {{0, -14}, {0.3f, 7}, {0.55f, -4}, {0.9f, 0}};
    auto* anim = icon->AddComponent<Animation>();
    anim->AddClip(std::move(clip));
    anim->clip = "Celebrate";
    // Returned without being started, so that the popup can choose the moment.
    return anim;
}

// What sets one burst apart from another; the settings they share are in Burst. The fields are
// filled by position below, so their order matters.
struct BurstLook {
    const char* sprite;
    Color color;
    int count;
    MinMax speed;
    float spread;
    // A downward pull given as a positive number; Burst turns 1000 into {0, -1000}.
    float gravity;
    MinMax size;
};

void Burst(RectTransform* parent, const BurstLook& look) {
    GameObject* go = Node(parent, look.sprite, {0, 0}, {})->gameObject();
    auto* ps = go->AddComponent<ParticleSystem>();
    // Keeps the particles from going off as soon as the popup's objects become active.
    ps->playOnAwake = false;
    ps->sprite = Sprites::Get(look.sprite);
    ps->startColor = look.color;
    ps->count = look.count;
    ps->startSpeed = look.speed;
    ps->direction = 90;
    ps->spreadAngle = look.spread;
    ps->shapeRadius = 60;
    ps->gravity = {0, -look.gravity};
    ps->startLifetime = {1.4f, 2.4f};
    ps->startSize = look.size;
    ps->startRotation = {0, 360};
    ps->rotationSpeed = {-300, 300};
    // Particles stay opaque for the first 70% of their life and then fade out: one that lives 2 s
    // starts to fade at 1.4 s.
    ps->colorOverLifetime =
        Gradient{{0, Color::white()}, {0.7f, Color::white()}, {1, {1, 1, 1, 0}}};
    ps->SetRaycastTarget(false);
}

// Petals, leaves and sparkles thrown up from behind the icon.
GameObject* Confetti(RectTransform* parent) {
    RectTransform* fx = Node(parent, "Effect", {0, 0}, kIconPos);
    // Even the fastest petal, at 1200 straight up against a pull of 1000, peaks after 1.2 s,
    // before the shortest life of 1.4 s ends, so petals are seen falling.
    Burst(fx, {"popup_petal", Color::FromRGB(0xFF9EC4), 36, {600, 1200}, 150, 1000, {30, 52}});
    Burst(fx, {"popup_petal", Color::FromRGB(0xFFE27A), 28, {500, 1100}, 170, 1000, {26, 44}});
    Burst(fx, {"popup_leaf", Color::white(), 22, {450, 1000}, 140, 1100, {34, 54}});
    // A spread of 360 sends the sparkles out in every direction, and the weak pull lets them drift
    // instead of dropping.
    Burst(fx, {"popup_sparkle", Color::white(), 26, {150, 650}, 360, 120, {28, 72}});
    return fx->gameObject();
}

}  // namespace

namespace PopupTemplates {

// The rank reward: the new rank's icon bursts out of a ring of light with petals
// flying, its name and its coins below, and the two ways to take them.
PopupBase* MakeRankingReward(RectTransform* parent) {
    auto* pu = NewPopup<RankingReward>(parent, "RankingReward", PUType::RAKING_REWARD,
                                       false);  // the rank's coins are taken with a button
    GameObject* root = pu->gameObject();
    pu->delayShowPopup = 0.2f;
    Backdrop(root->transform(), 0.72f);

    RectTransform* c = Content(root->transform(), {900, 1300}, {0, 60});
    pu->contentParent = c;
    Sunburst(c, {1300, 1300}, kIconPos, 0.95f);
    Picture(c, "popup_glow", {520, 520}, kIconPos)->SetColor({1, 0.95f, 0.7f, 0.8f});
    RectTransform* icon = Node(c, "ImgIcon", {340, 340}, kIconPos);
    pu->imgIcon = icon->gameObject()->AddComponent<Image>();
    pu->imgIcon->SetRaycastTarget(false);
    // Fits an icon of any proportions into the 340 square without stretching it.
    pu->imgIcon->SetPreserveAspect(true);
    pu->animation = Celebrate(icon->gameObject());
    pu->objEffect = Confetti(c);
    Ribbon(c, "ribbon_gold", "New Rank!", {0, 530}, 760);

    Panel(c, {820, 600}, {0, -250});
    pu->txtTitle = Label(c, "TxtTitle", "", 80, kInk, {760, 110}, {0, -60});
    Label(c, "RewardCaption", "Reward", 44, kInkSoft, {400, 60}, {0, -150});
    Picture(c, "coin_icon", {96, 96}, {-80, -245});
    // Left-aligned so that longer amounts grow away from the coin: the label starts at 90 - 120 =
    // -30, and the coin ends at -80 + 48 = -32.
    pu->txtReward =
        Label(c, "TxtReward", "", 92, kGoldInk, {240, 120}, {90, -245}, TextAnchor::MiddleLeft);

    TextButton(c, "BtnClaim", "btn_green", "Claim", {350, 140}, {-195, -445},
               [pu] { pu->ClaimNormal(); });
    VideoButton(c, "BtnClaimDouble", "x2", {350, 140}, {195, -445}, [pu] { pu->ClaimDouble(); });
    root->SetActive(true);
    return pu;
}

}  // namespace PopupTemplates
