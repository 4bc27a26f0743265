#pragma once

// The browser's side of a sound: an AudioBuffer held by the page, named by its id. It
// completes the SDL_mixer name the engine's audio headers declare, so it stays global.
struct Mix_Chunk {
    int buffer = 0;
};
