#include "services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "services/SoundRecipes.h"
#include "services/SoundSynth.h"
#include "services/VibrationManager.h"

using namespace engine;

std::vector<AudioStruct> SoundManager::SynthesisedTable() {
    // Every scene that builds a sound manager shares one set. A clip is synthesised when
    // it is first played on an open device, or ahead of that (the splash does it, a clip
    // a frame), so a silent run never renders one.
    static const std::vector<AudioStruct> table = [] {
        std::vector<AudioStruct> t;
        for (int k = 0; k < kSoundInfoTypeCount; ++k) {
            auto type = static_cast<SoundInfoType>(k);
            SoundRecipe r = SoundRecipes::For(type);
            std::string name = r.name;
            t.push_back({type, AudioClip::CreateDeferred(
                                   name, [r = std::move(r)] { return SoundSynth::Render(r); }, 1,
                                   SoundSynth::kSampleRate)});
        }
        return t;
    }();
    return table;
}

void SoundManager::Awake() {
    MonoSingleton::Awake();
    // An object that is not the registered instance stops here, before it looks for or adds a
    // source.
    if (instance != this) return;
    if (!sfxSource) sfxSource = gameObject()->GetComponent<AudioSource>();
    if (!sfxSource) sfxSource = gameObject()->AddComponent<AudioSource>();
}

void SoundManager::Start() {
    if (switchStore.load) switchStore.load(isSfxOn, isVibrateOn);
    VibrationManager::Init();
}

void SoundManager::PlaySoundByTypeName(SoundInfoType type) {
    if (!isSfxOn) return;
    for (const auto& a : audios) {
        if (a.nameType != type) continue;
        if (a.clip && sfxSource) {
            sfxSource->PlayOneShot(a.clip);
            ++playCounts_[static_cast<int>(type)];
        }
        // The first row of the kind ends the search, even when its clip or the source is missing
        // and nothing was played.
        return;
    }
}

void SoundManager::SfxSetting() {
    isSfxOn = !isSfxOn;
    if (switchStore.saveSfx) switchStore.saveSfx(isSfxOn);
}

void SoundManager::VibrateSetting() {
    isVibrateOn = !isVibrateOn;
    if (switchStore.saveVibrate) switchStore.saveVibrate(isVibrateOn);
}
