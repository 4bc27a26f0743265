#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/tween/TweenProperty.h"

using tween_detail::Core;
using tween_detail::MakeProperty;

namespace {

RectTransform* Rt(Core& c) {
    return static_cast<RectTransform*>(c.obj);
}

template <class V, V (RectTransform::*Get)() const, void (RectTransform::*Set)(V)>
using Prop = tween_detail::Property<RectTransform, V, Get, Set>;

using Scale = Prop<Vector3, &RectTransform::localScale, &RectTransform::set_localScale>;
using LocalPos = Prop<Vector3, &RectTransform::localPosition, &RectTransform::set_localPosition>;
using WorldPos = Prop<Vector3, &RectTransform::position, &RectTransform::set_position>;
using Anchor =
    Prop<Vector2, &RectTransform::anchoredPosition, &RectTransform::set_anchoredPosition>;
using Size = Prop<Vector2, &RectTransform::sizeDelta, &RectTransform::set_sizeDelta>;
using LocalRot = Prop<float, &RectTransform::localRotationZ, &RectTransform::set_localRotationZ>;

void ReadWorldRot(Core& c, float* o) {
    o[0] = Rt(c)->worldRotationZ();
}
void WriteWorldRot(Core& c, const float* v) {
    RectTransform* rt = Rt(c);
    RectTransform* p = rt->parent();
    rt->set_localRotationZ(v[0] - (p ? p->worldRotationZ() : 0.0f));
}

// The end angle moved by whole turns to lie within half a turn of the start.
void ShortestTurn(Core& c) {
    float d = std::fmod(c.to[0] - c.from[0], 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    c.to[0] = c.from[0] + d;
}

Tween Rotate(RectTransform* rt, float z, float duration, RotateMode mode, bool world) {
    return MakeProperty(rt, 1, &z, duration, world ? ReadWorldRot : LocalRot::Read,
                        world ? WriteWorldRot : LocalRot::Write,
                        mode == RotateMode::Fast ? ShortestTurn : nullptr);
}

}  // namespace

Tween DOScale(RectTransform* rt, Vector3 to, float d) {
    return Scale::To(rt, to, d);
}
Tween DOScale(RectTransform* rt, float to, float d) {
    return Scale::To(rt, Vector3{to, to, to}, d);
}
Tween DOScaleX(RectTransform* rt, float to, float d) {
    return Scale::AxisTo<0>(rt, to, d);
}
Tween DOScaleY(RectTransform* rt, float to, float d) {
    return Scale::AxisTo<1>(rt, to, d);
}

Tween DOLocalMove(RectTransform* rt, Vector3 to, float d) {
    return LocalPos::To(rt, to, d);
}
Tween DOLocalMoveX(RectTransform* rt, float to, float d) {
    return LocalPos::AxisTo<0>(rt, to, d);
}
Tween DOLocalMoveY(RectTransform* rt, float to, float d) {
    return LocalPos::AxisTo<1>(rt, to, d);
}
Tween DOMove(RectTransform* rt, Vector3 to, float d) {
    return WorldPos::To(rt, to, d);
}
Tween DOMoveX(RectTransform* rt, float to, float d) {
    return WorldPos::AxisTo<0>(rt, to, d);
}
Tween DOMoveY(RectTransform* rt, float to, float d) {
    return WorldPos::AxisTo<1>(rt, to, d);
}

Tween DOAnchorPos(RectTransform* rt, Vector2 to, float d) {
    return Anchor::To(rt, to, d);
}
Tween DOAnchorPosX(RectTransform* rt, float to, float d) {
    return Anchor::AxisTo<0>(rt, to, d);
}
Tween DOAnchorPosY(RectTransform* rt, float to, float d) {
    return Anchor::AxisTo<1>(rt, to, d);
}
Tween DOSizeDelta(RectTransform* rt, Vector2 to, float d) {
    return Size::To(rt, to, d);
}

Tween DOLocalRotate(RectTransform* rt, Vector3 e, float d, RotateMode m) {
    return Rotate(rt, e.z, d, m, false);
}
Tween DORotate(RectTransform* rt, Vector3 e, float d, RotateMode m) {
    return Rotate(rt, e.z, d, m, true);
}
Tween DOLocalRotateZ(RectTransform* rt, float z, float d, RotateMode m) {
    return Rotate(rt, z, d, m, false);
}
Tween DORotateZ(RectTransform* rt, float z, float d, RotateMode m) {
    return Rotate(rt, z, d, m, true);
}

Tween DOPunchScale(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return Scale::Punch(rt, p, d, vibrato, elasticity);
}
Tween DOPunchPosition(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return LocalPos::Punch(rt, p, d, vibrato, elasticity);
}
Tween DOPunchAnchorPos(RectTransform* rt, Vector2 p, float d, int vibrato, float elasticity) {
    return Anchor::Punch(rt, p, d, vibrato, elasticity);
}
Tween DOPunchRotation(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return LocalRot::Punch(rt, p.z, d, vibrato, elasticity);
}
