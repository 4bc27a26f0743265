#pragma once
#include "engine/render/RendererChoice.h"

struct SDL_Window;

namespace engine {

// The facts ChooseRenderer weighs, read from SDL, the environment and the window's X
// display (a few extension queries), without loading any GL driver.
GpuFacts ReadGpuFacts(SDL_Window* window);

}  // namespace engine
