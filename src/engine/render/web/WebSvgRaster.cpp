// SVG documents rasterised by the browser: the page decodes every sprite into an image
// before the game starts (web/sprites.js), so drawing one into a canvas at the asked size
// and reading it back is synchronous, at the device's real density.
#include <emscripten.h>

#include <cmath>

#include "engine/render/RgbaImage.h"

namespace engine {

// clang-format off
EM_JS(int, fd_svg_size, (const char* text, int length, int* w, int* h), {
    const img = Module.fdSvgImage && Module.fdSvgImage(UTF8ToString(text, length));
    if (!img || !img.naturalWidth || !img.naturalHeight) return 0;
    HEAP32[w >> 2] = img.naturalWidth;
    HEAP32[h >> 2] = img.naturalHeight;
    return 1;
});

EM_JS(int, fd_svg_draw, (const char* text, int length, int w, int h, unsigned char* out), {
    const img = Module.fdSvgImage(UTF8ToString(text, length));
    if (!img) return 0;
    const canvas = Module.fdSvgCanvas || (Module.fdSvgCanvas = document.createElement("canvas"));
    canvas.width = w;
    canvas.height = h;
    const g = canvas.getContext("2d", {willReadFrequently: true});
    g.clearRect(0, 0, w, h);
    g.drawImage(img, 0, 0, w, h);
    HEAPU8.set(g.getImageData(0, 0, w, h).data, out);
    return 1;
});
// clang-format on

bool RasterizeSvg(const std::string& svgText, int width, int height, RgbaImage& out) {
    int nw = 0, nh = 0;
    if (!fd_svg_size(svgText.data(), static_cast<int>(svgText.size()), &nw, &nh)) return false;
    int w = nw, h = nh;
    if (width > 0 && height > 0) {
        // Fits inside the asked box, keeping the aspect, as the desktop's rasteriser does.
        double s = std::min(static_cast<double>(width) / nw, static_cast<double>(height) / nh);
        w = std::max(1, static_cast<int>(std::ceil(nw * s - 1e-6)));
        h = std::max(1, static_cast<int>(std::ceil(nh * s - 1e-6)));
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    if (!fd_svg_draw(svgText.data(), static_cast<int>(svgText.size()), w, h, out.pixels.data())) {
        out = {};
        return false;
    }
    return true;
}

}  // namespace engine
