#include "services/VibrationManager.h"

#include "engine/core/Application.h"
#include "services/SoundManager.h"
#include "services/VibrationAndroid.h"

using namespace engine;

void VibrationManager::Init() {
    isMobilePlatform_ = Application::isMobilePlatform();
    if (isMobilePlatform_) VibrationAndroid::Init();
    isInit_ = true;
}

void VibrationManager::Vibrate(HapticTypes kind) {
    if (!isMobilePlatform_) return;
    // The switch lives with the sound manager; without it nothing has been chosen yet.
    if (!SoundManager::IsAlive() || !SoundManager::instance->IsVibrateOn()) return;
    VibrationAndroid::Vibrate(kind, -1);
}

void VibrationManager::Reset() {
    isMobilePlatform_ = false;
    isInit_ = false;
}
