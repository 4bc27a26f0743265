// The rotate counter of the match screen and the balance badge of a piece's rotate button.
#include "content/LoopPartsStyle.h"
#include "content/MatchLoopParts.h"
#include "core/DisplayRotate.h"
#include "core/LeafRotate.h"
#include "core/RotateBtn.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/EffectClickButton.h"

using namespace engine;

using namespace LoopPartsStyle;

namespace MatchLoopParts {

// Fills the area with a tappable counter. The object stays inactive while its component's fields
// are set, and is switched on only at the end.
DisplayRotate* BuildRotateCounter(RectTransform* area) {
    // The area must already have its size, because the background, leaf and icon are all placed
    // from it.
    const Vector2 size = area->sizeDelta();
    GameObject* go = Child(area, "Counter", size, {});
    go->SetActive(false);
    auto* counter = go->AddComponent<DisplayRotate>();
    RectTransform* c = go->transform();
    auto* bg = go->AddComponent<Image>();
    bg->SetSprite(Sprites::Get("rotate_counter_bg", size));
    auto* button = go->AddComponent<Button>();
    // Tapping anywhere on the counter opens the shop, as the button sits on the same object as the
    // background.
    button->onClick.AddListener([counter] { counter->OpenShop(); });
    button->pressScale = EffectClickButton::kPressScale;
    EffectClickButton::On(button);

    Image* leaf = Picture(c, "Leaf", "rotate_leaf", {44, 66}, {size.x / 2 - 8, 18});
    // Pivot at the bottom middle, so a rotation swings the leaf about its base instead of its
    // centre.
    leaf->transform()->SetPivot({0.5f, 0});
    leaf->gameObject()->AddComponent<LeafRotate>();
    Picture(c, "Icon", "rotate_counter_icon", {60, 60}, {-size.x / 2 + 40, 0});
    counter->txtAmount = Label(c, "TxtAmount", 52, kCounterOn, {160, 64}, {20, 0});
    counter->txtActiveColor = kCounterOn;
    counter->txtDeactiveColor = kCounterOff;
    counter->IncreaseFxconfig = ButtonRotateAnimConfig::Load();

    GameObject* fx = Child(c, "CountDone", {10, 10}, {20, 0});
    // Switched off before the particle system is added, so the burst does not play while the
    // counter is being built. It is handed over still inactive.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->count = 12;
    ps->startSpeed = {140, 280};
    ps->gravity = {0, -300};
    ps->startLifetime = {0.4f, 0.7f};
    ps->startSize = {22, 36};
    ps->sprite = Sprites::Get("score_spark", {48, 48});
    // The end colour has zero alpha, so the sparks fade out over their lifetime instead of
    // vanishing at once.
    ps->colorOverLifetime = Gradient::Blend(Color::FromRGB(0xFFE58A), {1, 0.6f, 0.1f, 0});
    ps->SetRaycastTarget(false);
    counter->fxDoneIncreaseTextAnim = fx;
    go->SetActive(true);
    return counter;
}

// Adds the balance badge to a button that already exists. The button is switched off while the new
// component's fields are filled, then put back to the state it was in.
RotateBtn* AttachRotateBadge(GameObject* rotateButton, Button* button, Image* icon, Side side) {
    const bool wasActive = rotateButton->activeSelf();
    rotateButton->SetActive(false);
    auto* rb = rotateButton->AddComponent<RotateBtn>();
    rb->btnRotate = button;
    rb->imgBtn = icon;
    rb->side = side;
    // Half the button's size is its top right corner measured from the centre. For a 120 by 120
    // button the badge is centred at (54, 54), 6 units in from the corner.
    const Vector2 half = rotateButton->transform()->sizeDelta() / 2;
    GameObject* badge =
        Child(rotateButton->transform(), "Badge", {40, 40}, {half.x - 6, half.y - 6});
    rb->imgBG = badge->AddComponent<Image>();
    rb->imgBG->SetType(Image::Type::Sliced);
    rb->imgBG->SetRaycastTarget(false);
    // Both backgrounds are prepared here but neither is assigned to imgBG, so the component holds
    // the pair to choose from.
    rb->sprBGActive = Sprites::GetSliced("rotate_badge_on", {40, 40}, 18, 18, 18, 18);
    rb->sprBGDeactive = Sprites::GetSliced("rotate_badge_off", {40, 40}, 18, 18, 18, 18);
    rb->rectSize = badge->transform();
    // The text area is 64 wide on a 40 wide badge, giving longer amounts 12 spare units at each
    // side.
    rb->txtAmount = Label(badge->transform(), "TxtAmount", 28, Color::white(), {64, 40}, {0, 1});
    rb->txtActiveColor = Color::white();
    rb->txtDeactiveColor = Color::FromRGB(0xEDE8E2);
    rb->IncreaseFxconfig = ButtonRotateAnimConfig::Load();
    Image* flourish = Picture(badge->transform(), "CountDone", "score_burst_ring", {72, 72}, {});
    rb->fxDoneIncreaseTextAnim = flourish->gameObject();
    // Starts hidden, like the counter's burst, and is reached through the same named field.
    rb->fxDoneIncreaseTextAnim->SetActive(false);
    // Restores the earlier state rather than forcing it on, so a button that was hidden stays
    // hidden.
    rotateButton->SetActive(wasActive);
    return rb;
}

}  // namespace MatchLoopParts
