#pragma once
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "services/SoundInfoType.h"

class Button;

// A button's answer to the finger: it shrinks while pressed and clicks when released
// over it. The shrink is the button's own pressed state (its pressScale), so it is never
// scaled twice; this adds the sound, played only for a press that began on the button
// while it could react and ended on it.
class EffectClickButton : public MonoBehaviour,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerExitHandler,
                          public IPointerClickHandler {
  public:
    static constexpr float kPressScale = 0.94f;

    bool isPlayAnim = true;
    SoundInfoType audioType = SoundInfoType::NORMAL_CLICK;
    bool isPlaySoundFX = false;

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    bool WantsUpdate() const override { return false; }

    // Adds the effect to a button's object (once) and returns it.
    static EffectClickButton* On(Button* button, SoundInfoType sound = SoundInfoType::NORMAL_CLICK);

  private:
    // The button exists, is enabled and its own flag lets it react.
    Button* Usable() const;
};
