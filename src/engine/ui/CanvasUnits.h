#pragma once
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class Canvas;

// Canvas units of the root canvas as scripts and the state dump speak them: x from the
// left edge, y from the top edge. With the 1080 x 1920 reference, a 540 x 960 or a
// 1080 x 1920 window both give a canvas of exactly 1080 x 1920 units.
class CanvasUnits {
  public:
    // The root canvas's scale factor (window pixels per canvas unit). Without a canvas,
    // the default scaler's answer for the current Screen size.
    static float scaleFactor();
    static Vector2 FromWindowPixels(Vector2 windowPx);  // top-left window px -> units
    static Vector2 ToWindowPixels(Vector2 units);       // units -> top-left window px
    // World space (window pixels, bottom-left origin, y up) <-> units.
    static Vector2 FromWorld(Vector2 world);
    static Vector2 ToWorld(Vector2 units);
    // Axis-aligned bounds of the transform's rectangle (rotation and scale honoured),
    // top-left origin.
    static Rect BoundsOf(const RectTransform* rt);
    // Size of the root canvas in units.
    static Vector2 canvasSize();
};

}  // namespace engine
