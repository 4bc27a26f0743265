#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class Graphic;
class Image;
class CanvasGroup;

// Shortcuts on UI components; each tween's target is the component (DOKill(graphic)).
// Texts are graphics, so DOColor and DOFade serve them too.
Tween DOColor(Graphic* g, Color to, float duration);
// Alpha only; the colour's other channels keep what they have at each step.
Tween DOFade(Graphic* g, float alpha, float duration);
Tween DOFade(CanvasGroup* group, float alpha, float duration);
Tween DOFillAmount(Image* image, float fill, float duration);
