/*
 * Supplies the building blocks that popup templates are put together from. Node creates and places
 * a centred object, and the pictures, panels, labels and buttons add their components on top of
 * it; only the root and the backdrop stretch to their parent instead. Decorative images and texts
 * give up their raycast target so that touches reach what lies behind them, while button images
 * and the backdrop keep theirs. Sibling order matters, since later children draw over earlier
 * ones.
 */
#include "content/PopupStyle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/EffectClickButton.h"
#include "ui/TextShadow.h"

using namespace engine;

namespace PopupStyle {

namespace {
// The same border is used on all four sides: corners keep their size while the middle stretches,
// so one sprite serves boxes of many sizes.
Image* SlicedImage(GameObject* go, const std::string& sprite, float border) {
    auto* img = go->AddComponent<Image>();
    img->SetSprite(Sprites::GetSliced(sprite, {0, 0}, border, border, border, border));
    img->SetType(Image::Type::Sliced);
    img->SetRaycastTarget(false);
    return img;
}
}  // namespace

// Deactivated before any component is added; NewPopup relies on this to set the popup's fields
// first.
GameObject* NewRoot(RectTransform* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    go->transform()->StretchToParent();
    return go;
}

CanvasGroup* AddFader(GameObject* root) {
    return root->AddComponent<CanvasGroup>();
}

Image* Backdrop(RectTransform* parent, float alpha) {
    GameObject* go = GameObject::Create("Backdrop", parent);
    go->transform()->StretchToParent();
    auto* img = go->AddComponent<Image>();
    img->SetColor({0.12f, 0.08f, 0.04f, alpha});
    return img;  // a raycast target: touches stop here
}

// Anchors and pivot are all at the middle, so pos is the offset between the two centres and size
// is the actual size, whatever the parent measures.
RectTransform* Node(RectTransform* parent, const std::string& name, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go->transform();
}

RectTransform* Content(RectTransform* parent, Vector2 size, Vector2 pos) {
    return Node(parent, "Content", size, pos);
}

Image* Panel(RectTransform* parent, Vector2 size, Vector2 pos) {
    return SlicedImage(Node(parent, "Panel", size, pos)->gameObject(), "popup_panel", 72);
}

Image* Box(RectTransform* parent, Vector2 size, Vector2 pos) {
    return SlicedImage(Node(parent, "Box", size, pos)->gameObject(), "popup_box", 40);
}

// The node is named after its sprite; callers that need another name set it afterwards.
Image* Picture(RectTransform* parent, const std::string& sprite, Vector2 size, Vector2 pos) {
    auto* img = Node(parent, sprite, size, pos)->gameObject()->AddComponent<Image>();
    img->SetSprite(Sprites::Get(sprite, size));
    img->SetRaycastTarget(false);
    return img;
}

Text* Label(RectTransform* parent, const std::string& name, const std::string& text, float fontSize,
            Color color, Vector2 size, Vector2 pos, TextAnchor align) {
    auto* t = Node(parent, name, size, pos)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(align);
    t->SetRaycastTarget(false);
    return t;
}

// Makes two labels with the same text and returns the front one. Later text changes belong on that
// label, as the shadow has it as its source.
Text* ShadowLabel(RectTransform* parent, const std::string& name, const std::string& text,
                  float fontSize, Vector2 size, Vector2 pos) {
    // The shadow is drawn first, so it sits behind.
    Text* shadow =
        Label(parent, name + "Shadow", text, fontSize, {0.24f, 0.14f, 0.06f, 1}, size, pos);
    Text* label = Label(parent, name, text, fontSize, kWhite, size, pos);
    auto* follow = shadow->gameObject()->AddComponent<TextShadow>();
    follow->source = label;
    // Drops the shadow by 8% of the font size: 64 gives about 5 units.
    follow->offset = {0, -fontSize * 0.08f};
    // Needs source and offset, so it comes after both are set.
    follow->Sync();
    return label;
}

Text* Ribbon(RectTransform* parent, const std::string& sprite, const std::string& title,
             Vector2 pos, float width, float fontSize) {
    // Height is a quarter of the width: a 760 wide ribbon is 190 tall, with a title area of about
    // 547 by 114 raised by 19.
    Vector2 size{width, width * 0.25f};
    Image* band = Picture(parent, sprite, size, pos);
    band->gameObject()->name = "Ribbon";
    // The band's face sits a little above its middle, between the folded tails.
    return ShadowLabel(band->transform(), "Title", title, fontSize, {width * 0.72f, size.y * 0.6f},
                       {0, size.y * 0.1f});
}

// Unlike SlicedImage, this leaves the image's raycast target alone, because the button needs it to
// receive touches.
Button* PillButton(RectTransform* parent, const std::string& name, const std::string& sprite,
                   Vector2 size, Vector2 pos, std::function<void()> onClick) {
    GameObject* go = Node(parent, name, size, pos)->gameObject();
    auto* img = go->AddComponent<Image>();
    img->SetSprite(Sprites::GetSliced(sprite, {0, 0}, 62, 60, 62, 60));
    img->SetType(Image::Type::Sliced);
    auto* btn = go->AddComponent<Button>();
    btn->SetTargetGraphic(img);
    btn->pressScale = kButtonPressScale;
    // An empty function is not registered, since calling one would throw. The move leaves onClick
    // unspecified, so it must not be used afterwards.
    if (onClick) btn->onClick.AddListener(std::move(onClick));
    EffectClickButton::On(btn);
    return btn;
}

Button* TextButton(RectTransform* parent, const std::string& name, const std::string& sprite,
                   const std::string& caption, Vector2 size, Vector2 pos,
                   std::function<void()> onClick) {
    Button* btn = PillButton(parent, name, sprite, size, pos, std::move(onClick));
    // The caption area is inset by 20 at each side and 15 above and below, then raised 6: a 480 by
    // 140 button gives 440 by 110.
    ShadowLabel(btn->transform(), "Caption", caption, 58, {size.x - 40, size.y - 30}, {0, 6});
    return btn;
}

Button* CloseButton(RectTransform* parent, Vector2 pos, std::function<void()> onClick) {
    GameObject* go = Node(parent, "BtnClose", {110, 110}, pos)->gameObject();
    auto* img = go->AddComponent<Image>();
    img->SetSprite(Sprites::Get("btn_close", {110, 110}));
    auto* btn = go->AddComponent<Button>();
    btn->SetTargetGraphic(img);
    btn->pressScale = kButtonPressScale;
    if (onClick) btn->onClick.AddListener(std::move(onClick));
    // Passes the back sound explicitly, where PillButton takes the default.
    EffectClickButton::On(btn, SoundInfoType::BACK_SFX);
    return btn;
}

}  // namespace PopupStyle
