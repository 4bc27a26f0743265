/*
 * Converts between window pixels, world space and canvas units, looking the scale up again on each
 * call. The window conversions only scale, while the world ones also flip y against the screen
 * height, as world y grows upwards and unit y downwards.
 */
#include "engine/ui/CanvasUnits.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

float CanvasUnits::scaleFactor() {
    // Read the scaler directly so a resize this frame is already reflected.
    if (Canvas* root = Canvas::mainRoot()) {
        if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            return scaler->ComputeScale(float(Screen::width), float(Screen::height));
        return root->scaleFactor();
    }
    return CanvasScaler::ScaleFor(float(Screen::width), float(Screen::height), {1080, 1920}, 0);
}

Vector2 CanvasUnits::FromWindowPixels(Vector2 px) {
    return px / scaleFactor();
}

Vector2 CanvasUnits::ToWindowPixels(Vector2 units) {
    return units * scaleFactor();
}

Vector2 CanvasUnits::FromWorld(Vector2 w) {
    float s = scaleFactor();
    // At scale 2 in a window 1000 pixels high, world y 900 lies 100 pixels below the top, so it
    // becomes 50 units.
    return {w.x / s, (float(Screen::height) - w.y) / s};
}

Vector2 CanvasUnits::ToWorld(Vector2 units) {
    float s = scaleFactor();
    return {units.x * s, float(Screen::height) - units.y * s};
}

Rect CanvasUnits::BoundsOf(const RectTransform* rt) {
    if (!rt) return {};
    Rect r = rt->rect();
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Matrix2D& m = rt->localToWorldMatrix();
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // Rotation and the y flip can make any corner the lowest or leftmost, so the bounds are
    // gathered from all four after conversion.
    for (Vector2 c : corners) {
        Vector2 u = FromWorld(m * c);
        lo = {std::min(lo.x, u.x), std::min(lo.y, u.y)};
        hi = {std::max(hi.x, u.x), std::max(hi.y, u.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 CanvasUnits::canvasSize() {
    float s = scaleFactor();
    return {Screen::width / s, Screen::height / s};
}

}  // namespace engine
