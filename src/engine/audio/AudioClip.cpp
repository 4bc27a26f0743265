/*
 * Turns a clip's float samples into a mixer chunk in the open device's format and caches it.
 * chunk() reuses that chunk while the device generation is unchanged; otherwise it releases it and
 * converts again through SDL. The chunk borrows pcm_, so that buffer must outlive it and not
 * reallocate.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"

namespace engine {

AudioClip::~AudioClip() {
    Release();
}

void AudioClip::Release() {
    // Freeing a chunk halts any channel still playing it.
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    pcm_.clear();
}

Mix_Chunk* AudioClip::chunk() {
    if (!AudioDevice::isOpen() || data().empty()) return nullptr;  // silent: never synthesised
    if (chunk_ && deviceGen_ == AudioDevice::generation()) return chunk_;
    Release();
    deviceGen_ = AudioDevice::generation();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(channels_), frequency_,
                          AudioDevice::format(), static_cast<Uint8>(AudioDevice::channels()),
                          AudioDevice::frequency()) < 0) {
        Debug::LogError(StrCat("cannot convert sound ", name, ": ", SDL_GetError()));
        return nullptr;
    }
    int bytes = static_cast<int>(data_.size() * sizeof(float));
    cvt.len = bytes;
    // SDL converts in place, so the buffer needs len times len_mult bytes, not just the input's
    // size.
    pcm_.assign(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult), 0);
    std::memcpy(pcm_.data(), data_.data(), bytes);
    cvt.buf = pcm_.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError(StrCat("cannot convert sound ", name, ": ", SDL_GetError()));
        pcm_.clear();
        return nullptr;
    }
    // Cut to the converted size first: 4000 bytes of mono float become 2000 as mono 16-bit at the
    // same rate.
    pcm_.resize(cvt.needed ? cvt.len_cvt : bytes);
    chunk_ = Mix_QuickLoad_RAW(pcm_.data(), static_cast<Uint32>(pcm_.size()));
    return chunk_;
}

}  // namespace engine
