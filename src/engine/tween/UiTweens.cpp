#include "engine/tween/UiTweens.h"

#include "engine/tween/TweenProperty.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace {

using GraphicColor = tween_detail::Property<Graphic, Color, &Graphic::color, &Graphic::set_color>;
using GroupAlpha =
    tween_detail::Property<CanvasGroup, float, &CanvasGroup::alpha, &CanvasGroup::set_alpha>;
using ImageFill = tween_detail::Property<Image, float, &Image::fillAmount, &Image::set_fillAmount>;

}  // namespace

Tween DOColor(Graphic* g, Color to, float duration) {
    return GraphicColor::To(g, to, duration);
}

Tween DOFade(Graphic* g, float alpha, float duration) {
    return GraphicColor::AxisTo<3>(g, alpha, duration);
}

Tween DOFade(CanvasGroup* group, float alpha, float duration) {
    return GroupAlpha::To(group, alpha, duration);
}

Tween DOFillAmount(Image* image, float fill, float duration) {
    return ImageFill::To(image, fill, duration);
}
