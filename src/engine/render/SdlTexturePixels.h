#pragma once
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine {

// RGBA8 pixels into SDL textures, which may keep them in another 32-bit format.
// Conversions go in bands of rows, so no texture-sized buffer is ever made beside the
// caller's pixels.
namespace texture_pixels {

// Rectangle r of the texture from rows of RGBA8 `pitch` bytes apart.
void Upload(SDL_Texture* t, const SDL_Rect& r, const uint8_t* src, int pitch);
// Every texel of the w x h texture transparent black.
void UploadZeros(SDL_Texture* t, int w, int h);
}  // namespace texture_pixels
}  // namespace engine
