#include "content/LoopPartsStyle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/TextShadow.h"

namespace LoopPartsStyle {

GameObject* Child(RectTransform* parent, const std::string& name, Vector2 size, Vector2 pos) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go;
}

Image* Picture(RectTransform* parent, const std::string& name, const std::string& sprite,
               Vector2 size, Vector2 pos) {
    auto* img = Child(parent, name, size, pos)->AddComponent<Image>();
    img->set_sprite(Sprites::Get(sprite, size));
    img->set_raycastTarget(false);
    return img;
}

Text* Label(RectTransform* parent, const std::string& name, float fontSize, Color color,
            Vector2 size, Vector2 pos) {
    auto* t = Child(parent, name, size, pos)->AddComponent<Text>();
    t->set_fontSize(fontSize);
    t->set_color(color);
    t->set_alignment(TextAnchor::MiddleCenter);
    t->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    t->set_raycastTarget(false);
    return t;
}

Text* ShadowedLabel(RectTransform* parent, const std::string& name, float fontSize, Color color,
                    Color shadow, Vector2 size, Vector2 pos) {
    // The shadow is the earlier sibling, so it draws first and follows the front label.
    Text* back = Label(parent, name + "Shadow", fontSize, {shadow.r, shadow.g, shadow.b, 1}, size,
                       pos + Vector2{0, -5});
    Text* front = Label(parent, name, fontSize, color, size, pos);
    auto* s = back->gameObject()->AddComponent<TextShadow>();
    s->source = front;
    s->offset = {0, -5};
    s->alpha = shadow.a;
    return front;
}

}  // namespace LoopPartsStyle
