#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class RectTransform;

// How a rotation tween reaches its end angle.
enum class RotateMode {
    Fast,           // the shortest way round
    FastBeyond360,  // exactly as given, so 720 turns twice
};

// Shortcuts on a RectTransform; each tween's target is the transform, so KillTweensOf(rt) ends
// them, and a destroyed transform ends them silently. Single-axis tweens leave the other
// axes as they are at each step.
Tween TweenScale(RectTransform* rt, Vector3 to, float duration);
Tween TweenScale(RectTransform* rt, float to, float duration);
Tween TweenScaleX(RectTransform* rt, float to, float duration);
Tween TweenScaleY(RectTransform* rt, float to, float duration);

Tween TweenLocalMove(RectTransform* rt, Vector3 to, float duration);
Tween TweenLocalMoveX(RectTransform* rt, float to, float duration);
Tween TweenLocalMoveY(RectTransform* rt, float to, float duration);
// World space (window pixels under the root canvas).
Tween TweenMove(RectTransform* rt, Vector3 to, float duration);
Tween TweenMoveX(RectTransform* rt, float to, float duration);
Tween TweenMoveY(RectTransform* rt, float to, float duration);

Tween TweenAnchorPos(RectTransform* rt, Vector2 to, float duration);
Tween TweenAnchorPosX(RectTransform* rt, float to, float duration);
Tween TweenAnchorPosY(RectTransform* rt, float to, float duration);
Tween TweenSizeDelta(RectTransform* rt, Vector2 to, float duration);

// z rotation in degrees; only the z of the Euler angles counts in 2D.
Tween TweenLocalRotate(RectTransform* rt, Vector3 euler, float duration,
                       RotateMode mode = RotateMode::Fast);
Tween TweenRotate(RectTransform* rt, Vector3 euler, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween TweenLocalRotateZ(RectTransform* rt, float z, float duration,
                        RotateMode mode = RotateMode::Fast);
Tween TweenRotateZ(RectTransform* rt, float z, float duration, RotateMode mode = RotateMode::Fast);

// Punches swing around the value they start from and end exactly on it.
Tween TweenPunchScale(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tween TweenPunchPosition(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);
Tween TweenPunchAnchorPos(RectTransform* rt, Vector2 punch, float duration, int vibrato = 10,
                          float elasticity = 1);
Tween TweenPunchRotation(RectTransform* rt, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1);

}  // namespace engine
