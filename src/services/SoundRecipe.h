#pragma once
#include <string>
#include <vector>

// A short sound written as notes, the way a sound designer would jot it down. The
// synthesiser turns it into samples at start, so the game ships no audio files.
enum class Timbre {
    Sine,     // pure, for soft ticks
    Soft,     // a flute-like tone with a little octave
    Bell,     // glassy chime
    Marimba,  // warm mallet, the body of most game sounds
    Wood,     // short knock with quick upper partials
    Pluck,    // bright string, for fanfares
};

struct SynthNote {
    float midi = 69;     // pitch as a MIDI note number (69 = A4 = 440 Hz)
    float start = 0;     // seconds from the start of the sound
    float hold = 0.05f;  // seconds before the release begins
    float gain = 1;      // relative loudness
    Timbre timbre = Timbre::Marimba;
    float attack = 0.006f;  // seconds; long enough never to click
    float decay = 0.3f;     // seconds for the tone to fall to about a third
    float release = 0.08f;  // seconds of fade after the hold
    float glide = 0;        // semitones of pitch change over hold + release
};

struct SoundRecipe {
    std::string name;
    std::vector<SynthNote> notes;
    // A soft, low-passed breath of noise at the start (the knock of a placed piece).
    float noiseGain = 0;
    float noiseLength = 0;  // seconds
    float noiseCutoffHz = 1200;
    // A faint echo gives the garden some air.
    float echoDelay = 0;  // seconds; 0 = none
    float echoFeedback = 0;
    float echoMix = 0;
    float volume = 0.6f;  // peak level after rendering, 0..1
};
