#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "services/AudioStruct.h"
#include "services/SoundInfoType.h"

namespace engine {
class AudioSource;
}  // namespace engine

// Plays the game's short sounds by kind and keeps the player's two switches, sound and
// vibration, mirrored in the profile through `switchStore`.
class SoundManager : public engine::MonoSingleton<SoundManager> {
  public:
    // Settings: the source that plays effects and the sound table.
    engine::AudioSource* sfxSource = nullptr;
    std::vector<AudioStruct> audios;

    void Awake() override;
    void Start() override;

    void PlaySoundByTypeName(SoundInfoType type);
    void SfxSetting();
    void VibrateSetting();
    bool IsSfxOn() const { return isSfxOn; }
    bool IsVibrateOn() const { return isVibrateOn; }

    // Where the two switches are kept. The profile sits above sound, so it registers the
    // store when it comes up; without one the switches start on and are not kept.
    struct SwitchStore {
        std::function<void(bool& sfx, bool& vibrate)> load;  // leaves both as they are when unknown
        std::function<void(bool)> saveSfx, saveVibrate;
    };
    static inline SwitchStore switchStore;

    // The game's table: one synthesised clip for every kind (rendered once per run).
    static std::vector<AudioStruct> SynthesisedTable();
    // How many times each kind has been handed to the source (state dump, tests).
    int PlayCount(SoundInfoType type) const { return playCounts_[static_cast<int>(type)]; }
    bool WantsUpdate() const override { return false; }

  private:
    bool isSfxOn = true;
    bool isVibrateOn = true;
    std::array<int, kSoundInfoTypeCount> playCounts_{};
};
