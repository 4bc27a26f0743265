#include "startup/SoundWarmup.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "services/SoundManager.h"

using namespace engine;

bool SoundWarmup::Step() {
    if (!AudioDevice::isOpen()) return false;
    // Until the profile is up the switch is not known: wait for it rather than guess.
    if (!SoundManager::switchStore.load) return false;
    bool sfx = false, vibrate = false;
    SoundManager::switchStore.load(sfx, vibrate);
    if (!sfx) return false;
    for (const AudioStruct& a : SoundManager::SynthesisedTable())
        if (a.clip && !a.clip->rendered()) {
            a.clip->Render();
            return true;
        }
    return false;
}
