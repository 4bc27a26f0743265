/*
 * Builds the cubic curves and durations for flights from a start to an end point, and samples
 * them. The path builders fix the end points and place two handles: the butterfly ones from random
 * draws, the grass ones from given angles and factors. The x and y lengths used for handles,
 * distance and duration ignore z. At is then evaluated per step, and Heading turns two successive
 * samples into an angle.
 */
#include "progress/BezierFlight.h"

#include <cmath>

#include "engine/core/Helper.h"
#include "engine/core/Random.h"
#include "progress/ButterfliesEffectConfig.h"

using namespace engine;

// The four weights add up to 1, so t = 0 gives p0 and t = 1 gives p3 exactly. At t = 0.5 they are
// 1/8, 3/8, 3/8 and 1/8.
Vector3 BezierPath::At(float t) const {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

float BezierFlight::ParitySign(float drawn) {
    // Tested against 0 rather than 1 because a negative odd number leaves -1: a draw of -3 still
    // counts as odd.
    return (Mathf::RoundToInt(drawn) % 2 != 0) ? 1.0f : -1.0f;
}

BezierPath BezierFlight::ButterflyPath(Vector3 start, Vector3 end,
                                       const ButterfliesEffectConfig& c) {
    const Vector2 d = Vector2(end) - Vector2(start);
    const float m = d.magnitude();
    // Equal end points have no direction; the zero vector avoids dividing by zero and puts both
    // handles on their end points.
    const Vector2 u = m > 0 ? d / m : Vector2{};
    const float reach = m * c.lengthEffectFactor;
    // The sideways bow grows with the square of the distance: twice as far means four times the
    // offset for the same draws.
    const Vector2 side = Helper::RotateVector2DUI(u, 90) * (reach * reach);

    const float sx = Random::Range(c.deltaMinPosStartX, c.deltaMaxPosStartX);
    const float sy = Random::Range(c.deltaMinPosStartY, c.deltaMaxPosStartY);
    const float fx = Random::Range(c.deltaMinPosFinalX, c.deltaMaxPosFinalX);
    // Both negated and swapped, so the lower bound stays first: 200 to 400 becomes -400 to -200.
    // With positive settings the end handle's y factor is opposite in sign to the start handle's.
    const float fy = Random::Range(-c.deltaMaxPosFinalY, -c.deltaMinPosFinalY);

    BezierPath p;
    p.p0 = start;
    p.p3 = end;
    p.p1 = start + Vector3(ParitySign(sx) * sx * side.x, sy * side.y, 0);
    p.p2 = end + Vector3(ParitySign(fx) * fx * side.x, fy * side.y, 0);
    return p;
}

float BezierFlight::ButterflyDuration(Vector3 start, Vector3 end, const ButterfliesEffectConfig& c,
                                      float e) {
    const float m = (Vector2(end) - Vector2(start)).magnitude();
    // Proportional to distance, so coinciding points give 0. With the default settings, 1000 units
    // and e = 2 give (0.9 + 0.15 * 2) * (1000 * 0.001) = 1.2 seconds.
    return (c.duration + c.addInTime * e) * (m * c.lengthEffectFactorDuration);
}

BezierPath BezierFlight::GrassPath(Vector3 start, Vector3 end, float startAngle, float endAngle,
                                   float startFactor, float endFactor) {
    const Vector2 a = Helper::RotateVector2DUI(Vector2(end) - Vector2(start), startAngle);
    // Measured backwards from the end, hence the negated angle: equal start and end angles then
    // put both handles on the same side of the line.
    const Vector2 b = Helper::RotateVector2DUI(Vector2(start) - Vector2(end), -endAngle);
    BezierPath p;
    p.p0 = start;
    p.p3 = end;
    p.p1 = start + Vector3(a * startFactor);
    p.p2 = end + Vector3(b * endFactor);
    return p;
}

float BezierFlight::Heading(Vector2 prev, Vector2 now, float current) {
    const Vector2 step = now - prev;
    // A step shorter than about a millionth of a unit has no usable direction, and normalizing it
    // would make the object jump to an arbitrary angle.
    if (step.sqrMagnitude() < 1e-12f) return current;
    return Helper::AngleFromDirUI(step.normalized());
}
