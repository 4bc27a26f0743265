/*
 * Maps each shortcut on a RectTransform to a getter and setter pair, from which the Property
 * template makes the tween. Scale, positions, anchors, size and local rotation use the transform's
 * own accessors. World rotation has its own read and write functions, since it is set through the
 * local angle. Rotation tweens meet in Rotate, which picks the space and the way round; punches go
 * straight to the property's Punch.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

using tween_detail::Core;
using tween_detail::MakeProperty;

namespace {

// The cast is unchecked, so obj must be a RectTransform; Rotate passes one to MakeProperty.
RectTransform* Rt(Core& c) {
    return static_cast<RectTransform*>(c.obj);
}

// Binding the accessors as template arguments gives each property its own static Read and Write,
// which Rotate can pass as plain function pointers.
template <class V, V (RectTransform::*Get)() const, void (RectTransform::*Set)(V)>
using Prop = tween_detail::Property<RectTransform, V, Get, Set>;

using Scale = Prop<Vector3, &RectTransform::localScale, &RectTransform::SetLocalScale>;
using LocalPos = Prop<Vector3, &RectTransform::localPosition, &RectTransform::SetLocalPosition>;
using WorldPos = Prop<Vector3, &RectTransform::position, &RectTransform::SetPosition>;
using Anchor = Prop<Vector2, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>;
using Size = Prop<Vector2, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta>;
using LocalRot = Prop<float, &RectTransform::localRotationZ, &RectTransform::SetLocalRotationZ>;

void ReadWorldRot(Core& c, float* o) {
    o[0] = Rt(c)->worldRotationZ();
}
void WriteWorldRot(Core& c, const float* v) {
    RectTransform* rt = Rt(c);
    RectTransform* p = rt->parent();
    // The parent's angle is read again at each write, so the world angle holds even while the
    // parent turns. For a world angle of 90 under a parent at 30, the local angle becomes 60.
    rt->SetLocalRotationZ(v[0] - (p ? p->worldRotationZ() : 0.0f));
}

// The end angle moved by whole turns to lie within half a turn of the start.
void ShortestTurn(Core& c) {
    // This needs from to be filled in already. Going from 10 to 350 gives 340, then -20, so the
    // end becomes -10; from 0 to 720 gives 0, so nothing turns. A difference of exactly 180 keeps
    // its sign.
    float d = std::fmod(c.to[0] - c.from[0], 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    c.to[0] = c.from[0] + d;
}

// Reader and writer must belong to the same space, so both are chosen by the same flag. In the
// other mode no adjustment is passed, and the end angle stays as given.
Tween Rotate(RectTransform* rt, float z, float duration, RotateMode mode, bool world) {
    return MakeProperty(rt, 1, &z, duration, world ? ReadWorldRot : LocalRot::Read,
                        world ? WriteWorldRot : LocalRot::Write,
                        mode == RotateMode::Fast ? ShortestTurn : nullptr);
}

}  // namespace

Tween TweenScale(RectTransform* rt, Vector3 to, float d) {
    return Scale::To(rt, to, d);
}
Tween TweenScale(RectTransform* rt, float to, float d) {
    // The one factor goes to z as well as x and y.
    return Scale::To(rt, Vector3{to, to, to}, d);
}
Tween TweenScaleX(RectTransform* rt, float to, float d) {
    // The template argument is the axis index: 0 for x, 1 for y.
    return Scale::AxisTo<0>(rt, to, d);
}
Tween TweenScaleY(RectTransform* rt, float to, float d) {
    return Scale::AxisTo<1>(rt, to, d);
}

Tween TweenLocalMove(RectTransform* rt, Vector3 to, float d) {
    return LocalPos::To(rt, to, d);
}
Tween TweenLocalMoveX(RectTransform* rt, float to, float d) {
    return LocalPos::AxisTo<0>(rt, to, d);
}
Tween TweenLocalMoveY(RectTransform* rt, float to, float d) {
    return LocalPos::AxisTo<1>(rt, to, d);
}
Tween TweenMove(RectTransform* rt, Vector3 to, float d) {
    return WorldPos::To(rt, to, d);
}
Tween TweenMoveX(RectTransform* rt, float to, float d) {
    return WorldPos::AxisTo<0>(rt, to, d);
}
Tween TweenMoveY(RectTransform* rt, float to, float d) {
    return WorldPos::AxisTo<1>(rt, to, d);
}

Tween TweenAnchorPos(RectTransform* rt, Vector2 to, float d) {
    return Anchor::To(rt, to, d);
}
Tween TweenAnchorPosX(RectTransform* rt, float to, float d) {
    return Anchor::AxisTo<0>(rt, to, d);
}
Tween TweenAnchorPosY(RectTransform* rt, float to, float d) {
    return Anchor::AxisTo<1>(rt, to, d);
}
Tween TweenSizeDelta(RectTransform* rt, Vector2 to, float d) {
    return Size::To(rt, to, d);
}

// Only e.z is passed on; the x and y angles are dropped.
Tween TweenLocalRotate(RectTransform* rt, Vector3 e, float d, RotateMode m) {
    return Rotate(rt, e.z, d, m, false);
}
Tween TweenRotate(RectTransform* rt, Vector3 e, float d, RotateMode m) {
    return Rotate(rt, e.z, d, m, true);
}
Tween TweenLocalRotateZ(RectTransform* rt, float z, float d, RotateMode m) {
    return Rotate(rt, z, d, m, false);
}
Tween TweenRotateZ(RectTransform* rt, float z, float d, RotateMode m) {
    return Rotate(rt, z, d, m, true);
}

Tween TweenPunchScale(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return Scale::Punch(rt, p, d, vibrato, elasticity);
}
Tween TweenPunchPosition(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return LocalPos::Punch(rt, p, d, vibrato, elasticity);
}
Tween TweenPunchAnchorPos(RectTransform* rt, Vector2 p, float d, int vibrato, float elasticity) {
    return Anchor::Punch(rt, p, d, vibrato, elasticity);
}
// The punch does not pass through Rotate, so its angle is not reduced to the shortest turn there.
// Only p.z is used, as a swing of the local angle.
Tween TweenPunchRotation(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return LocalRot::Punch(rt, p.z, d, vibrato, elasticity);
}

}  // namespace engine
