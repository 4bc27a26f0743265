/*
 * Assembles reusable menu widgets from the PopupStyle helpers and returns what the caller needs to
 * keep. Inner parts are placed from the size passed in, except in the switch, whose pill has a
 * fixed size. The row and the link put their own button together and accept an empty `onClick`,
 * while the switch gets its button from PillButton.
 */
#include "content/MenuParts.h"

#include "content/PopupStyle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/EffectClickButton.h"

using namespace engine;

using namespace PopupStyle;

namespace MenuParts {

Button* EntryRow(RectTransform* parent, const std::string& name, const std::string& icon,
                 const std::string& caption, Vector2 size, Vector2 pos,
                 std::function<void()> onClick) {
    GameObject* go = Node(parent, name, size, pos)->gameObject();
    auto* bg = go->AddComponent<Image>();
    bg->SetSprite(Sprites::GetSliced("popup_row", {0, 0}, 34, 34, 34, 34));
    bg->SetType(Image::Type::Sliced);
    auto* btn = go->AddComponent<Button>();
    btn->SetTargetGraphic(bg);
    btn->pressScale = kButtonPressScale;
    if (onClick) btn->onClick.AddListener(std::move(onClick));
    EffectClickButton::On(btn);
    // The icon leaves 18 units above and below, so the row must be taller than 36. For a row of
    // 800 x 140 the icon is 104 wide and centred at -318, which puts its left edge 30 units inside
    // the row. The caption is then 606 wide around x = 62, starting 25 units right of the icon and
    // ending 35 before the row's right edge.
    const float iconSize = size.y - 36;
    Picture(go->transform(), icon, {iconSize, iconSize}, {-size.x / 2 + 30 + iconSize / 2, 0});
    Label(go->transform(), "Caption", caption, 54, kInk, {size.x - iconSize - 90, size.y - 20},
          {iconSize / 2 + 10, 0}, TextAnchor::MiddleLeft);
    return btn;
}

Switch SwitchPill(RectTransform* parent, const std::string& name, const std::string& iconOn,
                  const std::string& iconOff, Vector2 pos, std::function<void()> onClick) {
    const Vector2 size{250, 120};
    Switch s;
    s.button = PillButton(parent, name, "btn_green", size, pos, std::move(onClick));
    RectTransform* b = s.button->transform();

    s.on = Node(b, "On", size, {})->gameObject();
    Picture(s.on->transform(), iconOn, {76, 76}, {-60, 6});
    ShadowLabel(s.on->transform(), "TxtOn", "On", 50, {120, 70}, {42, 6});

    // The grey cover has the pill's full size and is created after the "On" node, so it hides the
    // green button when shown.
    s.off = Node(b, "Off", size, {})->gameObject();
    Image* cover = s.off->AddComponent<Image>();
    cover->SetSprite(Sprites::GetSliced("btn_grey", {0, 0}, 62, 60, 62, 60));
    cover->SetType(Image::Type::Sliced);
    // Without this the cover would take the tap meant for the button under it.
    cover->SetRaycastTarget(false);
    Picture(s.off->transform(), iconOff, {76, 76}, {-60, 6});
    Label(s.off->transform(), "TxtOff", "Off", 50, kInk, {120, 70}, {42, 6});
    // The switch starts in its on state; the caller sets the real one through `on` and `off`.
    s.off->SetActive(false);
    return s;
}

Button* LinkButton(RectTransform* parent, const std::string& name, const std::string& caption,
                   Vector2 size, Vector2 pos, std::function<void()> onClick) {
    GameObject* go = Node(parent, name, size, pos)->gameObject();
    auto* hit = go->AddComponent<Image>();
    hit->SetColor({1, 1, 1, 0});  // the touch area of the words
    auto* btn = go->AddComponent<Button>();
    btn->SetTargetGraphic(hit);
    // The target graphic is fully transparent, so a press shows through `pressScale` instead of a
    // transition.
    btn->transition = Selectable::Transition::None;
    btn->pressScale = kButtonPressScale;
    if (onClick) btn->onClick.AddListener(std::move(onClick));
    EffectClickButton::On(btn);
    Label(go->transform(), "Caption", caption, 40, kInkSoft, size, {0, 4});
    // The line spans 80 % of the width and sits 12 units above the bottom edge: at a height of 60
    // its y is -30 + 12 = -18.
    Image* line = Node(go->transform(), "Underline", {size.x * 0.8f, 3}, {0, -size.y / 2 + 12})
                      ->gameObject()
                      ->AddComponent<Image>();
    line->SetColor(kInkSoft);
    line->SetRaycastTarget(false);
    return btn;
}

Button* ClosingBackdrop(RectTransform* parent, float alpha) {
    Image* backdrop = Backdrop(parent, alpha);
    // No listener is added here; the caller attaches the closing action to the returned button.
    auto* btn = backdrop->gameObject()->AddComponent<Button>();
    btn->transition = Selectable::Transition::None;
    return btn;
}

Text* RotateAmount(RectTransform* parent, int rotates, Vector2 pos, float iconSize) {
    // `pos.x` is the seam between icon and text, not the middle of the pair. At the default size
    // of 96 the icon ends 4.8 units left of it and the text box starts 4.8 right of it.
    Picture(parent, "rotate_counter_icon", {iconSize, iconSize}, {pos.x - iconSize * 0.55f, pos.y});
    return Label(parent, "TxtAmount", StrCat("x", rotates), iconSize * 0.62f, kInk,
                 {iconSize * 1.6f, iconSize}, {pos.x + iconSize * 0.85f, pos.y},
                 TextAnchor::MiddleLeft);
}

}  // namespace MenuParts
