#include "engine/render/TtfFont.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kMinSize = 1, kMaxSize = 1024;

bool EnsureTtf() {
    return TTF_WasInit() || TTF_Init() == 0;
}

// Straight-alpha white glyphs: the vertex colour tints them, and the white under the
// transparent gutter keeps filtered edges from darkening.
void Whiten(RgbaImage& img) {
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = 255;
}

// A window of the image, with transparent pixels where it reaches outside.
RgbaImage Window(const RgbaImage& src, int x, int y, int w, int h) {
    RgbaImage out;
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int row = 0; row < h; ++row) {
        int sy = y + row;
        if (sy < 0 || sy >= src.height) continue;
        for (int col = 0; col < w; ++col) {
            int sx = x + col;
            if (sx < 0 || sx >= src.width) continue;
            std::copy_n(&src.pixels[(static_cast<size_t>(sy) * src.width + sx) * 4], 4,
                        &out.pixels[(static_cast<size_t>(row) * w + col) * 4]);
        }
    }
    return out;
}
}  // namespace

bool TtfFont::Opens() {
    return SizeFor(16) != nullptr;
}

void TtfFont::Close() {
    for (auto& [px, s] : sizes_)
        if (s.face && TTF_WasInit()) TTF_CloseFont(s.face);
    sizes_.clear();
    atlas_.Clear();
}

TtfFont::Size* TtfFont::SizeFor(int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return &it->second;
    if (failedOpen_ || !EnsureTtf()) return nullptr;
    TTF_Font* face = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!face) {
        failedOpen_ = true;
        Debug::LogError(StrCat("cannot open font ", path_, ": ", TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    Size& s = sizes_[pixelSize];
    s.face = face;
    s.metrics = {TTF_FontAscent(face), -TTF_FontDescent(face), TTF_FontLineSkip(face)};
    return &s;
}

LineMetrics TtfFont::Metrics(int pixelSize) {
    Size* s = SizeFor(pixelSize);
    return s ? s->metrics : LineMetrics{};
}

int TtfFont::Kerning(uint32_t a, uint32_t b, int pixelSize) {
    Size* s = SizeFor(pixelSize);
    return s ? TTF_GetFontKerningSizeGlyphs32(s->face, a, b) : 0;
}

GlyphInfo TtfFont::Glyph(uint32_t codepoint, int pixelSize) {
    Size* s = SizeFor(pixelSize);
    if (!s) return {};
    if (uint64_t gen = Renderer::generation(); atlasGen_ != gen) {
        // Pages of an earlier renderer are gone; glyphs are placed again on demand.
        atlas_.Clear();
        for (auto& [px, size] : sizes_) {
            for (auto& [cp, g] : size.glyphs) g.texture = nullptr;
            size.refused.clear();
        }
        atlasGen_ = gen;
    }
    auto [it, inserted] = s->glyphs.try_emplace(codepoint);
    GlyphInfo& g = it->second;
    if (inserted) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (!TTF_GlyphIsProvided32(s->face, codepoint) ||
            TTF_GlyphMetrics32(s->face, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0)
            return g;  // stays invalid
        g.valid = true;
        g.advance = advance;
        if (maxx > minx && maxy > miny) {
            // One pixel of margin: antialiasing can spill past the outline's box.
            g.bearingX = minx - 1;
            g.bearingY = maxy + 1;
            g.width = maxx - minx + 2;
            g.height = maxy - miny + 2;
        }
    }
    if (g.valid && g.width > 0 && !g.texture && Renderer::current() && !s->refused.count(codepoint))
        Place(*s, codepoint, g);
    return g;
}

void TtfFont::Place(Size& s, uint32_t codepoint, GlyphInfo& g) {
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(s.face, codepoint, SDL_Color{255, 255, 255, 255});
    if (!surf) {
        s.refused.insert(codepoint);
        return;
    }
    RgbaImage full = RgbaImage::FromSurface(surf);
    SDL_FreeSurface(surf);
    // The rendered line puts the pen at x = max(0, -left bearing) and the baseline at the ascent.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(s.face, codepoint, &minx, &maxx, &miny, &maxy, &advance);
    int penX = std::max(0, -minx);
    RgbaImage bitmap =
        Window(full, penX + g.bearingX, s.metrics.ascent - g.bearingY, g.width, g.height);
    Whiten(bitmap);
    auto placed = atlas_.Add(*Renderer::current(), bitmap);
    if (!placed.texture) s.refused.insert(codepoint);  // drawn as a gap; the advance stays
    g.texture = placed.texture;
    g.pixelRect = placed.pixelRect;
}

}  // namespace engine
