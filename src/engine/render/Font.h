#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct GlyphInfo {
    const Texture* texture = nullptr;  // atlas page
    Rect pixelRect;                    // in the atlas, top-left origin
    int advance = 0;                   // pixels
    int bearingX = 0, bearingY = 0;    // from pen position to the glyph's top-left, y up
    int width = 0, height = 0;
    bool valid = false;
};

struct LineMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;  // pixels
};

// A font face through SDL2_ttf, with a glyph atlas per pixel size. Found through
// fontconfig ("Quicksand:bold", then any sans) or FD_FONT.
class Font {
  public:
    static Font* Default();
    static Font* Get(const std::string& family, bool bold);
    virtual ~Font() = default;
    virtual GlyphInfo Glyph(uint32_t codepoint, int pixelSize) = 0;
    virtual LineMetrics Metrics(int pixelSize) = 0;
    virtual int Kerning(uint32_t a, uint32_t b, int pixelSize) = 0;
    // Headless tests without a renderer still measure text.
    virtual bool canDraw() const = 0;
    static void ClearAll();
};
