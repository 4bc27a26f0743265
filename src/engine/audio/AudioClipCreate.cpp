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
    // Comes after channels_ is set, since SetSamples takes a remainder by it; the clamp to at
    // least 1 rules out a zero divisor.
    c->SetSamples(std::move(samples));
    return c;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(const std::string& name,
                                                     std::function<std::vector<float>()> render,
                                                     int channels, int frequency) {
    std::shared_ptr<AudioClip> c = Create(name, {}, channels, frequency);
    c->render_ = std::move(render);
    return c;
}

void AudioClip::SetSamples(std::vector<float> samples) const {
    // NaN would pass through clamp, so non-finite samples become silence.
    for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % channels_);
    data_ = std::move(samples);
}

void AudioClip::Render() const {
    if (!render_) return;
    auto render = std::move(render_);
    // Cleared before the call, so a callback that reads this clip gets its still empty data
    // instead of recursing.
    render_ = nullptr;
    SetSamples(render());
}

const std::vector<float>& AudioClip::data() const {
    Render();
    return data_;
}

}  // namespace engine
