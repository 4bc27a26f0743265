#pragma once
#include "ui/AnimPopupBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The settings: the version line, the sound, vibration and hint switches (kept in the
// profile), a restart of the level, the guide, the rating request and the sibling game.
class PausePopup : public AnimPopupBase {
  public:
    engine::Text* txtVersion = nullptr;  // optional
    engine::GameObject* objSoundOn = nullptr;
    engine::GameObject* objSoundOff = nullptr;
    engine::GameObject* objVibrateOn = nullptr;
    engine::GameObject* objVibrateOff = nullptr;
    engine::GameObject* objHintOn = nullptr;  // optional
    engine::GameObject* objHintOff = nullptr;

    void Start() override;
    void ShowPopup() override;

    void OnClickReset();
    void OnClickGuide();
    void OnClickSfx();
    void OnClickVibrate();
    void OnClickHint();
    void ShowRatingPopup();
    void Pavilo();
    void SoundUISetup();
    void VibrateUISetup();
    void HintUISetup();

    static bool IsSfxOn();
    static bool IsVibrateOn();
    static bool IsHintOn();
};
