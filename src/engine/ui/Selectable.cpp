/*
 * Turns pointer events and interactability into a tint on the target graphic and an optional press
 * scale. The handlers record whether the pointer is down or inside and reapply the state at once;
 * Update advances the fade and reapplies the state each frame, which also picks up changes that
 * come with no event, such as a canvas group being switched off. The state itself is not stored
 * but worked out on demand from those flags.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    const uint64_t serial = CanvasGroup::interactableSerial();
    if (serial != groupsSerial_) {
        groupsAllow_ = CanvasGroup::IsInteractable(gameObject());
        groupsSerial_ = serial;
    }
    return groupsAllow_;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The outgoing graphic gets a neutral tint back, or it would keep the last state's colour.
    if (Graphic* old = target_.get(); old && old != g) old->SetStateTint(Color::white());
    target_ = g;
    targetChosen_ = true;
    ApplyState(true);
}

// The order is the priority: disabled hides a press, and a press hides hovering.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TargetTint(SelectionState s) const {
    Color c = colors.normalColor;
    switch (s) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    float m = colors.colorMultiplier;
    return {Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m),
            Mathf::Clamp01(c.a * m)};
}

void Selectable::ApplyState(bool instant) {
    // The graphic may be added after the control; pick it up once it is there.
    if (!targetChosen_ && !target_) target_ = GetComponent<Graphic>();
    Graphic* g = target_.get();
    if (!g) return;
    Color want =
        transition == Transition::ColorTint ? TargetTint(currentSelectionState()) : Color::white();
    // A new goal starts from the tint now showing, so a change in mid-fade does not jump. Halfway
    // from 1 to 0.8 the tint is 0.9; a release then fades from 0.9 back to 1 over a full
    // fadeDuration.
    if (want != to_) {
        from_ = g->stateTint();
        to_ = want;
        fade_ = 0;
    }
    if (instant || colors.fadeDuration <= 0) fade_ = 1;
    g->SetStateTint(fade_ >= 1 ? to_ : Color::Lerp(from_, to_, fade_));
}

void Selectable::ApplyPressScale(bool pressed) {
    RectTransform* rt = transform();
    // The rest scale is saved once per press, and scaled_ keeps a repeated call from shrinking it
    // again: rest 2 with pressScale 0.9 stays at 1.8.
    if (pressed && pressScale != 1 && !scaled_) {
        restScale_ = rt->localScale();
        rt->SetLocalScale({restScale_.x * pressScale, restScale_.y * pressScale, restScale_.z});
        scaled_ = true;
    } else if (!pressed && scaled_) {
        rt->SetLocalScale(restScale_);
        scaled_ = false;
    }
}

void Selectable::OnEnable() {
    fade_ = 1;
    to_ = {-1, -1, -1, -1};  // force the first state to apply
    ApplyState(true);
}

void Selectable::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    ApplyPressScale(false);
    if (Graphic* g = target_.get()) g->SetStateTint(Color::white());
}

void Selectable::Update() {
    if (fade_ < 1) fade_ = std::min(1.f, fade_ + Time::unscaledDeltaTime / colors.fadeDuration);
    ApplyState(false);
    // Checked each frame as well as on events, so a control that stops being interactable while
    // held returns to its rest scale.
    ApplyPressScale(pointerDown_ && IsInteractable());
}

void Selectable::OnPointerDown(PointerEventData& d) {
    if (d.button != InputButton::Left) return;
    pointerDown_ = true;
    ApplyState(false);
    ApplyPressScale(IsInteractable());
}

void Selectable::OnPointerUp(PointerEventData& d) {
    if (d.button != InputButton::Left) return;
    pointerDown_ = false;
    ApplyState(false);
    ApplyPressScale(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState(false);
}

}  // namespace engine
