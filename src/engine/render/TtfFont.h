#pragma once
#include <map>
#include <string>
#include <unordered_map>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

// A face from a font file through SDL2_ttf: one open face and one glyph atlas per pixel
// size. Metrics come from the face, so they work without a renderer.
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

  private:
    struct Size {
        TTF_Font* face = nullptr;
        LineMetrics metrics;
        std::unordered_map<uint32_t, GlyphInfo> glyphs;
        GlyphAtlas atlas;
        uint64_t atlasGen = 0;  // renderer generation the atlas pages belong to
    };
    Size* SizeFor(int pixelSize);
    void Place(Size& s, uint32_t codepoint, GlyphInfo& g);
    std::string path_;
    std::map<int, Size> sizes_;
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
