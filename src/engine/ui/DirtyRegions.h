#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels, [x0, x1) x [y0, y1), top-left origin.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    bool Intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    bool Contains(const PixelRect& o) const {
        return !empty() && x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1;
    }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// The parts of a frame that must be drawn again, as a few rectangles: overlapping or
// nearly touching ones are joined, and past the limit the two whose union wastes least
// are joined, so drawing them stays cheap to organise. Allocates nothing once warm.
class DirtyRegions {
  public:
    explicit DirtyRegions(int maxRects = 8);
    void Clear() { rects_.clear(); }
    void Add(const PixelRect& r);
    bool empty() const { return rects_.empty(); }
    const std::vector<PixelRect>& rects() const { return rects_; }
    int64_t area() const;

  private:
    std::vector<PixelRect> rects_;
    int max_;
};

}  // namespace engine
