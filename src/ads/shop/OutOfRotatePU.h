#pragma once
#include "core/RotateSide.h"
#include "engine/core/Math.h"
#include "ui/AnimPopupBase.h"

namespace engine {
class Image;
}  // namespace engine

// The small offer that opens over a rotate button when no rotate is left. Its arrow sits
// over the button; the box reaches out to the side that has room.
class OutOfRotatePU : public AnimPopupBase {
  public:
    engine::Image* imgArrow = nullptr;
    float xSideLeftPivot = 0.3f;
    float xSideRightPivot = 0.8f;

    // Places the offer at the button (world position) on its side.
    void Setup(engine::Vector3 position, Side side);
    void ShowShop();
    // Opens the offer at a rotate button; the rotate buttons call it through the match.
    static OutOfRotatePU* ShowAt(engine::Vector3 position, Side side);
};
