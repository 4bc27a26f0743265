#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "services/SoundInfoType.h"

namespace engine {
class Button;
}  // namespace engine

// A button's answer to the finger: it shrinks while pressed and clicks when released
// over it. The shrink is the button's own pressed state (its pressScale), so it is never
// scaled twice; this adds the sound, played only for a press that began on the button
// while it could react and ended on it.
class EffectClickButton : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerClickHandler {
  public:
    static constexpr float kPressScale = 0.94f;

    bool isPlayAnim = true;
    SoundInfoType audioType = SoundInfoType::NORMAL_CLICK;
    bool isPlaySoundFX = false;

    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    bool WantsUpdate() const override { return false; }

    // Adds the effect to a button's object (once) and returns it.
    static EffectClickButton* On(engine::Button* button,
                                 SoundInfoType sound = SoundInfoType::NORMAL_CLICK);

  private:
    // The button exists, is enabled and its own flag lets it react.
    engine::Button* Usable() const;
};
