#include "engine/ui/RadialFill.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/VertexHelper.h"

namespace engine {

namespace {
Vector2 Direction(float deg) {
    Vector2 d{std::cos(deg * Deg2Rad), std::sin(deg * Deg2Rad)};
    // Axis-aligned rays must stay exactly on their axis, or a ray along an edge leaves
    // the rectangle at once.
    if (std::fabs(d.x) < 1e-6f) d.x = 0;
    if (std::fabs(d.y) < 1e-6f) d.y = 0;
    return d;
}

// Where a ray from p (inside or on r) leaves r.
Vector2 Exit(Rect r, Vector2 p, Vector2 d) {
    float t = 1e30f;
    if (d.x > 0) t = std::min(t, (r.xMax() - p.x) / d.x);
    if (d.x < 0) t = std::min(t, (r.xMin() - p.x) / d.x);
    if (d.y > 0) t = std::min(t, (r.yMax() - p.y) / d.y);
    if (d.y < 0) t = std::min(t, (r.yMin() - p.y) / d.y);
    if (t > 1e29f) t = 0;
    return p + d * t;
}

Vector2 UVAt(Rect r, Rect uv, Vector2 p) {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height};
}
}  // namespace

void AddRadialFan(VertexHelper& vh, Rect r, Rect uv, Vector2 pivot, float startDeg, float sweepDeg,
                  Color c) {
    if (std::fabs(sweepDeg) < 1e-4f || r.width <= 0 || r.height <= 0) return;
    const float sign = sweepDeg < 0 ? -1.f : 1.f;
    const float span = std::min(std::fabs(sweepDeg), 360.f);

    // Boundary points in sweep order: the start ray, the corners passed, the end ray.
    struct Pt {
        float offset;
        Vector2 p;
    };
    std::array<Pt, 6> pts{};
    int n = 0;
    pts[n++] = {0, Exit(r, pivot, Direction(startDeg))};
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    constexpr float eps = 1e-3f;
    for (Vector2 k : corners) {
        Vector2 d = k - pivot;
        if (d.sqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Rad2Deg;
        float off = std::fmod(sign * (a - startDeg), 360.f);
        if (off < 0) off += 360.f;
        if (off > eps && off < span - eps) pts[n++] = {off, k};
    }
    // At most four corners: a plain insertion sort (std::sort trips a false bounds warning here).
    for (int i = 2; i < n; ++i)
        for (int j = i; j > 1 && pts[j].offset < pts[j - 1].offset; --j)
            std::swap(pts[j], pts[j - 1]);
    pts[n++] = {span, Exit(r, pivot, Direction(startDeg + sign * span))};

    int center = vh.AddVert(pivot, c, UVAt(r, uv, pivot));
    int prev = vh.AddVert(pts[0].p, c, UVAt(r, uv, pts[0].p));
    for (int i = 1; i < n; ++i) {
        int cur = vh.AddVert(pts[i].p, c, UVAt(r, uv, pts[i].p));
        vh.AddTriangle(center, prev, cur);
        prev = cur;
    }
}

}  // namespace engine
