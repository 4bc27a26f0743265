// Shared by every audio backend: the samples as the clip keeps them.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> samples,
                                             int channels, int frequency) {
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name = name;
    c->channels_ = std::clamp(channels, 1, 8);
    c->frequency_ = std::max(1, frequency);
    for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
    samples.resize(samples.size() - samples.size() % c->channels_);
    c->data_ = std::move(samples);
    return c;
}

}  // namespace engine
