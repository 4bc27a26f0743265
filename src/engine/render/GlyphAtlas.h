#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"

namespace engine {

// Texture pages that glyph bitmaps are packed into along a skyline: each glyph goes where
// it leaves the lowest top, so glyphs of every size share a page tightly, and a new page
// opens when none has room. Pages are small (a page costs its whole area at once, used or
// not); a glyph too big to share one gets a page of its own size, and one bigger than any
// page is refused.
class GlyphAtlas {
  public:
    static constexpr int kPageSide = 512;
    static constexpr int kMaxPageSide = 4096;

    struct Placement {
        const Texture* texture = nullptr;
        Rect pixelRect;
    };
    // Copies the image into a page; an empty placement when there is no renderer, the
    // image is bigger than kMaxPageSide or malformed, or the page cannot be made.
    Placement Add(Renderer& renderer, const RgbaImage& image);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    void Clear() { pages_.clear(); }

  private:
    // A run of columns whose free space starts at row y.
    struct Span {
        int x, y, width;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        int width = 0, height = 0;
        std::vector<Span> skyline;
    };
    static bool Fit(Page& page, int w, int h, int& outX, int& outY);
    std::vector<Page> pages_;
};

}  // namespace engine
