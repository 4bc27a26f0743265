#include "engine/render/GlyphAtlas.h"

namespace {
constexpr int kGap = 1;  // transparent gutter so filtering never picks up a neighbour
}

bool GlyphAtlas::Fit(Page& page, int w, int h, int& outX, int& outY) {
    for (auto& s : page.shelves) {
        // A shelf much taller than the glyph wastes its height; open a new one instead.
        if (h <= s.height && h * 4 >= s.height * 3 - 4 && s.x + w <= page.side) {
            outX = s.x;
            outY = s.y;
            s.x += w + kGap;
            return true;
        }
    }
    if (page.nextY + h > page.side || w > page.side) return false;
    page.shelves.push_back({page.nextY, h, w + kGap});
    outX = 0;
    outY = page.nextY;
    page.nextY += h + kGap;
    return true;
}

GlyphAtlas::Placement GlyphAtlas::Add(Renderer& renderer, const RgbaImage& image) {
    if (image.empty()) return {};
    int x = 0, y = 0;
    Page* target = nullptr;
    for (auto& p : pages_)
        if (Fit(p, image.width, image.height, x, y)) {
            target = &p;
            break;
        }
    if (!target) {
        Page p;
        p.side = kPageSide;
        while (p.side < std::max(image.width, image.height) && p.side < 4096) p.side *= 2;
        p.texture = renderer.CreateTextureRGBA(p.side, p.side, nullptr);
        if (!p.texture) return {};
        pages_.push_back(std::move(p));
        target = &pages_.back();
        if (!Fit(*target, image.width, image.height, x, y)) return {};
    }
    Rect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(image.width),
           static_cast<float>(image.height)};
    renderer.UpdateTextureRGBA(target->texture.get(), r, image.pixels.data());
    return {target->texture.get(), r};
}
