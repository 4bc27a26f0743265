/*
 * Small factories for the match screen's pieces, all resting on Child(), which creates and places
 * the object before a picture or text is added to it. Pictures and labels ignore touches, so
 * decoration never blocks what lies under it.
 */
#include "content/LoopPartsStyle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TextShadow.h"

using namespace engine;

namespace LoopPartsStyle {

GameObject* Child(RectTransform* parent, const std::string& name, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    // Anchors and pivot are all centred, so `pos` is the offset from the middle of the parent.
    go->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go;
}

Image* Picture(RectTransform* parent, const std::string& name, const std::string& sprite,
               Vector2 size, Vector2 pos) {
    auto* img = Child(parent, name, size, pos)->AddComponent<Image>();
    img->SetSprite(Sprites::Get(sprite, size));
    img->SetRaycastTarget(false);
    return img;
}

Text* Label(RectTransform* parent, const std::string& name, float fontSize, Color color,
            Vector2 size, Vector2 pos) {
    auto* t = Child(parent, name, size, pos)->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::MiddleCenter);
    // Long text runs past its box instead of wrapping, so the box sets the centre rather than a
    // width limit.
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    t->SetRaycastTarget(false);
    return t;
}

Text* ShadowedLabel(RectTransform* parent, const std::string& name, float fontSize, Color color,
                    Color shadow, Vector2 size, Vector2 pos) {
    // The shadow is the earlier sibling, so it draws first and follows the front label.
    Text* back = Label(parent, name + "Shadow", fontSize, {shadow.r, shadow.g, shadow.b, 1}, size,
                       pos + Vector2{0, -5});
    Text* front = Label(parent, name, fontSize, color, size, pos);
    // The label itself is opaque; the shadow's alpha goes to TextShadow. The offset matches the
    // starting position above, so change both together.
    auto* s = back->gameObject()->AddComponent<TextShadow>();
    s->source = front;
    s->offset = {0, -5};
    s->alpha = shadow.a;
    return front;
}

}  // namespace LoopPartsStyle
