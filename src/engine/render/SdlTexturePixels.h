#pragma once
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace engine {

// RGBA8 pixels into and out of SDL textures, which may keep them in another 32-bit
// format (the window's, for opaque images in software). Conversions go in bands of rows,
// so no texture-sized buffer is ever made beside the caller's pixels.
namespace texture_pixels {

// Rectangle r of the texture from rows of RGBA8 `pitch` bytes apart.
void Upload(SDL_Texture* t, const SDL_Rect& r, const uint8_t* src, int pitch);
// Software textures carry one more column and row than their w x h, copies of the last
// ones; after r was written this keeps them so.
void UploadPadding(SDL_Texture* t, const SDL_Rect& r, const uint8_t* src, int pitch, int w, int h);
// Every texel of the w x h texture transparent black.
void UploadZeros(SDL_Texture* t, int w, int h);
// The top-left w x h texels of a streaming texture as RGBA8.
bool Read(SDL_Texture* t, int w, int h, std::vector<uint8_t>& out);

}  // namespace texture_pixels
}  // namespace engine
