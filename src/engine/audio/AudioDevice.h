#pragma once
#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace engine {

// The mixer behind every AudioSource. When there is no device (no sound card, the dummy
// driver of headless runs, or SDL2_mixer failing to open) it is silent: plays do nothing.
class AudioDevice {
  public:
    struct Voice {
        int channel = -1;
        uint64_t playId = 0;  // tells this play from a later one on the same channel
        explicit operator bool() const { return channel >= 0; }
    };

    // allowDummyDriver: tests that want the mixer on SDL's dummy driver.
    static bool Open(bool allowDummyDriver = false);
    static void Close();
    static bool isOpen();
    // Bumped at every open, so clips convert again for a new device format.
    static uint64_t generation();
    static int frequency();
    static uint16_t format();
    static int channels();
    static int mixChannels();

    // Plays on a free mixer channel, adding channels when all are busy, so one sound
    // never cuts another.
    static Voice Play(Mix_Chunk* chunk, float volume, bool loop);
    static bool IsPlaying(Voice v);
    static void SetVolume(Voice v, float volume);
    static void Stop(Voice v);
};

}  // namespace engine
