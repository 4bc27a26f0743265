/*
 * Converts each supported value type to and from a flat float array, one component per element.
 * The primary template is only declared, so tweening a type with no specialization here fails to
 * compile. Tweens::To packs the end value and each getter result, and unpacks before each setter
 * call; Pack writes just the first dims floats.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// How the value types the library animates pack into the four floats of a tween record.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static constexpr int dims = 1;
    static void Pack(float v, float* o) { o[0] = v; }
    static float Unpack(const float* i) { return i[0]; }
};

template <>
struct TweenValue<Vector2> {
    static constexpr int dims = 2;
    static void Pack(Vector2 v, float* o) {
        o[0] = v.x;
        o[1] = v.y;
    }
    static Vector2 Unpack(const float* i) { return {i[0], i[1]}; }
};

template <>
struct TweenValue<Vector3> {
    static constexpr int dims = 3;
    static void Pack(Vector3 v, float* o) {
        o[0] = v.x;
        o[1] = v.y;
        o[2] = v.z;
    }
    static Vector3 Unpack(const float* i) { return {i[0], i[1], i[2]}; }
};

template <>
struct TweenValue<Color> {
    static constexpr int dims = 4;
    static void Pack(Color v, float* o) {
        o[0] = v.r;
        o[1] = v.g;
        o[2] = v.b;
        o[3] = v.a;
    }
    static Color Unpack(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};

}  // namespace engine
