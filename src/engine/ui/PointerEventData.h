#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

class GameObject;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// What a pointer handler is told. Positions are screen pixels with the origin at the
// bottom-left and y up, the same as world space under a root canvas.
// To cancel a press from a down handler, set pointerPress to nullptr (and
// eligibleForClick to false): the object then gets no up, no click and no drag.
// Setting pointerDrag to nullptr in a begin-drag handler cancels that drag.
class PointerEventData {
  public:
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // movement since the last event, screen pixels
    Vector2 pressPosition;
    Weak<GameObject> pointerPress;
    Weak<GameObject> rawPointerPress;  // the object hit at the press
    Weak<GameObject> pointerDrag;
    Weak<GameObject> pointerEnter;
    Weak<GameObject> lastPress;  // the object of the previous press, for clickCount
    std::vector<Weak<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    double clickTime = 0;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool used() const { return used_; }
    void Use() { used_ = true; }
    void Reset() { used_ = false; }

  private:
    bool used_ = false;
};

}  // namespace engine
