#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;
class Graphic;
class UIDrawList;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vector2 screenPosition;  // window pixels, bottom-left origin
    Vector3 worldPosition;   // the hit point in world space
    int sortingOrder = 0;
    bool isValid() const { return gameObject != nullptr; }
};

// Put on a root canvas to let the event system hit its graphics (nested canvases
// included). Hits run in reverse drawing order across all canvases; the first graphic
// that is a raycast target, inside every mask above it, not let through by a canvas
// group, and containing the point wins. Interactable has no say here.
class GraphicRaycaster : public UIBehaviour {
  public:
    // screen: window pixels, bottom-left origin, y up.
    static bool Raycast(const UIDrawList& list, Vector2 screen, RaycastResult& out);
};

}  // namespace engine
