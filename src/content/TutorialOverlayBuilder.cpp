/*
 * Builds the tutorial's overlay and fills in the component that runs it. The component sits under
 * the match while its pictures sit under the canvas, so the two are joined only by the pointers
 * stored here. The overlay has two drawing layers: the dimming panel below, and above it the
 * content group with the continue button, bubble and hand, covered by a touch blocker. The pieces
 * start hidden or transparent and let touches through, so nothing shows until the controller acts.
 * The component is woken last, once its fields are set.
 */
#include "content/TutorialOverlayBuilder.h"

#include "content/LoopPartsStyle.h"
#include "content/TutorialLayout.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animation.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/MatchTutorialLink.h"
#include "tutorial/TutorialInGame.h"

using namespace engine;

using namespace TutorialLayout;

namespace {

GameObject* Stretched(const char* name, RectTransform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->StretchToParent();
    return go;
}

// A drawing layer of its own: drawn at `order` among all layers, hit in the same order.
void OwnLayer(GameObject* go, int order) {
    // Without the sorting override a nested canvas would draw in its parent's order. It also needs
    // its own raycaster for its images to receive touches.
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
}

// A full-screen, see-through image that takes touches only while its flag is on.
Image* TouchCatcher(const char* name, RectTransform* parent, Color color) {
    auto* img = Stretched(name, parent)->AddComponent<Image>();
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

AnimationClip DragClip() {
    // Press, hold while the hand travels, lift off and fade; the travel itself is the
    // controller's tween along the hand curve.
    AnimationClip c;
    c.name = "drag";
    c.length = kDragClip;
    c.loop = true;
    c.interpolation = Interpolation::Smooth;
    // The hand comes down from 1.15 to 0.92 by 0.25 s, stays pressed until 1.45 and is raised
    // again by 1.65. Alpha reaches 0 at 1.75, so the jump back to the start of the loop at 1.8 is
    // not seen.
    c.scale = {{0, Vector3(1.15f, 1.15f, 1)},
               {0.25f, Vector3(0.92f, 0.92f, 1)},
               {1.45f, Vector3(0.92f, 0.92f, 1)},
               {1.65f, Vector3(1.15f, 1.15f, 1)},
               {kDragClip, Vector3(1.15f, 1.15f, 1)}};
    c.rotation = {{0, 0}, {0.25f, -6}, {1.45f, -6}, {1.65f, 0}, {kDragClip, 0}};
    c.alpha = {{0, 0}, {0.15f, 1}, {1.5f, 1}, {1.75f, 0}, {kDragClip, 0}};
    return c;
}

AnimationClip ClickClip() {
    AnimationClip c;
    c.name = "click";
    c.length = kClickClip;
    c.loop = true;
    c.interpolation = Interpolation::Smooth;
    // A quick press to 0.8, a small overshoot to 1.06 and then rest from 0.55 s, which leaves a
    // pause before the next click.
    c.scale = {{0, Vector3(1, 1, 1)},
               {0.18f, Vector3(0.8f, 0.8f, 1)},
               {0.4f, Vector3(1.06f, 1.06f, 1)},
               {0.55f, Vector3(1, 1, 1)},
               {kClickClip, Vector3(1, 1, 1)}};
    c.rotation = {{0, 0}, {0.18f, -8}, {0.4f, 0}, {kClickClip, 0}};
    // Alpha is held at 1 because the drag clip ends at 0 and the same hand plays both clips.
    c.alpha = {{0, 1}, {kClickClip, 1}};
    return c;
}

// The hand rests before and after its travel, and eases in and out of it.
AnimationCurve HandCurve() {
    // Spread over one drag clip of 1.8 s, the travel runs from 0.14 x 1.8 = 0.25 s to 0.8 x 1.8 =
    // 1.44 s, which matches the pressed part of that clip. Changing the timing of one calls for
    // the same change in the other.
    return AnimationCurve{{0, 0, 0, 0}, {0.14f, 0, 0, 0}, {0.8f, 1, 0, 0}, {1, 1, 0, 0}};
}

void Pulse(GameObject* go) {
    AnimationClip c;
    c.name = "pulse";
    c.length = 1.4f;
    c.loop = true;
    c.interpolation = Interpolation::Smooth;
    // The first and last keys are equal, so the loop has no visible jump.
    c.alpha = {{0, 1}, {0.7f, 0.45f}, {1.4f, 1}};
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(std::move(c));
    anim->clip = "pulse";
    anim->playAutomatically = true;
    anim->unscaledTime = true;  // it keeps pulsing while the game stands still
}

GameObject* Pointer(const char* name, RectTransform* bubble, bool onTop) {
    // This is (250 + 64) / 2 - 14 = 143. The tip covers 111 to 175 from the bubble's centre, and
    // the rim is at 125, so 14 units are tucked under.
    const float y = (kBubbleSize.y + kPointerSize.y) / 2 - kPointerOverlap;
    Image* tip = LoopPartsStyle::Picture(bubble, name, "tutorial_bubble_tip", kPointerSize,
                                         {0, onTop ? y : -y});
    // The picture points down, so the upper pointer is turned half a circle.
    if (onTop) tip->transform()->SetLocalRotationZ(180);
    tip->gameObject()->SetActive(false);
    return tip->gameObject();
}

void BuildBubble(TutorialInGame* t, RectTransform* parent) {
    GameObject* bubble = LoopPartsStyle::Child(parent, "Bubble", kBubbleSize, {});
    t->rectContext = bubble->transform();
    t->contextCanvasGroup = bubble->AddComponent<CanvasGroup>();
    // Alpha alone would not stop an invisible bubble from catching touches, so raycasts are
    // blocked separately.
    t->contextCanvasGroup->SetAlpha(0);
    t->contextCanvasGroup->SetBlocksRaycasts(false);
    RectTransform* b = bubble->transform();
    // The pointers are made before the panel so that the panel, a later sibling, covers the ends
    // tucked under its rim.
    t->imgTopContext = Pointer("PointerTop", b, true);
    t->imgBotContext = Pointer("PointerBot", b, false);
    auto* panel = Stretched("Panel", b)->AddComponent<Image>();
    // Slicing keeps the corners, 56 units on each side, undistorted at the bubble's size.
    panel->SetSprite(Sprites::GetSliced("tutorial_bubble", kBubbleSize, kBubbleSlice, kBubbleSlice,
                                        kBubbleSlice, kBubbleSlice));
    panel->SetType(Image::Type::Sliced);
    panel->SetRaycastTarget(false);
    t->txtContent = LoopPartsStyle::Label(b, "TxtContent", kBubbleFont, kInk, kBubbleTextSize,
                                          {0, kBubbleTextY});
    t->txtContent->SetAlignment(TextAnchor::MiddleCenter);
    t->txtContent->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    Text* hint = LoopPartsStyle::Label(b, "TapToContinue", kHintFont, kHintInk, {360, 48},
                                       {kBubbleSize.x / 2 - 220, -kBubbleSize.y / 2 + 40});
    hint->SetText("Tap to continue");
    hint->SetAlignment(TextAnchor::MiddleRight);
    Pulse(hint->gameObject());
    t->objTapToContinue = hint->gameObject();
}

// The pivot works out as 36 / 200 = 0.18 across and 1 - 10 / 240 = 0.958 up. The vertical part is
// inverted because the fingertip is measured from the top while pivots count from the bottom.
void BuildHand(TutorialInGame* t, RectTransform* parent) {
    GameObject* hand = GameObject::Create("Hand", parent);
    hand->SetActive(false);
    // The pivot is the fingertip: the hand scales and turns around the point it presses.
    hand->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f},
                                 {kFingertip.x / kHandSize.x, 1 - kFingertip.y / kHandSize.y}, {},
                                 kHandSize);
    hand->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    auto* img = hand->AddComponent<Image>();
    img->SetSprite(Sprites::Get("tutorial_hand", kHandSize));
    img->SetRaycastTarget(false);
    auto* anim = hand->AddComponent<Animation>();
    anim->AddClip(DragClip());
    anim->AddClip(ClickClip());
    anim->unscaledTime = true;
    t->handAnim = anim;
    // These strings must equal the names set in DragClip and ClickClip, since clips are found by
    // name.
    t->dragAnim = "drag";
    t->clickAnim = "click";
    t->handCurve = HandCurve();
}

void Tune(TutorialInGame* t) {
    t->activeColor = kDimColor;
    t->deactiveColor = {0, 0, 0, 0};
    t->overlaySortOrder = kOverlayOrder;
    t->offsetLvl1Board = kOffsetLvl1Board;
    t->offsetLvl1Score = kOffsetLvl1Score;
    t->offsetLvl4Rotate = kOffsetLvl4Rotate;
    t->offsetLvl4Board = kOffsetLvl4Board;
    t->offsetLvl4RotateAdd = kOffsetLvl4RotateAdd;
    t->offsetLvl5Grass = kOffsetLvl5Grass;
    t->offsetLvl12Board = kOffsetLvl12Board;
}

}  // namespace

namespace TutorialOverlayBuilder {

// The returned component has no score panel yet. SetScorePanel supplies it separately, so the
// score area may be built later.
TutorialInGame* Build(RectTransform* match, RectTransform* canvas) {
    GameObject* holder = GameObject::Create("TutorialInGame", match);
    const bool wasActive = holder->activeSelf();
    holder->SetActive(false);  // its fields are filled before it wakes
    auto* t = holder->AddComponent<TutorialInGame>();
    // The tutorial owns this link and reaches the match through it.
    t->match = std::make_unique<MatchTutorialLink>();
    Tune(t);

    GameObject* overlay = Stretched("TutorialOverlay", canvas);
    OwnLayer(overlay, kOverlayOrder);
    t->rectCanvas = overlay->transform();
    t->panelTutorial = TouchCatcher("PanelTutorial", overlay->transform(), {0, 0, 0, 0});

    GameObject* top = Stretched("PointerLayer", overlay->transform());
    OwnLayer(top, kPointerLayerOrder);
    GameObject* content = Stretched("Content", top->transform());
    t->canvasGroup = content->AddComponent<CanvasGroup>();
    t->canvasGroup->SetAlpha(0);
    // The button inside this group fills the screen, so with raycasts left on, the hidden group
    // would swallow touches meant for the match.
    t->canvasGroup->SetBlocksRaycasts(false);
    t->canvasGroup->SetInteractable(false);

    // Made first so that the bubble and hand draw over it. Neither takes touches, so a tap on them
    // still reaches the button.
    GameObject* btn = Stretched("BtnTutorial", content->transform());
    auto* btnImage = btn->AddComponent<Image>();
    btnImage->SetColor({1, 1, 1, 0});  // the whole screen is the button
    t->btnTutorial = btn->AddComponent<Button>();
    t->btnTutorial->SetTargetGraphic(btnImage);
    BuildBubble(t, content->transform());
    BuildHand(t, content->transform());
    // This sits beside the content group and after it, so once its flag is on it covers the
    // continue button too.
    t->imgStopTouch = TouchCatcher("StopTouch", top->transform(), {0, 0, 0, 0});

    // Restores the earlier state instead of forcing it on, and wakes the component only if it was
    // active before.
    holder->SetActive(wasActive);
    return t;
}

void SetScorePanel(TutorialInGame* tutorial, RectTransform* scoreArea) {
    if (!tutorial || !scoreArea) return;
    // The field holds the base type, so the cast finds out whether this link has a score panel.
    // Any other kind of link is left as it is.
    if (auto* link = dynamic_cast<MatchTutorialLink*>(tutorial->match.get()))
        link->scorePanel = scoreArea->gameObject();
}

}  // namespace TutorialOverlayBuilder
