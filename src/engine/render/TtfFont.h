#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A face from a font file through SDL2_ttf: one open face per pixel size, and one set of
// atlas pages that the glyphs of every size share (a resized window brings new sizes,
// which then cost only their glyphs). Metrics come from the face, so they work without
// a renderer.
class TtfFont : public Font {
  public:
    explicit TtfFont(std::string path) : path_(std::move(path)) {}
    ~TtfFont() override { Close(); }

    GlyphInfo Glyph(uint32_t codepoint, int pixelSize) override;
    LineMetrics Metrics(int pixelSize) override;
    int Kerning(uint32_t a, uint32_t b, int pixelSize) override;
    bool canDraw() const override { return Renderer::current() != nullptr; }
    std::string filePath() const override { return path_; }
    // Whether the file opens as a font.
    bool Opens();
    // Drops every face and atlas page; they come back on the next use.
    void Close();
    int atlasPages() const { return atlas_.pageCount(); }

  private:
    struct Size {
        TTF_Font* face = nullptr;
        LineMetrics metrics;
        std::unordered_map<uint32_t, GlyphInfo> glyphs;
        // Glyphs the atlas refused: not rendered again every frame for nothing.
        std::unordered_set<uint32_t> refused;
    };
    Size* SizeFor(int pixelSize);
    void Place(Size& s, uint32_t codepoint, GlyphInfo& g);
    std::string path_;
    std::map<int, Size> sizes_;
    GlyphAtlas atlas_;
    uint64_t atlasGen_ = 0;  // renderer generation the atlas pages belong to
    bool failedOpen_ = false;
};

// When no face can be found at all: rough metrics and no glyphs, so layout still works.
class MissingFont : public Font {
  public:
    GlyphInfo Glyph(uint32_t, int pixelSize) override;
    LineMetrics Metrics(int pixelSize) override;
    int Kerning(uint32_t, uint32_t, int) override { return 0; }
    bool canDraw() const override { return false; }
};

}  // namespace engine
