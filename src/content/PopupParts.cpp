/*
 * Composes shared popup pieces out of the PopupStyle primitives. Each function attaches its
 * objects to the given parent and returns the one a caller may need to keep, except Spin, which
 * adds an animation to an existing object. Sunburst is a tinted picture turned by Spin.
 */
#include "content/PopupParts.h"

#include "content/PopupStyle.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

using namespace PopupStyle;

namespace PopupParts {

Text* ValueBox(RectTransform* parent, const std::string& name, const std::string& caption,
               Vector2 pos, Vector2 size) {
    Image* box = Box(parent, size, pos);
    box->gameObject()->name = name + "Box";
    RectTransform* b = box->transform();
    Label(b, name + "Caption", caption, 44, kInkSoft, {size.x - 20, 60}, {0, size.y / 2 - 48});
    return Label(b, name, "", 84, kInk, {size.x - 20, 110}, {0, -22});
}

Button* VideoButton(RectTransform* parent, const std::string& name, const std::string& caption,
                    Vector2 size, Vector2 pos, std::function<void()> onClick) {
    Button* btn = PillButton(parent, name, "btn_purple", size, pos, std::move(onClick));
    // Icon and caption are placed to sit side by side. At width 350 the icon spans -133 to -61 and
    // the caption, 200 wide around 44, spans -56 to 144.
    Picture(btn->transform(), "popup_icon_video", {72, 54}, {-size.x / 2 + 78, 8});
    ShadowLabel(btn->transform(), "Caption", caption, 58, {size.x - 150, size.y - 30}, {44, 6});
    return btn;
}

void Spin(GameObject* go, float period) {
    AnimationClip clip;
    clip.name = "Spin";
    clip.length = period;
    clip.loop = true;
    // The end angle looks the same as the start, so the loop repeats without a jump; the minus
    // sign makes the turn clockwise.
    clip.rotation = {{0, 0}, {period, -360}};
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(std::move(clip));
    // Must equal the clip's name, by which the animation finds it.
    anim->clip = "Spin";
    anim->playAutomatically = true;
}

GameObject* Sunburst(RectTransform* parent, Vector2 size, Vector2 pos, float alpha) {
    Image* rays = Picture(parent, "popup_sunburst", size, pos);
    rays->SetColor({1, 1, 1, alpha});
    Spin(rays->gameObject(), 24);
    return rays->gameObject();
}

}  // namespace PopupParts
