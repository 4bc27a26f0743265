#pragma once
#include "engine/core/Math.h"

struct ButterfliesEffectConfig;

// Cubic Bézier flights of the score effects, in the effect layer's local space.
struct BezierPath {
    engine::Vector3 p0, p1, p2, p3;
    engine::Vector3 At(float t) const;
};

struct BezierFlight {
    // A butterfly from `start` to `end`: both handles bow to random sides, and the flight
    // lasts longer with distance and with the tile's stagger factor.
    static BezierPath ButterflyPath(engine::Vector3 start, engine::Vector3 end,
                                    const ButterfliesEffectConfig& c);
    static float ButterflyDuration(engine::Vector3 start, engine::Vector3 end,
                                   const ButterfliesEffectConfig& c, float additionalTimeMultiply);
    // A grass sprite: the curve bows to the right of the direction of flight.
    static BezierPath GrassPath(engine::Vector3 start, engine::Vector3 end, float startAngle,
                                float endAngle, float startFactor, float endFactor);
    // +1 when the drawn value rounds to an odd number, -1 when to an even one.
    static float ParitySign(float drawn);
    // The heading (z degrees) that points an object's top along prev -> now; keeps
    // `current` when the object has not moved.
    static float Heading(engine::Vector2 prev, engine::Vector2 now, float current);
};
