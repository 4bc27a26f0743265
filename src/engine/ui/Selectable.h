#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// A control with a visual state. Its state tints the target graphic (through the
// graphic's stateTint, so a colour tween on the graphic still works), fading over
// fadeDuration of real time, and may shrink the control while pressed.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color highlightedColor{245 / 255.f, 245 / 255.f, 245 / 255.f, 1};
        Color pressedColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
        Color disabledColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 128 / 255.f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Local scale factor while pressed; 1 leaves the scale alone.
    float pressScale = 1;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Its own flag and every canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    SelectionState currentSelectionState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    bool WantsUpdate() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    Color TargetTint(SelectionState s) const;
    void ApplyState(bool instant);
    void ApplyPressScale(bool pressed);

    bool interactable_ = true;
    // The canvas groups' verdict as of CanvasGroup::interactableSerial(); asked every
    // frame, walked again only when something that decides it has changed.
    mutable bool groupsAllow_ = true;
    mutable uint64_t groupsSerial_ = 0;
    Weak<Graphic> target_;
    bool targetChosen_ = false;  // SetTargetGraphic was called, even with null
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    Color from_{1, 1, 1, 1}, to_{1, 1, 1, 1};
    float fade_ = 1;  // 0..1 of the current fade
    bool scaled_ = false;
    Vector3 restScale_{1, 1, 1};
};

}  // namespace engine
