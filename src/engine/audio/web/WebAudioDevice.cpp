// AudioDevice over Web Audio (web/WebAudio.js): every play gets its own voice, so one
// sound never cuts another, and a voice id is never reused.
#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/web/WebAudio.h"
#include "engine/audio/web/WebAudioBridge.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr uint16_t kFloat32 = 0x8120;  // SDL's AUDIO_F32LSB, what the buffers hold
struct State {
    bool open = false;
    uint64_t generation = 0;
    int frequency = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool AudioDevice::Open(bool) {
    State& s = S();
    if (s.open) return true;
    s.frequency = fd_audio_open();
    if (s.frequency <= 0) {
        Debug::Log("audio off: no Web Audio in this browser");
        return false;
    }
    s.open = true;
    // Invalidates the buffers of clips made under an earlier opening; each clip notices when its
    // chunk is next asked for.
    ++s.generation;
    return true;
}

void AudioDevice::Close() {
    if (!S().open) return;
    fd_audio_close();
    S().open = false;
}

bool AudioDevice::isOpen() {
    return S().open;
}
uint64_t AudioDevice::generation() {
    return S().generation;
}
int AudioDevice::frequency() {
    return S().frequency;
}
// Format and channel count are fixed, since clips hand over their own floats, rate and channel
// count without converting to the device's.
uint16_t AudioDevice::format() {
    return kFloat32;
}
int AudioDevice::channels() {
    return 2;
}
int AudioDevice::mixChannels() {
    return fd_audio_voices();
}

AudioDevice::Voice AudioDevice::Play(Mix_Chunk* chunk, float volume, bool loop) {
    if (!S().open || !chunk) return {};
    // The volume is clamped here because a one-shot's scale may exceed 1: volume 0.8 times scale 2
    // arrives as 1.6 and plays at 1.
    int voice = fd_audio_play(chunk->buffer, std::clamp(volume, 0.f, 1.f), loop ? 1 : 0);
    if (voice <= 0) return {};
    // The voice id fills both fields: channel drives the bridge calls and makes the Voice test
    // true, and no owner table is needed to tell plays apart.
    return {voice, static_cast<uint64_t>(voice)};
}

// The open check comes first, so a voice kept past Close never reaches the bridge.
bool AudioDevice::IsPlaying(Voice v) {
    return S().open && v && fd_audio_playing(v.channel);
}

void AudioDevice::SetVolume(Voice v, float volume) {
    if (IsPlaying(v)) fd_audio_volume(v.channel, std::clamp(volume, 0.f, 1.f));
}

void AudioDevice::Stop(Voice v) {
    if (IsPlaying(v)) fd_audio_stop(v.channel);
}

}  // namespace engine
