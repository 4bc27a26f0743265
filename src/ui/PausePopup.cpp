/*
 * Runs the settings popup: it shows the state of three switches, flips them on a tap, and leads on
 * to restart, guide, rating and the sibling game. Each switch is drawn from its current value and
 * not from a copy kept here, so a click handler changes the value first and redraws afterwards.
 * Taps are ignored while the popup is not active.
 */
#include "ui/PausePopup.h"

#include "core/InGameState.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/SaveGameManager.h"
#include "progress/UserDataManager.h"
#include "services/SoundManager.h"
#include "ui/GameLinks.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {
// Shows exactly one of the two objects; either may be null, and the other is still set.
void ShowPair(GameObject* on, GameObject* off, bool isOn) {
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}
// Null both when the manager is not alive and when it has no model, so callers need a single
// check.
const UserDataModel* Profile() {
    return UserDataManager::IsAlive() ? UserDataManager::instance->DataModel() : nullptr;
}
}  // namespace

// The switches live in the sound manager; before it exists, the profile holds them.
bool PausePopup::IsSfxOn() {
    if (SoundManager::IsAlive()) return SoundManager::instance->IsSfxOn();
    const UserDataModel* p = Profile();
    // Without a profile the switch counts as on.
    return p ? p->isSfxOn : true;
}

bool PausePopup::IsVibrateOn() {
    if (SoundManager::IsAlive()) return SoundManager::instance->IsVibrateOn();
    const UserDataModel* p = Profile();
    return p ? p->isVibrateOn : true;
}

// Unlike sound and vibration, the hint switch is read from the profile alone.
bool PausePopup::IsHintOn() {
    const UserDataModel* p = Profile();
    return p ? p->isHintOn : true;
}

void PausePopup::Start() {
    if (txtVersion) txtVersion->SetText("Version " + Application::version());
    SoundUISetup();
    VibrateUISetup();
    HintUISetup();
}

// The popup is kept between showings, so the switches are read again each time; Start alone would
// leave them showing old values.
void PausePopup::ShowPopup() {
    AnimPopupBase::ShowPopup();
    SoundUISetup();
    VibrateUISetup();
    HintUISetup();
}

void PausePopup::SoundUISetup() {
    ShowPair(objSoundOn, objSoundOff, IsSfxOn());
}

void PausePopup::VibrateUISetup() {
    ShowPair(objVibrateOn, objVibrateOff, IsVibrateOn());
}

void PausePopup::OnClickSfx() {
    if (!isNowActive) return;
    // Without a sound manager nothing is flipped, and the redraw simply shows the unchanged value.
    if (SoundManager::IsAlive()) SoundManager::instance->SfxSetting();
    SoundUISetup();
}

void PausePopup::HintUISetup() {
    ShowPair(objHintOn, objHintOff, IsHintOn());
}

void PausePopup::OnClickHint() {
    if (!isNowActive) return;
    // The profile must exist here: without one IsHintOn falls back to true, and there would be no
    // stored value to flip.
    if (UserDataManager::IsAlive() && UserDataManager::instance->DataModel())
        UserDataManager::instance->SetupHint(!IsHintOn());
    HintUISetup();
}

void PausePopup::OnClickVibrate() {
    if (!isNowActive) return;
    if (SoundManager::IsAlive()) SoundManager::instance->VibrateSetting();
    VibrateUISetup();
}

void PausePopup::OnClickReset() {
    if (!isNowActive) return;
    // The match being left must not come back at the next start.
    if (SaveGameManager::IsAlive() && SaveGameManager::instance->DataModel())
        SaveGameManager::instance->DataModel()->isSave = false;
    // Comes after the saved match has been marked as not to be resumed, and before the popup
    // closes.
    if (InGameState::IsAlive()) InGameState::instance->WaitToRestartGame(true);
    ClosePopup();
}

void PausePopup::OnClickGuide() {
    if (!isNowActive || !PopupManager::IsAlive()) return;
    // The settings are not closed, so they remain on the active list while the guide is open.
    PopupManager::instance->ShowPopupBase(PUType::GUIDE_MENU, nullptr);
}

void PausePopup::ShowRatingPopup() {
    if (!isNowActive || !PopupManager::IsAlive()) return;
    PopupManager::instance->ShowPopupBase(PUType::RATING_GAME, nullptr);
}

void PausePopup::Pavilo() {
    if (!isNowActive) return;
    GameLinks::Open(GameLinks::Get().siblingGame, "the sibling game");
}
