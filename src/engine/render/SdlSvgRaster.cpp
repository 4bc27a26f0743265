// The SDL side of RgbaImage: surfaces and SVG documents through SDL2_image.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/render/RgbaImage.h"

namespace engine {

RgbaImage RgbaImage::FromSurface(SDL_Surface* s) {
    RgbaImage out;
    if (!s) return out;
    // Rasterised SVG already comes as RGBA: copied as it is, without a converted
    // surface beside it (a full-window sprite is 8 MB at 1080x1920).
    const bool rgba = s->format && s->format->format == SDL_PIXELFORMAT_RGBA32;
    SDL_Surface* c = rgba ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return out;
    out.width = c->w;
    out.height = c->h;
    out.pixels.resize(static_cast<size_t>(c->w) * c->h * 4);
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * c->w * 4],
                    static_cast<uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch,
                    static_cast<size_t>(c->w) * 4);
    SDL_UnlockSurface(c);
    if (c != s) SDL_FreeSurface(c);
    return out;
}

bool RasterizeSvg(const std::string& svgText, int width, int height, RgbaImage& out) {
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (!rw) return false;
    // Only hand SVG documents to the loader: it leaks what it parsed when it gives up.
    SDL_Surface* s = IMG_isSVG(rw) ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    SDL_RWclose(rw);
    if (!s) return false;
    out = RgbaImage::FromSurface(s);
    SDL_FreeSurface(s);
    return !out.empty();
}

}  // namespace engine
