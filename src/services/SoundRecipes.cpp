/*
 * Builds the recipe for a sound kind: its notes with their timbres and times, and where wanted a
 * noise burst and an echo, plus a volume. For picks the kind and either assembles the notes
 * through Note or takes a whole recipe from Arpeggio for the combo and streak kinds. Nothing is
 * kept between calls. The synth scales the finished sound until its peak meets the volume, so note
 * gains only set the balance inside one sound.
 */
#include "services/SoundRecipes.h"

#include <initializer_list>

namespace {
// MIDI numbers of the notes we use; the everyday sounds stay in C major so overlaps agree.
constexpr float G3 = 55, C4 = 60, G4 = 67, C5 = 72, D5 = 74, E5 = 76, F5 = 77, Fs5 = 78, G5 = 79,
                Gs5 = 80, A5 = 81, B5 = 83, C6 = 84, D6 = 86, E6 = 88, G6 = 91;

// Times are in seconds from the start of the sound. The release follows the decay: 0.28 gives
// 0.168, so a note held for 0.08 lasts 0.248 in all. Changing the decay afterwards leaves the
// release as computed here.
SynthNote Note(float midi, float start, float hold, Timbre timbre, float decay, float gain = 1) {
    SynthNote n;
    n.midi = midi;
    n.start = start;
    n.hold = hold;
    n.timbre = timbre;
    n.decay = decay;
    n.gain = gain;
    n.release = decay * 0.6f;
    return n;
}

// A rising arpeggio on mallets; the streak kinds climb a step each.
SoundRecipe Arpeggio(const char* name, std::initializer_list<float> notes, float step) {
    SoundRecipe r;
    r.name = name;
    float t = 0;
    for (float m : notes) {
        r.notes.push_back(Note(m, t, 0.08f, Timbre::Marimba, 0.28f, 0.9f));
        // A faint octave sparkle, left out up high where it would only hiss.
        if (m + 12 <= 90) r.notes.push_back(Note(m + 12, t, 0.05f, Timbre::Bell, 0.18f, 0.2f));
        t += step;
    }
    // The closing note rings longer. back() is the mallet note only because every list used here
    // ends above 78, where the sparkle is skipped: G5 is 79, and 79 + 12 = 91 exceeds 90. A list
    // ending lower would lengthen the faint bell instead, and an empty one has no back() at all.
    r.notes.back().hold = 0.18f;
    r.notes.back().decay = 0.4f;
    r.echoDelay = 0.11f;
    r.echoFeedback = 0.3f;
    r.echoMix = 0.22f;
    r.volume = 0.62f;
    return r;
}
}  // namespace

// With no default in the switch, a compiler can warn when a new kind lacks a name; a value outside
// the enum ends at "?".
const char* SoundInfoTypeName(SoundInfoType type) {
    switch (type) {
        case SoundInfoType::BACK_SFX:
            return "BACK_SFX";
        case SoundInfoType::NORMAL_CLICK:
            return "NORMAL_CLICK";
        case SoundInfoType::STREAK:
            return "STREAK";
        case SoundInfoType::COMBO:
            return "COMBO";
        case SoundInfoType::MATCHED:
            return "MATCHED";
        case SoundInfoType::TILE:
            return "TILE";
        case SoundInfoType::STREAK2:
            return "STREAK2";
        case SoundInfoType::STREAK3:
            return "STREAK3";
        case SoundInfoType::STREAK4:
            return "STREAK4";
        case SoundInfoType::STREAK5:
            return "STREAK5";
        case SoundInfoType::NEW_BEST:
            return "NEW_BEST";
    }
    return "?";
}

SoundRecipe SoundRecipes::For(SoundInfoType type) {
    SoundRecipe r;
    r.name = SoundInfoTypeName(type);
    switch (type) {
        case SoundInfoType::TILE: {
            // A piece settling into soft earth: a low wooden knock that sags a little.
            SynthNote knock = Note(G3, 0, 0.03f, Timbre::Wood, 0.06f);
            // Three semitones down over the note's whole 0.066 seconds, from 55 to 52.
            knock.glide = -3;
            knock.attack = 0.003f;
            r.notes = {knock, Note(C4, 0, 0.02f, Timbre::Sine, 0.04f, 0.35f)};
            r.noiseGain = 0.25f;
            r.noiseLength = 0.03f;
            r.noiseCutoffHz = 900;
            r.volume = 0.5f;
            break;
        }
        case SoundInfoType::MATCHED:
            // Two chimes a fifth apart, like dew drops.
            r.notes = {Note(C6, 0, 0.06f, Timbre::Marimba, 0.25f),
                       Note(G6, 0.07f, 0.1f, Timbre::Marimba, 0.3f, 0.85f),
                       Note(G6, 0.07f, 0.05f, Timbre::Bell, 0.15f, 0.2f)};
            r.echoDelay = 0.09f;
            r.echoFeedback = 0.3f;
            r.echoMix = 0.25f;
            r.volume = 0.6f;
            break;
        case SoundInfoType::COMBO: {
            // The assignment replaces the whole recipe, name included, so the volume has to be set
            // after it or Arpeggio's 0.62 would stand.
            r = Arpeggio("COMBO", {C5, E5, G5, C6, E6}, 0.06f);
            for (auto& n : r.notes)
                n.timbre = n.timbre == Timbre::Marimba ? Timbre::Bell : n.timbre;
            r.volume = 0.65f;
            break;
        }
        case SoundInfoType::NORMAL_CLICK: {
            SynthNote tick = Note(A5, 0, 0.012f, Timbre::Soft, 0.035f);
            tick.glide = 1;
            tick.attack = 0.002f;
            // Replaces the 0.021 that Note derived from the decay, so the click lasts 0.042
            // seconds.
            tick.release = 0.03f;
            r.notes = {tick};
            r.volume = 0.4f;
            break;
        }
        case SoundInfoType::BACK_SFX:
            // The click's sibling, falling a fourth: "going back".
            r.notes = {Note(G5, 0, 0.02f, Timbre::Soft, 0.06f),
                       Note(D5, 0.06f, 0.03f, Timbre::Soft, 0.08f, 0.9f)};
            r.volume = 0.4f;
            break;
        case SoundInfoType::NEW_BEST:
            // Four plucks 0.1 apart climb to G5, then the chord enters at 0.45, slightly later
            // than a fifth pluck would. Its C6 bell ends last, at 0.45 + 0.55 + 0.54 = 1.54
            // seconds before any echo.
            r.notes = {Note(G4, 0, 0.07f, Timbre::Pluck, 0.2f, 0.8f),
                       Note(C5, 0.1f, 0.07f, Timbre::Pluck, 0.2f, 0.8f),
                       Note(E5, 0.2f, 0.07f, Timbre::Pluck, 0.2f, 0.8f),
                       Note(G5, 0.3f, 0.07f, Timbre::Pluck, 0.2f, 0.8f),
                       Note(C5, 0.45f, 0.5f, Timbre::Soft, 0.8f, 0.5f),
                       Note(E5, 0.45f, 0.5f, Timbre::Soft, 0.8f, 0.5f),
                       Note(G5, 0.45f, 0.5f, Timbre::Soft, 0.8f, 0.5f),
                       Note(C6, 0.45f, 0.55f, Timbre::Bell, 0.9f, 0.7f)};
            r.echoDelay = 0.13f;
            r.echoFeedback = 0.35f;
            r.echoMix = 0.25f;
            r.volume = 0.7f;
            break;
        case SoundInfoType::STREAK:
            r = Arpeggio("STREAK", {C5, E5, G5}, 0.055f);
            break;
        case SoundInfoType::STREAK2:
            r = Arpeggio("STREAK2", {D5, Fs5, A5}, 0.055f);
            break;
        case SoundInfoType::STREAK3:
            r = Arpeggio("STREAK3", {E5, Gs5, B5}, 0.055f);
            break;
        case SoundInfoType::STREAK4:
            r = Arpeggio("STREAK4", {F5, A5, C6}, 0.05f);
            break;
        case SoundInfoType::STREAK5:
            r = Arpeggio("STREAK5", {G5, B5, D6, G6}, 0.05f);
            break;
    }
    return r;
}
