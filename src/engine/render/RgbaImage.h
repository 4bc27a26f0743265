#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// RGBA8 pixels, top row first: what the renderer's textures are made from.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // Copies any SDL surface, converting its format.
    static RgbaImage FromSurface(SDL_Surface* s);
    // A sub-rectangle (clamped to the image).
    RgbaImage Crop(int x, int y, int w, int h) const;
};

// Rasterises SVG text. width/height 0 = the document's own size; with both given the
// drawing keeps its aspect and fits inside, so callers pass the covering size.
bool RasterizeSvg(const std::string& svgText, int width, int height, RgbaImage& out);

}  // namespace engine
