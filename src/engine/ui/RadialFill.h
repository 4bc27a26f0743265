#pragma once
#include "engine/core/Math.h"

namespace engine {

class VertexHelper;

// The part of a rectangle swept by a ray turning about a pivot, as a triangle fan.
// Angles in degrees, counter-clockwise from +x; a negative sweep turns clockwise.
// uv maps the rectangle linearly (v = 0 at the top).
void AddRadialFan(VertexHelper& vh, Rect r, Rect uv, Vector2 pivot, float startDeg, float sweepDeg,
                  Color c);

}  // namespace engine
