#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"

namespace engine {

// Texture pages that glyph bitmaps are packed into, on shelves: each row of glyphs of
// similar height shares a shelf, and a new page opens when one is full. A glyph too big
// to share a page gets one of its own size; one bigger than any page is refused.
class GlyphAtlas {
  public:
    static constexpr int kPageSide = 1024;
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
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        int width = 0, height = 0;
        int nextY = 0;
        std::vector<Shelf> shelves;
    };
    static bool Fit(Page& page, int w, int h, int& outX, int& outY);
    std::vector<Page> pages_;
};

}  // namespace engine
