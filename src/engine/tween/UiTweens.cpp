/*
 * Builds tweens on UI components from Property bindings, which fix the component type, value type,
 * getter and setter at compile time. Each shortcut just picks its binding and passes the arguments
 * on.
 */
#include "engine/tween/UiTweens.h"

#include "engine/tween/TweenProperty.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

using GraphicColor = tween_detail::Property<Graphic, Color, &Graphic::color, &Graphic::SetColor>;
using GroupAlpha =
    tween_detail::Property<CanvasGroup, float, &CanvasGroup::alpha, &CanvasGroup::SetAlpha>;
using ImageFill = tween_detail::Property<Image, float, &Image::fillAmount, &Image::SetFillAmount>;

}  // namespace

Tween TweenColor(Graphic* g, Color to, float duration) {
    return GraphicColor::To(g, to, duration);
}

Tween TweenFade(Graphic* g, float alpha, float duration) {
    // Index 3 is alpha, following the r, g, b, a order in which TweenValue packs a Color.
    return GraphicColor::AxisTo<3>(g, alpha, duration);
}

Tween TweenFade(CanvasGroup* group, float alpha, float duration) {
    return GroupAlpha::To(group, alpha, duration);
}

Tween TweenFillAmount(Image* image, float fill, float duration) {
    return ImageFill::To(image, fill, duration);
}

}  // namespace engine
