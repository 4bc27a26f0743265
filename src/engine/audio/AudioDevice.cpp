/*
 * Opens SDL_mixer once, hands out its channels and guards every later call on a sound with a play
 * id. Play records a fresh id as the channel's owner and returns both as a Voice; SetVolume and
 * Stop first go through IsPlaying, which compares that id with the current owner. All state sits
 * in one function-local static, and nothing plays until Open has succeeded.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

struct State {
    bool open = false;
    uint64_t generation = 0;
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    uint64_t nextPlayId = 1;
    std::vector<uint64_t> owner;  // play id per mixer channel
};
State& S() {
    static State s;
    return s;
}

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool Silent(const std::string& why) {
    Debug::Log("audio off: " + why);
    return false;
}
}  // namespace

bool AudioDevice::Open(bool allowDummyDriver) {
    State& s = S();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Silent(StrCat("no audio subsystem (", SDL_GetError(), ")"));
    // The driver's name is known only once the subsystem is up, so a dummy driver is found after
    // the init, which is then undone.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!allowDummyDriver && driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent("dummy audio driver");
    }
    if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string err = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent("no audio device (" + err + ")");
    }
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    // The device may differ from what was asked for, so the real values are read back; clips
    // convert to these.
    Mix_QuerySpec(&freq, &fmt, &ch);
    s.frequency = freq;
    s.format = fmt;
    s.channels = ch;
    s.owner.assign(Mix_AllocateChannels(kInitialChannels), 0);
    s.open = true;
    ++s.generation;
    return true;
}

void AudioDevice::Close() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    // nextPlayId is kept across a close, so a Voice from before a reopen cannot match a new play.
    s.owner.clear();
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
uint16_t AudioDevice::format() {
    return S().format;
}
int AudioDevice::channels() {
    return S().channels;
}
int AudioDevice::mixChannels() {
    return static_cast<int>(S().owner.size());
}

AudioDevice::Voice AudioDevice::Play(Mix_Chunk* chunk, float volume, bool loop) {
    State& s = S();
    if (!s.open || !chunk) return {};
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && s.owner.size() < kMaxChannels) {
        int before = static_cast<int>(s.owner.size());
        s.owner.resize(Mix_AllocateChannels(std::min<int>(kMaxChannels, before * 2)), 0);
        // Channels double from 32 up to 256, and the first new one has the old count as its index:
        // growing from 32 to 64 makes channel 32 free.
        channel = before;
    }
    if (channel < 0) return {};  // every one of the many channels busy: drop this sound
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    uint64_t id = s.nextPlayId++;
    s.owner[channel] = id;
    return {channel, id};
}

// A Voice {3, 10} stops matching once play 42 takes channel 3, so a stale handle can neither
// change nor halt the newer sound.
bool AudioDevice::IsPlaying(Voice v) {
    State& s = S();
    return s.open && v && v.channel < static_cast<int>(s.owner.size()) &&
           s.owner[v.channel] == v.playId && Mix_Playing(v.channel);
}

void AudioDevice::SetVolume(Voice v, float volume) {
    if (IsPlaying(v)) Mix_Volume(v.channel, MixVolume(volume));
}

void AudioDevice::Stop(Voice v) {
    if (IsPlaying(v)) Mix_HaltChannel(v.channel);
}

}  // namespace engine
