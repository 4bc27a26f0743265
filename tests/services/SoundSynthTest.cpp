#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "services/SoundRecipes.h"
#include "services/SoundSynth.h"

namespace {
TEST(SoundSynth, EveryKindRendersAShortCleanSound) {
    for (int k = 0; k < kSoundInfoTypeCount; ++k) {
        auto type = static_cast<SoundInfoType>(k);
        SoundRecipe recipe = SoundRecipes::For(type);
        std::vector<float> s = SoundSynth::Render(recipe);
        const char* name = SoundInfoTypeName(type);
        ASSERT_FALSE(s.empty()) << name;
        float seconds = static_cast<float>(s.size()) / SoundSynth::kSampleRate;
        EXPECT_GT(seconds, 0.05f) << name;
        EXPECT_LT(seconds, 2.5f) << name;

        float peak = 0, jump = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i) jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_NEAR(peak, recipe.volume, 1e-3f) << name;  // loud enough, never clipping
        EXPECT_LE(peak, 1.0f) << name;
        // A click is a step between neighbouring samples; smooth tones stay far below this.
        EXPECT_LT(jump, 0.2f) << name;
        EXPECT_LT(std::fabs(s.front()), 1e-3f) << name;
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << name;
    }
}

TEST(SoundSynth, AbruptRecipeWouldBeCaughtAsAClick) {
    // The click check above must be able to fail: a tone that starts at full level does.
    SoundRecipe harsh;
    SynthNote n;
    n.midi = 96;
    n.attack = 1e-5f;
    n.timbre = Timbre::Sine;
    harsh.notes = {n};
    harsh.volume = 0.9f;
    std::vector<float> s = SoundSynth::Render(harsh);
    float jump = 0;
    for (size_t i = 1; i < s.size(); ++i) jump = std::max(jump, std::fabs(s[i] - s[i - 1]));
    EXPECT_GT(jump, 0.2f);
}

TEST(SoundSynth, SameRecipeSameSamples) {
    auto a = SoundSynth::Render(SoundRecipes::For(SoundInfoType::TILE));
    auto b = SoundSynth::Render(SoundRecipes::For(SoundInfoType::TILE));
    EXPECT_EQ(a, b);
}

TEST(SoundSynth, PitchFollowsTheNote) {
    // A4 is 440 Hz: count upward zero crossings of a plain sine over its steady part.
    SoundRecipe r;
    SynthNote n;
    n.midi = 69;
    n.timbre = Timbre::Sine;
    n.hold = 0.5f;
    n.decay = 10;
    r.notes = {n};
    auto s = SoundSynth::Render(r);
    int from = SoundSynth::kSampleRate / 10, to = from + SoundSynth::kSampleRate / 4;
    int crossings = 0;
    for (int i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    EXPECT_NEAR(crossings, 110, 1);
    EXPECT_FLOAT_EQ(SoundSynth::MidiToHz(81), 880.0f);
}
}  // namespace
