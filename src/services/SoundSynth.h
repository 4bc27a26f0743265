#pragma once
#include <vector>

#include "services/SoundRecipe.h"

// Renders a recipe into mono float samples in [-1, 1]. Deterministic: the same recipe gives
// the same samples on every run.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 44100;
    static std::vector<float> Render(const SoundRecipe& recipe, int sampleRate = kSampleRate);
    static float MidiToHz(float midi);
};
