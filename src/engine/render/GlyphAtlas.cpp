#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <climits>

#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kGap = 1;  // transparent gutter so filtering never picks up a neighbour
}

bool GlyphAtlas::Fit(Page& page, int w, int h, int& outX, int& outY) {
    if (page.skyline.empty()) page.skyline.push_back({0, 0, page.width});
    std::vector<Span>& sky = page.skyline;
    int bestTop = INT_MAX, bestWidth = INT_MAX;
    size_t best = sky.size();
    for (size_t i = 0; i < sky.size(); ++i) {
        const int x = sky[i].x;
        if (x + w > page.width) break;
        // The glyph sits on the highest span under it and its gutter (which the page's
        // edge may take the place of), so no later glyph can touch it from any side.
        const int used = std::min(w + kGap, page.width - x);
        int y = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < x + used; ++j) y = std::max(y, sky[j].y);
        const int top = y + h;
        if (top > page.height) continue;
        // Lowest top first; among equals the narrowest span wastes the least.
        if (top < bestTop || (top == bestTop && sky[i].width < bestWidth)) {
            bestTop = top;
            bestWidth = sky[i].width;
            best = i;
            outX = x;
            outY = y;
        }
    }
    if (best == sky.size()) return false;
    const int used = std::min(w + kGap, page.width - outX);
    const int newY = std::min(outY + h + kGap, page.height);
    // The spans under the glyph give way to one at its bottom; one cut through keeps its rest.
    std::vector<Span> next;
    next.reserve(sky.size() + 2);
    bool placed = false;
    for (const Span& s : sky) {
        const int end = s.x + s.width;
        if (end <= outX || s.x >= outX + used) {
            if (!placed && s.x >= outX + used) {
                next.push_back({outX, newY, used});
                placed = true;
            }
            next.push_back(s);
            continue;
        }
        if (s.x < outX) next.push_back({s.x, s.y, outX - s.x});
        if (!placed) {
            next.push_back({outX, newY, used});
            placed = true;
        }
        if (end > outX + used) next.push_back({outX + used, s.y, end - (outX + used)});
    }
    if (!placed) next.push_back({outX, newY, used});
    // Neighbours at one height are one span.
    sky.clear();
    for (const Span& s : next) {
        if (!sky.empty() && sky.back().y == s.y)
            sky.back().width += s.width;
        else
            sky.push_back(s);
    }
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
