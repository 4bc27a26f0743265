#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Clips the drawing and the raycasts of everything below it (not its own graphic) to
// its rectangle, taken as its axis-aligned bounds in the window; nested masks intersect.
class RectMask2D : public UIBehaviour {
  public:
    Kind uiKind() const override { return Kind::RectMask; }
    // Bounds in world space (window pixels, bottom-left origin, y up).
    Rect WorldBounds() const;
};

}  // namespace engine
