#pragma once
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenFactory.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// Internals: read and write functions for one property of an engine object, whole or one
// axis of it, as plain functions (a shortcut tween then needs no closure).
namespace tween_detail {

template <class Owner, class V, V (Owner::*Get)() const, void (Owner::*Set)(V)>
struct Property {
    static Owner* Of(Core& c) { return static_cast<Owner*>(c.obj); }
    static void Read(Core& c, float* o) { TweenValue<V>::Pack((Of(c)->*Get)(), o); }
    static void Write(Core& c, const float* v) { (Of(c)->*Set)(TweenValue<V>::Unpack(v)); }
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

    static Tween To(Owner* target, V to, float duration) {
        float e[4] = {};
        TweenValue<V>::Pack(to, e);
        return MakeProperty(target, TweenValue<V>::dims, e, duration, Read, Write);
    }
    template <int Axis>
    static Tween AxisTo(Owner* target, float to, float duration) {
        return MakeProperty(target, 1, &to, duration, ReadAxis<Axis>, WriteAxis<Axis>);
    }
    static Tween Punch(Owner* target, V punch, float duration, int vibrato, float elasticity) {
        float e[4] = {};
        TweenValue<V>::Pack(punch, e);
        return MakePunch(target, TweenValue<V>::dims, e, duration, vibrato, elasticity, Read,
                         Write);
    }
};

}  // namespace tween_detail

}  // namespace engine
