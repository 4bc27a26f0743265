/*
 * Copies a clamped sub-rectangle of an RGBA image into a new, tightly packed one, row by row.
 */
#include "engine/render/RgbaImage.h"

#include <algorithm>
#include <cstring>

namespace engine {

RgbaImage RgbaImage::Crop(int x, int y, int w, int h) const {
    RgbaImage out;
    // Both corners are clamped: x = -5, w = 20 on a 10-wide image gives x0 = 0, x1 = 10.
    int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    int x1 = std::clamp(x + w, 0, width), y1 = std::clamp(y + h, 0, height);
    out.width = x1 - x0;
    out.height = y1 - y0;
    if (out.empty()) return out;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int row = 0; row < out.height; ++row)
        std::memcpy(&out.pixels[static_cast<size_t>(row) * out.width * 4],
                    &pixels[(static_cast<size_t>(y0 + row) * width + x0) * 4],
                    static_cast<size_t>(out.width) * 4);
    return out;
}

}  // namespace engine
