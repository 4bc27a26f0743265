#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class RectTransform;

// How a rotation tween reaches its end angle.
enum class RotateMode {
    Fast,           // the shortest way round
    FastBeyond360,  // exactly as given, so 720 turns twice
};

// Shortcuts on a RectTransform; each tween's target is the transform, so DOKill(rt) ends
// them, and a destroyed transform ends them silently. Single-axis tweens leave the other
// axes as they are at each step.
Tween DOScale(RectTransform* rt, Vector3 to, float duration);
Tween DOScale(RectTransform* rt, float to, float duration);
Tween DOScaleX(RectTransform* rt, float to, float duration);
Tween DOScaleY(RectTransform* rt, float to, float duration);

Tween DOLocalMove(RectTransform* rt, Vector3 to, float duration);
Tween DOLocalMoveX(RectTransform* rt, float to, float duration);
Tween DOLocalMoveY(RectTransform* rt, float to, float duration);
// World space (window pixels under the root canvas).
Tween DOMove(RectTransform* rt, Vector3 to, float duration);
Tween DOMoveX(RectTransform* rt, float to, float duration);
Tween DOMoveY(RectTransform* rt, float to, float duration);

Tween DOAnchorPos(RectTransform* rt, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* rt, float to, float duration);
Tween DOAnchorPosY(RectTransform* rt, float to, float duration);
Tween DOSizeDelta(RectTransform* rt, Vector2 to, float duration);

// z rotation in degrees; only the z of the Euler angles counts in 2D.
Tween DOLocalRotate(RectTransform* rt, Vector3 euler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DORotate(RectTransform* rt, Vector3 euler, float duration,
               RotateMode mode = RotateMode::Fast);
Tween DOLocalRotateZ(RectTransform* rt, float z, float duration,
                     RotateMode mode = RotateMode::Fast);
Tween DORotateZ(RectTransform* rt, float z, float duration, RotateMode mode = RotateMode::Fast);

// Punches swing around the value they start from and end exactly on it.
Tween DOPunchScale(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1);
Tween DOPunchPosition(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween DOPunchAnchorPos(RectTransform* rt, Vector2 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
Tween DOPunchRotation(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
