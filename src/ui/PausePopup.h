#pragma once
#include "ui/AnimPopupBase.h"

class GameObject;
class Text;

// The settings: the version line, the sound and vibration switches (kept in the
// profile), a restart of the level, the guide, the rating request and the sibling game.
class PausePopup : public AnimPopupBase {
  public:
    Text* txtVersion = nullptr;  // optional
    GameObject* objSoundOn = nullptr;
    GameObject* objSoundOff = nullptr;
    GameObject* objVibrateOn = nullptr;
    GameObject* objVibrateOff = nullptr;

    void Start() override;
    void ShowPopup() override;

    void OnClickReset();
    void OnClickGuide();
    void OnClickSfx();
    void OnClickVibrate();
    void ShowRatingPopup();
    void Pavilo();
    void SoundUISetup();
    void VibrateUISetup();

    static bool IsSfxOn();
    static bool IsVibrateOn();
};
