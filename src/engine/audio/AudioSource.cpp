/*
 * Turns clips into device voices and keeps those voices so that volume and mute changes reach
 * sounds already playing. The source's own clip uses main_, while one-shots collect in oneShots_
 * and finished ones are pruned when another starts or the volumes are applied.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    ApplyVolumes();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyVolumes();
}

void AudioSource::ApplyVolumes() {
    Prune();
    float base = mute_ ? 0.f : volume_;
    // Each one-shot keeps its own scale, so volume 0.5 with scale 0.5 plays at 0.25 and follows
    // later changes.
    for (auto& p : oneShots_) AudioDevice::SetVolume(p.voice, base * p.scale);
    AudioDevice::SetVolume(main_.voice, base);
}

void AudioSource::Prune() {
    std::erase_if(oneShots_, [](const Playing& p) { return !AudioDevice::IsPlaying(p.voice); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    // A one-shot under mute is dropped, whereas Play starts its clip at volume 0 so that unmuting
    // can bring it in.
    if (!oneShot || mute_) return;
    Mix_Chunk* chunk = oneShot->chunk();
    if (!chunk) return;
    Prune();
    float scale = std::max(0.f, volumeScale);
    if (auto v = AudioDevice::Play(chunk, volume_ * scale, false)) oneShots_.push_back({v, scale});
}

void AudioSource::Play() {
    // Stops first, so Play without a clip still ends the previous sound.
    Stop();
    if (!clip) return;
    if (Mix_Chunk* chunk = clip->chunk())
        main_ = {AudioDevice::Play(chunk, mute_ ? 0.f : volume_, loop), 1};
}

void AudioSource::Stop() {
    AudioDevice::Stop(main_.voice);
    main_ = {};
}

bool AudioSource::isPlaying() const {
    return AudioDevice::IsPlaying(main_.voice);
}

void AudioSource::OnDestroy() {
    Stop();
    for (auto& p : oneShots_) AudioDevice::Stop(p.voice);
    oneShots_.clear();
}

}  // namespace engine
