#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

struct GlyphInfo {
    const Texture* texture = nullptr;  // atlas page
    Rect pixelRect;                    // in the atlas, top-left origin
    int advance = 0;                   // pixels
    int bearingX = 0, bearingY = 0;    // from pen position to the glyph's top-left, y up
    int width = 0, height = 0;         // pixels; 0 for blank glyphs such as the space
    bool valid = false;                // the face has this character
};

struct LineMetrics {
    // Pixels: ascent above the baseline, descent below it (positive), lineSkip from one
    // baseline to the next.
    int ascent = 0, descent = 0, lineSkip = 0;
};

// A font face through SDL2_ttf, with a glyph atlas per pixel size. The default face is
// --font FILE, else FD_FONT, else found through fontconfig (Quicksand bold, then other
// rounded faces, then any sans). Font objects live for the whole run, so pointers stay valid.
// A glyph's texture is an atlas page; it stays valid until ClearAll or a new renderer.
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
    virtual std::string filePath() const { return ""; }
    // Closes faces and drops atlas pages (renderer teardown); they return on next use.
    static void ClearAll();
};

}  // namespace engine
