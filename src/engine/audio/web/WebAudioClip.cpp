// AudioClip over Web Audio: the float samples become a browser AudioBuffer at their own
// rate; the browser resamples.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/web/WebAudio.h"
#include "engine/audio/web/WebAudioBridge.h"
#include "engine/core/Debug.h"

namespace engine {

AudioClip::~AudioClip() {
    Release();
}

void AudioClip::Release() {
    if (chunk_) {
        // A buffer id belongs to the device opening that made it, so it is handed back only while
        // that same opening is live. The small Mix_Chunk is ours and is deleted either way.
        if (AudioDevice::isOpen() && deviceGen_ == AudioDevice::generation())
            fd_audio_free(chunk_->buffer);
        delete chunk_;
    }
    chunk_ = nullptr;
}

Mix_Chunk* AudioClip::chunk() {
    if (!AudioDevice::isOpen() || data().empty()) return nullptr;  // silent: never synthesised
    if (chunk_ && deviceGen_ == AudioDevice::generation()) return chunk_;
    Release();
    deviceGen_ = AudioDevice::generation();
    int buffer = fd_audio_buffer(data_.data(), samples(), channels_, frequency_);
    if (buffer <= 0) {
        Debug::LogError("cannot make sound " + name + " (the browser refused the buffer)");
        return nullptr;
    }
    chunk_ = new Mix_Chunk{buffer};
    return chunk_;
}

}  // namespace engine
