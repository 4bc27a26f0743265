/*
 * Copies RGBA8 rows into an SDL texture, directly when the texture is RGBA32 and otherwise
 * converted through one small reused buffer, which UploadZeros also relies on by feeding Upload
 * bands of zero bytes.
 */
#include "engine/render/SdlTexturePixels.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine::texture_pixels {

namespace {

constexpr int kBandBytes = 256 * 1024;

Uint32 FormatOf(SDL_Texture* t) {
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
    return format;
}

// Rows that fit in one band: 64 for a width of 1024. A row wider than the band still gets one, so
// the loops advance.
int BandRows(int w) {
    return std::max(1, kBandBytes / std::max(1, w * 4));
}

}  // namespace

void Upload(SDL_Texture* t, const SDL_Rect& r, const uint8_t* src, int pitch) {
    if (r.w <= 0 || r.h <= 0) return;
    const Uint32 format = FormatOf(t);
    if (format == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, &r, src, pitch);
        return;
    }
    // The last band may be shorter: 100 rows in bands of 64 go as 64, then 36.
    const int rows = std::min(r.h, BandRows(r.w));
    std::vector<uint8_t> band(static_cast<size_t>(r.w) * rows * 4);
    for (int y = 0; y < r.h; y += rows) {
        const int n = std::min(rows, r.h - y);
        SDL_ConvertPixels(r.w, n, SDL_PIXELFORMAT_RGBA32, src + static_cast<size_t>(y) * pitch,
                          pitch, format, band.data(), r.w * 4);
        SDL_Rect part{r.x, r.y + y, r.w, n};
        SDL_UpdateTexture(t, &part, band.data(), r.w * 4);
    }
}

void UploadZeros(SDL_Texture* t, int w, int h) {
    const int rows = std::min(h, BandRows(w));
    std::vector<uint8_t> zeros(static_cast<size_t>(w) * rows * 4, 0);
    for (int y = 0; y < h; y += rows)
        Upload(t, {0, y, w, std::min(rows, h - y)}, zeros.data(), w * 4);
}

}  // namespace engine::texture_pixels
