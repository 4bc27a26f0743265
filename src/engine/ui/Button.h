#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A clickable control: onClick fires on a click while the button is interactable
// (its own flag and every canvas group above it).
class Button : public Selectable, public IPointerClickHandler {
  public:
    UIEvent onClick;
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
