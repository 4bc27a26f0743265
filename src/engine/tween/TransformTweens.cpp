#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/TweenValue.h"

using tween_detail::Core;
using tween_detail::MakeProperty;
using tween_detail::MakePunch;

namespace {

RectTransform* Rt(Core& c) {
    return static_cast<RectTransform*>(c.obj);
}

// Read and write functions for one RectTransform property, whole or one axis of it.
template <class V, V (RectTransform::*Get)() const, void (RectTransform::*Set)(V)>
struct Prop {
    static void Read(Core& c, float* o) { TweenValue<V>::Pack((Rt(c)->*Get)(), o); }
    static void Write(Core& c, const float* v) { (Rt(c)->*Set)(TweenValue<V>::Unpack(v)); }
    template <int Axis>
    static void ReadAxis(Core& c, float* o) {
        float all[4];
        Read(c, all);
        o[0] = all[Axis];
    }
    // The other axes keep the values they have now.
    template <int Axis>
    static void WriteAxis(Core& c, const float* v) {
        float all[4];
        Read(c, all);
        all[Axis] = v[0];
        Write(c, all);
    }
};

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

template <class P, class V>
Tween Whole(RectTransform* rt, V to, float d) {
    float e[4] = {};
    TweenValue<V>::Pack(to, e);
    return MakeProperty(rt, TweenValue<V>::dims, e, d, P::Read, P::Write);
}

template <class P, int Axis>
Tween OneAxis(RectTransform* rt, float to, float d) {
    return MakeProperty(rt, 1, &to, d, P::template ReadAxis<Axis>, P::template WriteAxis<Axis>);
}

template <class P, class V>
Tween PunchOf(RectTransform* rt, V punch, float d, int vibrato, float elasticity) {
    float e[4] = {};
    TweenValue<V>::Pack(punch, e);
    return MakePunch(rt, TweenValue<V>::dims, e, d, vibrato, elasticity, P::Read, P::Write);
}

}  // namespace

Tween DOScale(RectTransform* rt, Vector3 to, float d) {
    return Whole<Scale>(rt, to, d);
}
Tween DOScale(RectTransform* rt, float to, float d) {
    return Whole<Scale>(rt, Vector3{to, to, to}, d);
}
Tween DOScaleX(RectTransform* rt, float to, float d) {
    return OneAxis<Scale, 0>(rt, to, d);
}
Tween DOScaleY(RectTransform* rt, float to, float d) {
    return OneAxis<Scale, 1>(rt, to, d);
}

Tween DOLocalMove(RectTransform* rt, Vector3 to, float d) {
    return Whole<LocalPos>(rt, to, d);
}
Tween DOLocalMoveX(RectTransform* rt, float to, float d) {
    return OneAxis<LocalPos, 0>(rt, to, d);
}
Tween DOLocalMoveY(RectTransform* rt, float to, float d) {
    return OneAxis<LocalPos, 1>(rt, to, d);
}
Tween DOMove(RectTransform* rt, Vector3 to, float d) {
    return Whole<WorldPos>(rt, to, d);
}
Tween DOMoveX(RectTransform* rt, float to, float d) {
    return OneAxis<WorldPos, 0>(rt, to, d);
}
Tween DOMoveY(RectTransform* rt, float to, float d) {
    return OneAxis<WorldPos, 1>(rt, to, d);
}

Tween DOAnchorPos(RectTransform* rt, Vector2 to, float d) {
    return Whole<Anchor>(rt, to, d);
}
Tween DOAnchorPosX(RectTransform* rt, float to, float d) {
    return OneAxis<Anchor, 0>(rt, to, d);
}
Tween DOAnchorPosY(RectTransform* rt, float to, float d) {
    return OneAxis<Anchor, 1>(rt, to, d);
}
Tween DOSizeDelta(RectTransform* rt, Vector2 to, float d) {
    return Whole<Size>(rt, to, d);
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
    return PunchOf<Scale>(rt, p, d, vibrato, elasticity);
}
Tween DOPunchPosition(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return PunchOf<LocalPos>(rt, p, d, vibrato, elasticity);
}
Tween DOPunchAnchorPos(RectTransform* rt, Vector2 p, float d, int vibrato, float elasticity) {
    return PunchOf<Anchor>(rt, p, d, vibrato, elasticity);
}
Tween DOPunchRotation(RectTransform* rt, Vector3 p, float d, int vibrato, float elasticity) {
    return PunchOf<LocalRot>(rt, p.z, d, vibrato, elasticity);
}
