#include "engine/render/GlyphAtlas.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kGap = 1;  // transparent gutter so filtering never picks up a neighbour
}

bool GlyphAtlas::Fit(Page& page, int w, int h, int& outX, int& outY) {
    for (auto& s : page.shelves) {
        // A shelf much taller than the glyph wastes its height; open a new one instead.
        if (h <= s.height && h * 4 >= s.height * 3 - 4 && s.x + w <= page.width) {
            outX = s.x;
            outY = s.y;
            s.x += w + kGap;
            return true;
        }
    }
    if (page.nextY + h > page.height || w > page.width) return false;
    page.shelves.push_back({page.nextY, h, w + kGap});
    outX = 0;
    outY = page.nextY;
    page.nextY += h + kGap;
    return true;
}

GlyphAtlas::Placement GlyphAtlas::Add(Renderer& renderer, const RgbaImage& image) {
    if (image.empty()) return {};
    const int w = image.width, h = image.height;
    if (image.pixels.size() < static_cast<size_t>(w) * h * 4) {
        Debug::LogError(StrCat("glyph bitmap ", w, "x", h, " has only ", image.pixels.size(),
                               " bytes; not drawn"));
        return {};
    }
    if (w > kMaxPageSide || h > kMaxPageSide) {
        Debug::LogWarning(StrCat("glyph of ", w, "x", h, " is larger than an atlas page (",
                                 kMaxPageSide, "); not drawn"));
        return {};
    }
    int x = 0, y = 0;
    Page* target = nullptr;
    for (auto& p : pages_)
        if (Fit(p, w, h, x, y)) {
            target = &p;
            break;
        }
    if (!target) {
        Page p;
        // Glyphs of more than half a page would leave most of one empty: they get a page
        // of their own size, which nothing else shares.
        const bool own = w > kPageSide / 2 || h > kPageSide / 2;
        p.width = own ? w : kPageSide;
        p.height = own ? h : kPageSide;
        p.texture = renderer.CreateTextureRGBA(p.width, p.height, nullptr);
        if (!p.texture) return {};
        pages_.push_back(std::move(p));
        target = &pages_.back();
        if (!Fit(*target, w, h, x, y)) return {};
    }
    // The update copies w x h pixels of w * 4 bytes a row; it must lie inside the page.
    if (x < 0 || y < 0 || x + w > target->width || y + h > target->height) {
        Debug::LogError(
            StrCat("glyph placement ", w, "x", h, " at ", x, ",", y, " is outside its page"));
        return {};
    }
    Rect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
           static_cast<float>(h)};
    renderer.UpdateTextureRGBA(target->texture.get(), r, image.pixels.data());
    return {target->texture.get(), r};
}

}  // namespace engine
