#pragma once
#include "engine/core/Math.h"

struct ButterfliesEffectConfig;

// Cubic Bézier flights of the score effects, in the effect layer's local space.
struct BezierPath {
    Vector3 p0, p1, p2, p3;
    Vector3 At(float t) const;
};

struct BezierFlight {
    // A butterfly from `start` to `end`: both handles bow to random sides, and the flight
    // lasts longer with distance and with the tile's stagger factor.
    static BezierPath ButterflyPath(Vector3 start, Vector3 end, const ButterfliesEffectConfig& c);
    static float ButterflyDuration(Vector3 start, Vector3 end, const ButterfliesEffectConfig& c,
                                   float additionalTimeMultiply);
    // A grass sprite: the curve bows to the right of the direction of flight.
    static BezierPath GrassPath(Vector3 start, Vector3 end, float startAngle, float endAngle,
                                float startFactor, float endFactor);
    // +1 when the drawn value rounds to an odd number, -1 when to an even one.
    static float ParitySign(float drawn);
    // The heading (z degrees) that points an object's top along prev -> now; keeps
    // `current` when the object has not moved.
    static float Heading(Vector2 prev, Vector2 now, float current);
};
