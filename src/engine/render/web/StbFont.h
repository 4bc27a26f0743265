#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

// A face from a font file through stb_truetype, for the browser build: the file is read
// once, glyphs of every pixel size share one set of atlas pages, as on the desktop.
// pixelSize is the em size in pixels (what SDL2_ttf's point size is at 72 dpi).
class StbFont : public Font {
  public:
    explicit StbFont(std::string path);
    ~StbFont() override;

    GlyphInfo Glyph(uint32_t codepoint, int pixelSize) override;
    LineMetrics Metrics(int pixelSize) override;
    int Kerning(uint32_t a, uint32_t b, int pixelSize) override;
    bool canDraw() const override { return Renderer::current() != nullptr; }
    std::string filePath() const override { return path_; }
    bool Opens() const { return info_ != nullptr; }
    // Drops the atlas pages; glyphs are placed again on the next use.
    void Close();

  private:
    struct Size {
        float scale = 0;
        LineMetrics metrics;
        std::unordered_map<uint32_t, GlyphInfo> glyphs;
        std::unordered_set<uint32_t> refused;
    };
    Size* SizeFor(int pixelSize);
    void Place(Size& s, uint32_t codepoint, int glyphIndex, GlyphInfo& g);
    std::string path_;
    std::vector<unsigned char> bytes_;
    struct Info;
    Info* info_ = nullptr;
    std::map<int, Size> sizes_;
    GlyphAtlas atlas_;
    uint64_t atlasGen_ = 0;
};

}  // namespace engine
