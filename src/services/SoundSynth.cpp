/*
 * Turns a recipe into samples by adding each note's sine partials, then a noise burst, then the
 * echo, into one buffer. Render sizes that buffer first, and the helpers stop at its end rather
 * than grow it. The echo runs after notes and noise so that it repeats both, and the level is set
 * after that because only then is the true peak known.
 */
#include "services/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

struct Partial {
    float ratio, amp, decayScale;  // decayScale < 1: the partial dies sooner than the tone
};

const std::vector<Partial>& PartialsOf(Timbre t) {
    static const std::vector<Partial> sine{{1, 1, 1}};
    static const std::vector<Partial> soft{{1, 1, 1}, {2, 0.22f, 0.7f}, {3, 0.07f, 0.5f}};
    static const std::vector<Partial> bell{
        {1, 1, 1}, {2.0f, 0.32f, 0.6f}, {3.0f, 0.14f, 0.4f}, {4.07f, 0.1f, 0.3f}};
    static const std::vector<Partial> marimba{{1, 1, 1}, {4.0f, 0.28f, 0.25f}, {9.9f, 0.06f, 0.1f}};
    static const std::vector<Partial> wood{{1, 1, 1}, {2.3f, 0.4f, 0.35f}, {4.1f, 0.15f, 0.2f}};
    static const std::vector<Partial> pluck{
        {1, 1, 1}, {2, 0.5f, 0.6f}, {3, 0.28f, 0.45f}, {4, 0.16f, 0.35f}, {5, 0.09f, 0.25f}};
    switch (t) {
        case Timbre::Sine:
            return sine;
        case Timbre::Soft:
            return soft;
        case Timbre::Bell:
            return bell;
        case Timbre::Marimba:
            return marimba;
        case Timbre::Wood:
            return wood;
        case Timbre::Pluck:
            return pluck;
    }
    return sine;
}

// Raised-cosine ramp from 0 to 1: smooth at both ends, so envelopes never click.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return 0.5f - 0.5f * std::cos(x * kTwoPi * 0.5f);
}

void AddNote(std::vector<float>& out, const SynthNote& n, int sr) {
    const float total = n.hold + n.release;
    const int first = static_cast<int>(n.start * sr);
    const int count = static_cast<int>(total * sr);
    const float baseHz = SoundSynth::MidiToHz(n.midi);
    const float nyquist = sr * 0.45f;
    for (const Partial& p : PartialsOf(n.timbre)) {
        // Sampled too slowly, a partial above half the sample rate folds back as a false lower
        // tone. At 44100 this limit is 19845 Hz.
        if (baseHz * p.ratio >= nyquist) continue;
        const float decay = std::max(1e-3f, n.decay * p.decayScale);
        double phase = 0;
        for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
            const float t = static_cast<float>(i) / sr;
            const float hz = baseHz * p.ratio * std::pow(2.0f, n.glide * (t / total) / 12.0f);
            // The phase is summed sample by sample because the glide keeps changing the frequency;
            // sin(hz * t) would bend the pitch too far. Wrapping to 0..1 keeps the float cast
            // precise in long notes.
            phase += hz / sr;
            phase -= std::floor(phase);
            // The attack must be above zero, since t is 0 on the first sample.
            float env = Smooth(t / n.attack) * std::exp(-t / decay);
            if (t > n.hold) env *= 1.0f - Smooth((t - n.hold) / n.release);
            out[first + i] += n.gain * p.amp * env * std::sin(static_cast<float>(phase) * kTwoPi);
        }
    }
}

void AddNoise(std::vector<float>& out, const SoundRecipe& r, int sr) {
    const int count = std::min(static_cast<int>(r.noiseLength * sr), static_cast<int>(out.size()));
    // One-pole low-pass: 900 Hz at 44100 gives a of about 0.12, so low moves 12% of the way to
    // each new white value.
    const float a = 1.0f - std::exp(-kTwoPi * r.noiseCutoffHz / sr);
    uint32_t seed = 0x9e3779b9u;
    float low = 0;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, map to -1 up to just below 1.
        const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        low += a * (white - low);
        const float x = static_cast<float>(i) / count;
        out[i] += r.noiseGain * low * Smooth(x * 8) * (1 - Smooth(x));
    }
}

void AddEcho(std::vector<float>& out, const SoundRecipe& r, int sr) {
    const int d = static_cast<int>(r.echoDelay * sr);
    if (d <= 0 || r.echoMix <= 0) return;
    std::vector<float> wet(out.size(), 0.0f);
    // wet holds the dry sound plus its repeats, each echoFeedback times the one before;
    // subtracting out in the next loop leaves just the repeats. With feedback 0.3 and mix 0.25
    // they come at 0.075, 0.0225 and so on. Feedback must stay below 1 or they never die away.
    for (size_t i = 0; i < out.size(); ++i)
        wet[i] = out[i] + (i >= static_cast<size_t>(d) ? r.echoFeedback * wet[i - d] : 0.0f);
    for (size_t i = 0; i < out.size(); ++i) out[i] += r.echoMix * (wet[i] - out[i]);
}
}  // namespace

float SoundSynth::MidiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

std::vector<float> SoundSynth::Render(const SoundRecipe& r, int sr) {
    float end = r.noiseLength;
    for (const auto& n : r.notes) end = std::max(end, n.start + n.hold + n.release);
    // Four delays of tail: at feedback 0.3 the fourth repeat is down to 0.0081 of the dry sound,
    // before the mix.
    if (r.echoDelay > 0 && r.echoMix > 0) end += r.echoDelay * 4;
    end += 0.01f;  // room for the closing fade
    std::vector<float> out(static_cast<size_t>(end * sr) + 1, 0.0f);

    for (const auto& n : r.notes) AddNote(out, n, sr);
    if (r.noiseGain > 0) AddNoise(out, r, sr);
    AddEcho(out, r, sr);

    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A silent recipe stays silent instead of being divided by almost nothing.
    const float gain = peak > 1e-6f ? r.volume / peak : 0.0f;
    // Close with a short fade so the last sample rests at zero whatever the echo left.
    const size_t fade = std::min(out.size(), static_cast<size_t>(0.01f * sr));
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] *= gain;
        const size_t fromEnd = out.size() - 1 - i;
        if (fromEnd < fade) out[i] *= Smooth(static_cast<float>(fromEnd) / fade);
    }
    return out;
}
