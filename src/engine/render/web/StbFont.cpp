/*
 * Measures and rasterises glyphs from a font file that is read into memory once. The constructor
 * parses the bytes, SizeFor derives a scale and line metrics the first time a pixel size is asked
 * for, and Glyph caches each measurement under that size before Place puts its image in the atlas.
 * Close, or a new renderer generation, resets only the texture links and the refused sets, so
 * measurements stay cached while images are made again on demand.
 */
#include "engine/render/web/StbFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kMinSize = 1, kMaxSize = 1024;
}  // namespace

struct StbFont::Info {
    stbtt_fontinfo font;
};

StbFont::StbFont(std::string path) : path_(std::move(path)) {
    std::ifstream f(path_, std::ios::binary);
    if (f) bytes_.assign(std::istreambuf_iterator<char>(f), {});
    auto* info = new Info;
    // An unreadable or empty file gives offset -1, which skips the parsing and leaves info_ null;
    // SizeFor then returns null and the queries give empty values.
    int offset = bytes_.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
    // The parsed font keeps pointing into bytes_, so that vector must stay unchanged while info_
    // is in use.
    if (offset < 0 || !stbtt_InitFont(&info->font, bytes_.data(), offset)) {
        delete info;
        Debug::LogError("cannot open font " + path_);
        return;
    }
    info_ = info;
}

StbFont::~StbFont() {
    delete info_;
}

void StbFont::Close() {
    atlas_.Clear();
    for (auto& [px, s] : sizes_) {
        for (auto& [cp, g] : s.glyphs) g.texture = nullptr;
        s.refused.clear();
    }
}

StbFont::Size* StbFont::SizeFor(int pixelSize) {
    if (!info_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return &it->second;
    // Map nodes do not move, so pointers returned earlier stay valid as sizes are added.
    Size& s = sizes_[pixelSize];
    s.scale = stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    // Both parts round up so that no row is cut off; descent is negative below the baseline. With
    // scale 0.016, ascent 950 gives 16, descent -240 gives 4 and a gap of 30 rounds to 0, for a
    // line of 20.
    int a = static_cast<int>(std::ceil(ascent * s.scale));
    int d = static_cast<int>(std::ceil(-descent * s.scale));
    s.metrics = {a, d, a + d + static_cast<int>(std::lround(gap * s.scale))};
    return &s;
}

LineMetrics StbFont::Metrics(int pixelSize) {
    Size* s = SizeFor(pixelSize);
    return s ? s->metrics : LineMetrics{};
}

int StbFont::Kerning(uint32_t a, uint32_t b, int pixelSize) {
    Size* s = SizeFor(pixelSize);
    if (!s) return 0;
    int k = stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b));
    return static_cast<int>(std::lround(k * s->scale));
}

GlyphInfo StbFont::Glyph(uint32_t codepoint, int pixelSize) {
    Size* s = SizeFor(pixelSize);
    if (!s) return {};
    if (uint64_t gen = Renderer::generation(); atlasGen_ != gen) {
        Close();  // pages of an earlier renderer are gone
        atlasGen_ = gen;
    }
    int index = stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint));
    auto [it, inserted] = s->glyphs.try_emplace(codepoint);
    GlyphInfo& g = it->second;
    if (inserted) {
        // The empty entry stays cached, so later calls skip the measuring and return it invalid
        // again.
        if (index == 0 && codepoint != 0) return g;  // stays invalid
        g.valid = true;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info_->font, index, &advance, &lsb);
        g.advance = static_cast<int>(std::lround(advance * s->scale));
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_->font, index, s->scale, s->scale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            // One pixel of margin, as the desktop's glyphs have.
            g.bearingX = x0 - 1;
            // The box's y grows downwards from the baseline: y0 = -10 and y1 = 2 give a bearing of
            // 11 and a height of 14.
            g.bearingY = -y0 + 1;
            g.width = x1 - x0 + 2;
            g.height = y1 - y0 + 2;
        }
    }
    // A glyph measured without a renderer gets its image on a later call; blank ones such as a
    // space keep width 0 and need none.
    if (g.valid && g.width > 0 && !g.texture && Renderer::current() && !s->refused.count(codepoint))
        Place(*s, codepoint, index, g);
    return g;
}

void StbFont::Place(Size& s, uint32_t codepoint, int glyphIndex, GlyphInfo& g) {
    // The buffer starts at zero and the glyph is written from row 1, column 1 (index 9 at width 8)
    // with the full width as stride, so the border stays transparent.
    std::vector<unsigned char> coverage(static_cast<size_t>(g.width) * g.height, 0);
    // Into the box inside the one-pixel margin.
    stbtt_MakeGlyphBitmap(&info_->font, &coverage[g.width + 1], g.width - 2, g.height - 2, g.width,
                          s.scale, s.scale, glyphIndex);
    // Straight-alpha white: the vertex colour tints it.
    RgbaImage bitmap;
    bitmap.width = g.width;
    bitmap.height = g.height;
    bitmap.pixels.resize(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        bitmap.pixels[i * 4] = bitmap.pixels[i * 4 + 1] = bitmap.pixels[i * 4 + 2] = 255;
        bitmap.pixels[i * 4 + 3] = coverage[i];
    }
    auto placed = atlas_.Add(*Renderer::current(), bitmap);
    // A refused glyph keeps its advance, so spacing holds, and it is not tried again until the set
    // is cleared.
    if (!placed.texture) s.refused.insert(codepoint);
    g.texture = placed.texture;
    g.pixelRect = placed.pixelRect;
}

}  // namespace engine
