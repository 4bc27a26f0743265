#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Base of the UI components. They draw or shape drawing but do not tick, so a canvas
// of thousands costs nothing in the update loop. The kind lets the canvas walk find
// them with one cast per component.
class UIBehaviour : public Behaviour {
  public:
    enum class Kind { Other, Canvas, CanvasGroup, RectMask, Graphic };
    virtual Kind uiKind() const { return Kind::Other; }
    bool IsUIBehaviour() const final { return true; }
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
