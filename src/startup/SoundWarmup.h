#pragma once

// Synthesises the game's sounds ahead of their first play, one clip a call, but only when
// they can be heard: an open audio device and the player's sound switch on. A silent run
// never renders one (a clip not made ahead is made at its first play).
namespace SoundWarmup {

// Renders the next clip not yet made; false when there is nothing (left) to do now.
bool Step();

}  // namespace SoundWarmup
