#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays clips. One-shots each take their own mixer channel, so a new one never cuts
// an earlier one; Play/Stop drive the source's own clip. Silent without a device.
class AudioSource : public Behaviour {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void Play();
    void Stop();
    bool isPlaying() const;

    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

  private:
    struct Playing {
        AudioDevice::Voice voice;
        float scale = 1;
    };
    void ApplyVolumes();
    void Prune();
    float volume_ = 1;
    bool mute_ = false;
    std::vector<Playing> oneShots_;
    Playing main_;
};

}  // namespace engine
