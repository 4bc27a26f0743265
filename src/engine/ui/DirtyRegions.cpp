/*
 * Maintains a short list of pixel rectangles that together cover everything added. Add absorbs the
 * neighbours of a new rectangle, and past the limit it merges the cheapest pair and feeds the
 * result back through itself. Between calls no two stored rectangles are near each other, hence
 * none overlap.
 */
#include "engine/ui/DirtyRegions.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Rectangles closer than this are drawn as one: a second pass over the same batch of
// graphics costs more than the few pixels between them.
constexpr int kJoinGap = 8;

bool Near(const PixelRect& a, const PixelRect& b) {
    // Both axes must be close: a gap of 7 pixels joins, a gap of 8 does not.
    return a.x0 < b.x1 + kJoinGap && b.x0 < a.x1 + kJoinGap && a.y0 < b.y1 + kJoinGap &&
           b.y0 < a.y1 + kJoinGap;
}
}  // namespace

PixelRect PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle is left out so that its coordinates cannot stretch the result.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
}

DirtyRegions::DirtyRegions(int maxRects) : max_(std::max(1, maxRects)) {
    // One slot extra, because Add pushes the new rectangle before it merges back down to the
    // limit.
    rects_.reserve(static_cast<size_t>(max_) + 1);
}

void DirtyRegions::Add(const PixelRect& added) {
    if (added.empty()) return;
    PixelRect r = added;
    // Joining can make the rectangle reach others; go on until it meets none.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects_.size(); ++i)
            if (Near(rects_[i], r)) {
                r = r.Union(rects_[i]);
                // Fills the hole with the last element, which changes the order, so the scan
                // restarts with the grown rectangle.
                rects_[i] = rects_.back();
                rects_.pop_back();
                joined = true;
                break;
            }
    }
    rects_.push_back(r);
    while (static_cast<int>(rects_.size()) > max_) {
        size_t bestA = 0, bestB = 1;
        int64_t bestWaste = std::numeric_limits<int64_t>::max();
        for (size_t a = 0; a < rects_.size(); ++a)
            for (size_t b = a + 1; b < rects_.size(); ++b) {
                // Pixels the union would cover needlessly: two 10 x 10 squares side by side, 20
                // apart, make 400 - 100 - 100 = 200.
                int64_t waste =
                    rects_[a].Union(rects_[b]).area() - rects_[a].area() - rects_[b].area();
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        PixelRect merged = rects_[bestA].Union(rects_[bestB]);
        // bestB is the larger index, so removing it first leaves bestA where it was.
        rects_[bestB] = rects_.back();
        rects_.pop_back();
        rects_[bestA] = rects_.back();
        rects_.pop_back();
        // The merged rectangle may now reach others. Two came out and at most one goes in, so the
        // count falls.
        Add(merged);
    }
}

int64_t DirtyRegions::area() const {
    int64_t a = 0;
    // The stored rectangles do not overlap, so no pixel is counted twice.
    for (const PixelRect& r : rects_) a += r.area();
    return a;
}

}  // namespace engine
