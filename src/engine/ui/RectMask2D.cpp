/*
 * Finds the world-space box a mask clips to by sending the local rectangle's four corners through
 * the local-to-world matrix and keeping their extremes.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/RectTransform.h"

namespace engine {

Rect RectMask2D::WorldBounds() const {
    const RectTransform* rt = transform();
    Rect r = rt->rect();
    const Matrix2D& m = rt->localToWorldMatrix();
    // All four are needed, since under rotation any corner can be an extreme.
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector2 c : corners) {
        Vector2 w = m * c;
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
