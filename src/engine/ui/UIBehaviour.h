#pragma once
#include "engine/core/MonoBehaviour.h"

// Base of the UI components. They draw or shape drawing but do not tick, so a canvas
// of thousands costs nothing in the update loop. The kind lets the canvas walk find
// them with one cast per component.
class UIBehaviour : public MonoBehaviour {
  public:
    enum class Kind { Other, Canvas, CanvasGroup, RectMask, Graphic };
    virtual Kind uiKind() const { return Kind::Other; }
    bool IsUIBehaviour() const final { return true; }
    bool WantsUpdate() const override { return false; }
};
