#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Graphic;
class Image;
class CanvasGroup;

// Shortcuts on UI components; each tween's target is the component (KillTweensOf(graphic)).
// Texts are graphics, so TweenColor and TweenFade serve them too.
Tween TweenColor(Graphic* g, Color to, float duration);
// Alpha only; the colour's other channels keep what they have at each step.
Tween TweenFade(Graphic* g, float alpha, float duration);
Tween TweenFade(CanvasGroup* group, float alpha, float duration);
Tween TweenFillAmount(Image* image, float fill, float duration);

}  // namespace engine
