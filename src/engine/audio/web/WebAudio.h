#pragma once

namespace engine {

// The browser's side of a sound: an AudioBuffer held by the page, named by its id.
struct Mix_Chunk {
    int buffer = 0;
};

}  // namespace engine
