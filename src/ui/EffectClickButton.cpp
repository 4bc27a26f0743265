/*
 * Plays a button's click sound at the end of a press and sets how far the button shrinks.
 * isPlaySoundFX carries the press from one event to the next: down sets it from whether the button
 * can react, leaving clears it, and the click plays the sound and clears it.
 */
#include "ui/EffectClickButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "services/SoundManager.h"

using namespace engine;

EffectClickButton* EffectClickButton::On(Button* button, SoundInfoType sound) {
    if (!button) return nullptr;
    auto* fx = button->GetComponent<EffectClickButton>();
    if (!fx) fx = button->gameObject()->AddComponent<EffectClickButton>();
    fx->audioType = sound;
    return fx;
}

void EffectClickButton::OnEnable() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    // A pressScale of 1 counts as unset and becomes 0.94; a button that brings its own value, say
    // 0.9, keeps it.
    if (!isPlayAnim)
        button->pressScale = 1;
    else if (button->pressScale == 1)
        button->pressScale = kPressScale;
}

Button* EffectClickButton::Usable() const {
    Button* button = GetComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable()) return nullptr;
    return button;
}

void EffectClickButton::OnPointerDown(PointerEventData& d) {
    Button* button = Usable();
    if (!button || d.button != InputButton::Left) return;
    // A press on a popup that is still fading in does nothing, so it makes no sound.
    isPlaySoundFX = button->IsInteractable();
}

void EffectClickButton::OnPointerUp(PointerEventData&) {
    // The button's pressed state restores the scale.
}

void EffectClickButton::OnPointerExit(PointerEventData&) {
    // Coming back with the finger still down does not restore the sound; only a new press sets the
    // flag.
    if (Usable()) isPlaySoundFX = false;
}

void EffectClickButton::OnPointerClick(PointerEventData&) {
    if (!Usable() || !isPlaySoundFX) return;
    isPlaySoundFX = false;
    if (SoundManager::IsAlive()) SoundManager::instance->PlaySoundByTypeName(audioType);
}
