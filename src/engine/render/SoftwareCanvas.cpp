/*
 * Rasterises triangles and solid rectangles into 32-bit pixels in memory, but not at the moment
 * they are drawn. Clear, Fill and DrawTriangles work out clipped row and column ranges, queue the
 * shapes and grow the damage box; the target's pixels change when Flush runs Raster over the
 * queue. A large queue is split into bands of rows, and each band walks the whole queue in order,
 * so later shapes still land on top. Queued triangles point into their textures' texels, so those
 * must stay in place until the Flush, which must also come before reading the pixels or changing
 * the target.
 */
#include "engine/render/SoftwareCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/SoftwareTexture.h"

namespace engine {

namespace {

// A queue below this many pixels (bounding boxes) is not worth waking the band helpers.
constexpr int64_t kBandArea = 64 * 1024;

// x / 255 rounded, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) {
    // 255 * 255 gives 65153 after the 128 is added, then (65153 + 254) >> 8 = 255, so full times
    // full stays full.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Mul8(uint32_t a, uint32_t b) {
    return Div255(a * b);
}

// s over d with alpha a (0..255): both packed, alpha bytes ignored; the result is opaque.
inline uint32_t Blend(uint32_t s, uint32_t a, uint32_t d) {
    const uint32_t ia = 255 - a;
    // Red and blue share one word, each in a 16-bit lane. A lane reaches at most 255 * 255 + 128 =
    // 65153, and 65407 after the next step's addition, so nothing carries into its neighbour.
    // Which of the two is red does not matter here.
    uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return 0xFF000000u | rb | (g << 8);
}

inline uint8_t ToByte(float v) {
    if (!(v > 0.f)) return 0;  // NaN too
    return v >= 1.f ? 255 : static_cast<uint8_t>(std::lround(v * 255.f));
}

// For values already on the 0..255 scale. Interpolated colours can stray slightly past either end,
// hence the limits.
inline uint32_t ByteAt(float v) {
    if (!(v > 0.f)) return 0;
    return v >= 255.f ? 255u : static_cast<uint32_t>(v + 0.5f);
}

inline double Finite(float f) {
    return std::isfinite(f) ? f : 0.0;
}

// Rows or columns whose centres lie in [lo, hi), within [min, max).
inline void CentresIn(double lo, double hi, int min, int max, int& from, int& to) {
    // Pixel i has its centre at i + 0.5. The span [0, 2.5) gives 0 to 2, that is pixels 0 and 1,
    // and a span starting at 2.5 begins with pixel 2, so shapes that touch neither overlap nor
    // leave a gap. Clamping comes before the cast because a far-off coordinate would not fit an
    // int.
    from = static_cast<int>(std::clamp(std::ceil(lo - 0.5), double(min), double(max)));
    to = static_cast<int>(std::clamp(std::ceil(hi - 0.5), double(min), double(max)));
}

// value = a * x + b * y + c over the triangle, from its three corners' values.
struct Plane {
    float a = 0, b = 0;
    double c = 0;
    Plane() = default;
    // det is twice the signed area of the triangle and must not be zero. Its sign cancels out, so
    // either winding gives the same plane, provided x, y and f list the corners in the order det
    // was computed from.
    Plane(const double (&x)[3], const double (&y)[3], const double (&f)[3], double det) {
        const double da = ((f[1] - f[0]) * (y[2] - y[0]) - (f[2] - f[0]) * (y[1] - y[0])) / det;
        const double db = ((f[2] - f[0]) * (x[1] - x[0]) - (f[1] - f[0]) * (x[2] - x[0])) / det;
        a = static_cast<float>(da);
        b = static_cast<float>(db);
        c = f[0] - da * x[0] - db * y[0];
    }
    float Row(double yc) const { return static_cast<float>(b * yc + c); }
};

}  // namespace

// One queued shape with all that Raster needs, so later changes of clip do not affect it. The
// texels are borrowed, not owned.
struct SoftwareCanvas::Triangle {
    // Corners sorted by y, then x: every edge runs from its upper end.
    double x[3], y[3];
    double slopeLong = 0, slopeUpper = 0, slopeLower = 0;  // dx/dy of 0-2, 0-1, 1-2
    int rowFrom = 0, rowTo = 0, colFrom = 0, colTo = 0;    // inside the clip it was drawn with
    bool fill = false;  // a rectangle set to color, not a triangle
    bool textured = false, varying = false, white = false;
    const uint32_t* texels = nullptr;
    int tw = 0, th = 0;
    uint8_t color[4] = {};
    Plane s, t;        // texel coordinates
    Plane channel[4];  // colour bytes, when they vary over the triangle
};

// Red and blue swap places between bits 0-7 and 16-23; green and alpha sit in the same bits in
// both layouts.
SoftwareCanvas::SoftwareCanvas(bool redLow, int threads)
    : rShift_(redLow ? 0 : 16), bShift_(redLow ? 16 : 0), bands_(threads) {}

// Defined here because the queue's element type is complete only in this file.
SoftwareCanvas::~SoftwareCanvas() = default;

// Shapes queued for another target are dropped, not drawn, since their ranges were clipped to its
// size; Flush first to keep them. Calling again with the same arguments leaves the queue alone.
void SoftwareCanvas::SetTarget(uint32_t* pixels, int width, int height, int pitch) {
    if (pixels != pixels_ || width != width_ || height != height_ || pitch != pitch_) {
        queue_.clear();
        keep_.clear();
        queuedArea_ = 0;
    }
    pixels_ = pixels;
    width_ = pixels ? std::max(0, width) : 0;
    height_ = pixels ? std::max(0, height) : 0;
    pitch_ = pitch;
    // The clip is worked out again from the box as it was given, so one reaching to 1000 is cut to
    // 800 on an 800-wide target and comes back to 1000 on a wider one. The new size must be stored
    // before this.
    SetClip(clipped_ ? &clipBox_ : nullptr);
}

void SoftwareCanvas::SetClip(const PixelBox* box) {
    clipped_ = box != nullptr;
    if (box) clipBox_ = *box;
    PixelBox c{0, 0, width_, height_};
    if (box) {
        c.x0 = std::clamp(box->x0, 0, width_);
        c.y0 = std::clamp(box->y0, 0, height_);
        // The far sides are clamped no lower than the near ones, so an inverted box becomes an
        // empty clip instead of a negative range.
        c.x1 = std::clamp(box->x1, c.x0, width_);
        c.y1 = std::clamp(box->y1, c.y0, height_);
    }
    clip_ = c;
}

uint32_t SoftwareCanvas::Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const {
    return uint32_t(a) << 24 | uint32_t(r) << rShift_ | uint32_t(g) << 8 | uint32_t(b) << bShift_;
}

void SoftwareCanvas::Unpack(uint32_t p, uint8_t out[4]) const {
    out[0] = static_cast<uint8_t>(p >> rShift_);
    out[1] = static_cast<uint8_t>(p >> 8);
    out[2] = static_cast<uint8_t>(p >> bShift_);
    out[3] = static_cast<uint8_t>(p >> 24);
}

// Texels are written to the target unchanged where they are opaque and untinted, so they have to
// be packed in this canvas's own layout.
void SoftwareCanvas::PackRow(const uint8_t* rgba, int n, uint32_t* out) const {
    for (int i = 0; i < n; ++i, rgba += 4) out[i] = Pack(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Keeps a single bounding box: columns 0-10 and 90-100 become 0-100, gap included. Empty boxes are
// ignored so they cannot stretch it.
void SoftwareCanvas::Damage(int x0, int y0, int x1, int y1) {
    if (x0 >= x1 || y0 >= y1) return;
    if (!damaged_) {
        damage_ = {x0, y0, x1, y1};
        damaged_ = true;
        return;
    }
    damage_ = {std::min(damage_.x0, x0), std::min(damage_.y0, y0), std::max(damage_.x1, x1),
               std::max(damage_.y1, y1)};
}

// Hands over the box and starts afresh; box is left untouched when the result is false. Damage is
// noted when a shape is queued, so the pixels inside are current only after Flush.
bool SoftwareCanvas::TakeDamage(PixelBox& box) {
    const bool any = damaged_;
    if (any) box = damage_;
    damaged_ = false;
    return any;
}

// Covers the whole target whatever the clip, and takes its turn in the queue like any other shape.
// The colour's alpha is ignored.
void SoftwareCanvas::Clear(Color c) {
    Triangle t;
    t.fill = true;
    t.rowTo = height_;
    t.colTo = width_;
    std::copy_n(std::array<uint8_t, 4>{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255}.data(), 4,
                t.color);
    Queue(t);
}

// Sets the pixels inside the clip without blending; the colour's alpha is ignored here too.
void SoftwareCanvas::Fill(const Rect& r, Color c) {
    Triangle t;
    t.fill = true;
    CentresIn(Finite(r.x), Finite(r.x) + Finite(r.width), clip_.x0, clip_.x1, t.colFrom, t.colTo);
    CentresIn(Finite(r.y), Finite(r.y) + Finite(r.height), clip_.y0, clip_.y1, t.rowFrom, t.rowTo);
    std::copy_n(std::array<uint8_t, 4>{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255}.data(), 4,
                t.color);
    Queue(t);
}

void SoftwareCanvas::Queue(const Triangle& t) {
    if (!pixels_ || t.rowFrom >= t.rowTo || t.colFrom >= t.colTo) return;
    queue_.push_back(t);
    Account(t);
}

// The shape must already be in the queue: a size of one marks the first, which restarts the row
// range.
void SoftwareCanvas::Account(const Triangle& t) {
    if (queue_.size() == 1) {
        queuedFrom_ = t.rowFrom;
        queuedTo_ = t.rowTo;
    }
    queuedFrom_ = std::min(queuedFrom_, t.rowFrom);
    queuedTo_ = std::max(queuedTo_, t.rowTo);
    // Overlapping shapes each count in full. The sum is 64-bit because a 1080x1920 layer adds
    // 2073600, and about a thousand of them would overflow an int.
    queuedArea_ += int64_t(t.colTo - t.colFrom) * (t.rowTo - t.rowFrom);
    Damage(t.colFrom, t.rowFrom, t.colTo, t.rowTo);
}

// Prepares t from three corners, or returns false when there is nothing to draw, in which case t
// may be half filled and must be discarded.
bool SoftwareCanvas::SetUp(const SoftwareTexture* tex, const Vertex& a, const Vertex& b,
                           const Vertex& c, Triangle& t) const {
    const Vertex* corner[3] = {&a, &b, &c};
    for (const Vertex* v : corner)
        if (!std::isfinite(v->x) || !std::isfinite(v->y)) return false;
    uint8_t rgba[3][4];
    for (int i = 0; i < 3; ++i) {
        rgba[i][0] = ToByte(corner[i]->color.r);
        rgba[i][1] = ToByte(corner[i]->color.g);
        rgba[i][2] = ToByte(corner[i]->color.b);
        rgba[i][3] = ToByte(corner[i]->color.a);
    }
    // Blending with alpha 0 changes nothing: hidden panels and touch blockers cost nothing.
    if (rgba[0][3] == 0 && rgba[1][3] == 0 && rgba[2][3] == 0) return false;

    double x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = corner[i]->x;
        y[i] = corner[i]->y;
    }
    const double det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (det == 0 || !std::isfinite(det)) return false;

    // The sorted copy serves the edges only; the planes below keep the caller's corner order,
    // which det belongs to. Sorting also makes two triangles that share an edge compute it from
    // the same end, so they get identical crossings and no seam or doubly blended pixel.
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3,
              [&](int p, int q) { return y[p] != y[q] ? y[p] < y[q] : x[p] < x[q]; });
    for (int i = 0; i < 3; ++i) {
        t.x[i] = x[order[i]];
        t.y[i] = y[order[i]];
    }
    CentresIn(t.y[0], t.y[2], clip_.y0, clip_.y1, t.rowFrom, t.rowTo);
    CentresIn(std::min({x[0], x[1], x[2]}), std::max({x[0], x[1], x[2]}), clip_.x0, clip_.x1,
              t.colFrom, t.colTo);
    if (t.rowFrom >= t.rowTo || t.colFrom >= t.colTo) return false;
    // A level edge gets slope 0 to avoid dividing by zero. Raster does not use that value, as no
    // row centre falls on that edge's side of the middle corner.
    auto slope = [](double ax, double ay, double bx, double by) {
        return by != ay ? (bx - ax) / (by - ay) : 0.0;
    };
    t.slopeLong = slope(t.x[0], t.y[0], t.x[2], t.y[2]);
    t.slopeUpper = slope(t.x[0], t.y[0], t.x[1], t.y[1]);
    t.slopeLower = slope(t.x[1], t.y[1], t.x[2], t.y[2]);

    // Bytes are compared, not floats, so colours that round alike take the cheaper single-colour
    // paths.
    t.varying = false;
    for (int i = 1; i < 3; ++i)
        for (int k = 0; k < 4; ++k) t.varying = t.varying || rgba[i][k] != rgba[0][k];
    std::copy(rgba[0], rgba[0] + 4, t.color);
    t.white = !t.varying && rgba[0][0] == 255 && rgba[0][1] == 255 && rgba[0][2] == 255 &&
              rgba[0][3] == 255;
    if (t.varying)
        for (int k = 0; k < 4; ++k) {
            const double f[3] = {double(rgba[0][k]), double(rgba[1][k]), double(rgba[2][k])};
            t.channel[k] = Plane(x, y, f, det);
        }
    // Raster indexes texels by width and height unchecked, so a texture whose texel count does not
    // match them is ignored and the triangle is drawn in its plain colour.
    t.textured = tex != nullptr && tex->width > 0 && tex->height > 0 &&
                 tex->texels.size() == size_t(tex->width) * size_t(tex->height);
    if (t.textured) {
        t.texels = tex->texels.data();
        t.tw = tex->width;
        t.th = tex->height;
        double s[3], u[3];
        for (int i = 0; i < 3; ++i) {
            // Scaled to texels: u = 0.5 on a texture 64 wide is 32. Drawn at its own size from x =
            // 10, pixel 10 has its centre at 10.5, which maps to 0.5 and so to texel 0.
            s[i] = Finite(corner[i]->u) * tex->width;
            u[i] = Finite(corner[i]->v) * tex->height;
        }
        t.s = Plane(x, y, s, det);
        t.t = Plane(x, y, u, det);
    }
    return true;
}

// Draws the part of t within the given rows and writes to no others, which lets bands run side by
// side.
void SoftwareCanvas::Raster(const Triangle& t, int rowFrom, int rowTo) const {
    const int r0 = std::max(t.rowFrom, rowFrom), r1 = std::min(t.rowTo, rowTo);
    const uint32_t flat = Pack(t.color[0], t.color[1], t.color[2], 255);
    if (t.fill) {
        for (int row = r0; row < r1; ++row)
            std::fill(Row(row) + t.colFrom, Row(row) + t.colTo, flat);
        return;
    }
    const uint32_t* texels = t.textured ? t.texels : nullptr;
    const bool tex = texels != nullptr;
    const int tw = t.tw, th = t.th;
    const float maxS = float(tw - 1), maxT = float(th - 1);
    const uint32_t alpha = t.color[3];
    for (int row = r0; row < r1; ++row) {
        const double yc = row + 0.5;
        const double along = t.x[0] + (yc - t.y[0]) * t.slopeLong;
        // The other boundary follows the upper edge until the middle corner, then the lower one.
        // That corner may lie left or right of the long edge, so the two crossings are ordered
        // below.
        const double side = yc < t.y[1] ? t.x[0] + (yc - t.y[0]) * t.slopeUpper
                                        : t.x[1] + (yc - t.y[1]) * t.slopeLower;
        int px0 = 0, px1 = 0;
        CentresIn(std::min(along, side), std::max(along, side), t.colFrom, t.colTo, px0, px1);
        if (px0 >= px1) continue;
        uint32_t* d = Row(row);
        if (!tex && !t.varying) {
            if (alpha == 255) {
                std::fill(d + px0, d + px1, flat);
            } else {
                for (int px = px0; px < px1; ++px) d[px] = Blend(flat, alpha, d[px]);
            }
            continue;
        }
        const float sRow = tex ? t.s.Row(yc) : 0.f, tRow = tex ? t.t.Row(yc) : 0.f;
        // Texture rows do not change along a pixel row when the mapping is upright.
        const uint32_t* texRow = tex && t.t.a == 0.f
                                     ? texels + size_t(std::clamp(tRow, 0.f, maxT)) * size_t(tw)
                                     : nullptr;
        if (texRow && !t.varying) {
            UprightSpan(t, texRow, sRow, maxS, d, px0, px1);
            continue;
        }
        float cRow[4] = {};
        if (t.varying)
            for (int k = 0; k < 4; ++k) cRow[k] = t.channel[k].Row(yc);
        for (int px = px0; px < px1; ++px) {
            const float cx = float(px) + 0.5f;
            // Without a texture this stands in as an opaque texel, so its alpha of 255 leaves the
            // interpolated alpha unchanged in Mul8.
            uint32_t s = flat | 0xFF000000u;
            if (tex) {
                // Clamping repeats the border texels when coordinates run outside the texture, and
                // keeps the index in range.
                const int ts = int(std::clamp(sRow + t.s.a * cx, 0.f, maxS));
                const uint32_t* line =
                    texRow ? texRow
                           : texels + size_t(std::clamp(tRow + t.t.a * cx, 0.f, maxT)) * size_t(tw);
                s = line[ts];
            }
            uint32_t a = s >> 24;
            if (t.white) {
                if (a == 0) continue;
                d[px] = a == 255 ? s : Blend(s, a, d[px]);
                continue;
            }
            uint32_t cr = t.color[0], cg = t.color[1], cb = t.color[2], ca = alpha;
            if (t.varying) {
                cr = ByteAt(cRow[0] + t.channel[0].a * cx);
                cg = ByteAt(cRow[1] + t.channel[1].a * cx);
                cb = ByteAt(cRow[2] + t.channel[2].a * cx);
                ca = ByteAt(cRow[3] + t.channel[3].a * cx);
            }
            // Texel and vertex alpha multiply: 128 and 128 give 64.
            a = Mul8(a, ca);
            if (a == 0) continue;
            if (tex) {
                cr = Mul8((s >> rShift_) & 0xFFu, cr);
                cg = Mul8((s >> 8) & 0xFFu, cg);
                cb = Mul8((s >> bShift_) & 0xFFu, cb);
            }
            const uint32_t c = 0xFF000000u | cr << rShift_ | cg << 8 | cb << bShift_;
            d[px] = a == 255 ? c : Blend(c, a, d[px]);
        }
    }
}

void SoftwareCanvas::UprightSpan(const Triangle& t, const uint32_t* texRow, float sRow, float maxS,
                                 uint32_t* d, int px0, int px1) const {
    // The common case (sprites, glyphs, panels), in loops of its own: one texture row, one
    // colour. Same pixels as the general loop.
    const float step = t.s.a;
    auto texel = [&](int px) {
        return texRow[int(std::clamp(sRow + step * (float(px) + 0.5f), 0.f, maxS))];
    };
    if (t.white) {
        for (int px = px0; px < px1; ++px) {
            const uint32_t s = texel(px), a = s >> 24;
            if (a == 255)
                d[px] = s;
            else if (a != 0)
                d[px] = Blend(s, a, d[px]);
        }
        return;
    }
    const uint32_t cr = t.color[0], cg = t.color[1], cb = t.color[2], ca = t.color[3];
    // Alpha is below 255 here, because opaque white was handled above, so no texel comes out fully
    // opaque and there is no plain copy to look for.
    if (cr == 255 && cg == 255 && cb == 255) {  // faded, not tinted
        for (int px = px0; px < px1; ++px) {
            const uint32_t s = texel(px), a = Mul8(s >> 24, ca);
            if (a != 0) d[px] = Blend(s, a, d[px]);
        }
        return;
    }
    for (int px = px0; px < px1; ++px) {
        const uint32_t s = texel(px), a = Mul8(s >> 24, ca);
        if (a == 0) continue;
        const uint32_t c = 0xFF000000u | Mul8((s >> rShift_) & 0xFFu, cr) << rShift_ |
                           Mul8((s >> 8) & 0xFFu, cg) << 8 |
                           Mul8((s >> bShift_) & 0xFFu, cb) << bShift_;
        d[px] = a == 255 ? c : Blend(c, a, d[px]);
    }
}

// Static, with the canvas passed as a void pointer, to fit the callback that bands_ takes.
void SoftwareCanvas::RasterBand(void* self, int from, int to) {
    const auto* canvas = static_cast<const SoftwareCanvas*>(self);
    for (const Triangle& t : canvas->queue_) canvas->Raster(t, from, to);
}

// Without idx the vertices are taken in threes as they come. One or two left over at the end are
// ignored, and a triangle with an index outside 0..nv-1 is skipped while the rest are drawn.
void SoftwareCanvas::DrawTriangles(const SoftwareTexture* tex, const Vertex* v, int nv,
                                   const int* idx, int ni) {
    if (!pixels_ || nv <= 0 || clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    const int count = idx ? ni : nv;
    const size_t before = queue_.size();
    for (int i = 0; i + 2 < count; i += 3) {
        const int a = idx ? idx[i] : i, b = idx ? idx[i + 1] : i + 1, c = idx ? idx[i + 2] : i + 2;
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= nv) continue;
        // Built in place at the end of the queue and removed again if it draws nothing.
        Triangle& t = queue_.emplace_back();
        if (!SetUp(tex, v[a], v[b], v[c], t)) {
            queue_.pop_back();
            continue;
        }
        Account(t);
    }
    if (tex && queue_.size() > before) {
        // Shares ownership until Flush, so the caller may release the texture after drawing. One
        // not held by a shared_ptr yields no owner here and must outlive the Flush by itself.
        // Comparing with the last entry alone saves repeats from consecutive batches; other
        // repeats are harmless.
        std::shared_ptr<const SoftwareTexture> owner = tex->weak_from_this().lock();
        if (owner && (keep_.empty() || keep_.back() != owner)) keep_.push_back(std::move(owner));
    }
}

void SoftwareCanvas::Flush() {
    if (queue_.empty()) return;
    // A 256x256 quad of two triangles counts 65536 for each, 131072 in all, and goes to the bands;
    // a small glyph is drawn on the calling thread.
    if (queuedArea_ >= kBandArea)
        bands_.Run(queuedFrom_, queuedTo_, &SoftwareCanvas::RasterBand, this);
    else
        RasterBand(this, queuedFrom_, queuedTo_);
    // Run has to be finished with every row by now, since the bands read the queue and the texels
    // that keep_ holds.
    queue_.clear();
    keep_.clear();
    queuedArea_ = 0;
}

}  // namespace engine
