#include "engine/render/SoftwareGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
// Vertices further than this outside the visible rect overflow the rasteriser's
// edge sums long before a texture is involved; such triangles are clipped.
constexpr float kGuard = 2048;

// How SDL turns a vertex into raster coordinates: truncated, then doubled.
int64_t Raster(float f) {
    return static_cast<int64_t>(static_cast<int>(f)) * 2;
}

int64_t RasterArea(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    int64_t ax = Raster(a.position.x), ay = Raster(a.position.y);
    int64_t bx = Raster(b.position.x), by = Raster(b.position.y);
    int64_t cx = Raster(c.position.x), cy = Raster(c.position.y);
    int64_t cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    return cross < 0 ? -cross : cross;
}

Uint8 LerpByte(Uint8 p, Uint8 q, float t) {
    return static_cast<Uint8>(std::lround(std::clamp(p + (q - p) * t, 0.f, 255.f)));
}

bool Before(const SDL_Vertex& p, const SDL_Vertex& q) {
    if (p.position.x != q.position.x) return p.position.x < q.position.x;
    return p.position.y < q.position.y;
}

// Where the edge p-q meets the line x = at (alongX) or y = at. The endpoints are put in
// one order first, so two triangles sharing the edge get the very same point and meet
// without a crack.
SDL_Vertex Cross(SDL_Vertex p, SDL_Vertex q, bool alongX, float at) {
    if (Before(q, p)) std::swap(p, q);
    float pa = alongX ? p.position.x : p.position.y;
    float qa = alongX ? q.position.x : q.position.y;
    float t = qa != pa ? (at - pa) / (qa - pa) : 0.f;
    SDL_Vertex r;
    r.position.x = alongX ? at : p.position.x + (q.position.x - p.position.x) * t;
    r.position.y = alongX ? p.position.y + (q.position.y - p.position.y) * t : at;
    r.tex_coord.x = p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t;
    r.tex_coord.y = p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t;
    r.color = {LerpByte(p.color.r, q.color.r, t), LerpByte(p.color.g, q.color.g, t),
               LerpByte(p.color.b, q.color.b, t), LerpByte(p.color.a, q.color.a, t)};
    return r;
}

// A triangle clipped to a rectangle has at most seven corners.
struct Polygon {
    std::array<SDL_Vertex, 9> v;
    int n = 0;
    void Add(const SDL_Vertex& p) {
        if (n > 0 && v[n - 1].position.x == p.position.x && v[n - 1].position.y == p.position.y)
            return;
        v[n++] = p;
    }
};

// One Sutherland-Hodgman step: keeps the side of x = at (alongX) or y = at that
// `keepAbove` names.
Polygon ClipTo(const Polygon& in, bool alongX, float at, bool keepAbove) {
    Polygon out;
    auto inside = [&](const SDL_Vertex& p) {
        float a = alongX ? p.position.x : p.position.y;
        return keepAbove ? a >= at : a <= at;
    };
    for (int i = 0; i < in.n; ++i) {
        const SDL_Vertex& cur = in.v[i];
        const SDL_Vertex& prev = in.v[(i + in.n - 1) % in.n];
        bool curIn = inside(cur), prevIn = inside(prev);
        if (curIn != prevIn) out.Add(Cross(prev, cur, alongX, at));
        if (curIn) out.Add(cur);
    }
    if (out.n > 1 && out.v[0].position.x == out.v[out.n - 1].position.x &&
        out.v[0].position.y == out.v[out.n - 1].position.y)
        --out.n;
    return out;
}

// The triangle's own mapping from position to texture and colour, so that pieces cut
// from it can take their attributes where SDL will put their corners.
class Mapping {
  public:
    Mapping(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) : v_{&a, &b, &c} {
        det_ = (double(b.position.x) - a.position.x) * (double(c.position.y) - a.position.y) -
               (double(c.position.x) - a.position.x) * (double(b.position.y) - a.position.y);
    }
    // Moves p's attributes to what the triangle has at p's truncated position.
    void AtRasterPosition(SDL_Vertex& p) const {
        if (det_ == 0) return;
        const SDL_Vertex &a = *v_[0], &b = *v_[1], &c = *v_[2];
        double px = static_cast<int>(p.position.x), py = static_cast<int>(p.position.y);
        double l1 = ((px - a.position.x) * (double(c.position.y) - a.position.y) -
                     (double(c.position.x) - a.position.x) * (py - a.position.y)) /
                    det_;
        double l2 = ((double(b.position.x) - a.position.x) * (py - a.position.y) -
                     (px - a.position.x) * (double(b.position.y) - a.position.y)) /
                    det_;
        double l0 = 1 - l1 - l2;
        auto mix = [&](float fa, float fb, float fc) { return l0 * fa + l1 * fb + l2 * fc; };
        auto unit = [](double f) { return float(std::clamp(f, 0.0, 1.0)); };
        auto byte = [](double f) { return Uint8(std::lround(std::clamp(f, 0.0, 255.0))); };
        p.tex_coord.x = unit(mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x));
        p.tex_coord.y = unit(mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y));
        p.color = {
            byte(mix(a.color.r, b.color.r, c.color.r)), byte(mix(a.color.g, b.color.g, c.color.g)),
            byte(mix(a.color.b, b.color.b, c.color.b)), byte(mix(a.color.a, b.color.a, c.color.a))};
    }

  private:
    std::array<const SDL_Vertex*, 3> v_;
    double det_ = 0;
};

}  // namespace

SoftwareGeometry::SoftwareGeometry(SDL_Rect visible, int texW, int texH)
    : visible_(visible),
      texW_(std::max(0, texW)),
      texH_(std::max(0, texH)),
      cell_(CellSide(texW, texH)) {}

int SoftwareGeometry::CellSide(int texW, int texH) {
    // A triangle inside a T x T cell has a doubled raster area of at most 4 T^2; its
    // texel coordinates reach one past the texture.
    int64_t texel = std::max({texW, texH, 0}) + 1;
    auto side = static_cast<int64_t>(std::sqrt(static_cast<double>(kLimit) / (4.0 * texel)));
    while (side > 1 && texel * 4 * side * side > kLimit) --side;
    return static_cast<int>(std::max<int64_t>(side, 1));
}

SoftwareGeometry::Verdict SoftwareGeometry::Judge(const SDL_Vertex& a, const SDL_Vertex& b,
                                                  const SDL_Vertex& c) const {
    if (visible_.w <= 0 || visible_.h <= 0) return Verdict::Drop;
    for (const SDL_Vertex* p : {&a, &b, &c})
        if (!std::isfinite(p->position.x) || !std::isfinite(p->position.y)) return Verdict::Drop;
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    const float x0 = float(visible_.x), x1 = float(visible_.x + visible_.w);
    const float y0 = float(visible_.y), y1 = float(visible_.y + visible_.h);
    if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) return Verdict::Drop;
    if (minX < x0 - kGuard || maxX > x1 + kGuard || minY < y0 - kGuard || maxY > y1 + kGuard)
        return Verdict::Cut;

    int64_t area = RasterArea(a, b, c);
    if (area > kLimit) return Verdict::Cut;
    if (texW_ <= 0 || texH_ <= 0) return Verdict::Draw;
    // Texel coordinates reach one past the texture once SnapTexels has moved them.
    int64_t texel = 0;
    for (const SDL_Vertex* p : {&a, &b, &c})
        texel = std::max({texel, int64_t(std::lround(p->tex_coord.x * texW_)),
                          int64_t(std::lround(p->tex_coord.y * texH_))});
    if ((texel + 1) * area > kLimit) return Verdict::Cut;
    return Verdict::Draw;
}

void SoftwareGeometry::SnapTexels(const std::array<SDL_Vertex*, 3>& t, bool alongU, int size) {
    // SDL samples floor(affine mix of the corners' whole texel coordinates) at each pixel
    // centre, after taking one off the corners that hold a triangle's largest coordinate.
    // Giving it the nearest whole texels, with that one added back, samples what a GPU
    // would: a texture drawn at its own size comes out texel for texel. The largest
    // coordinate can then be sampled on a slanted edge, which at the far edge is the
    // texture's extra column or row.
    std::array<int, 3> texel{};
    for (int i = 0; i < 3; ++i) {
        float f = (alongU ? t[i]->tex_coord.x : t[i]->tex_coord.y) * size;
        texel[i] = std::clamp(static_cast<int>(std::lround(f)), 0, size);
    }
    const int hi = std::max({texel[0], texel[1], texel[2]});
    const int lo = std::min({texel[0], texel[1], texel[2]});
    const int stored = size + 1;
    for (int i = 0; i < 3; ++i) {
        int given = texel[i] + (hi > lo && texel[i] == hi ? 1 : 0);
        // The middle of the texel, so SDL's truncation lands on it whatever the rounding;
        // one past the texture is u = 1 itself (SDL refuses anything above).
        float u = given >= stored ? 1.f : (given + 0.5f) / stored;
        (alongU ? t[i]->tex_coord.x : t[i]->tex_coord.y) = u;
    }
}

void SoftwareGeometry::Emit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                            SDL_Vertex a, SDL_Vertex b, SDL_Vertex c) const {
    if (RasterArea(a, b, c) == 0) return;  // SDL draws nothing for it either
    if (texW_ > 0 && texH_ > 0) {
        std::array<SDL_Vertex*, 3> t{&a, &b, &c};
        SnapTexels(t, true, texW_);
        SnapTexels(t, false, texH_);
    }
    // Vertices of their own: a corner's texel can differ from one triangle to the next,
    // and SDL then never mistakes two pieces for a rectangle it draws some other way.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

void SoftwareGeometry::Cut(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                           SDL_Vertex a, SDL_Vertex b, SDL_Vertex c) const {
    const int vx0 = visible_.x, vx1 = visible_.x + visible_.w;
    const int vy0 = visible_.y, vy1 = visible_.y + visible_.h;
    auto span = [](float lo, float hi, int v0, int v1) {
        int from = std::max(v0, static_cast<int>(std::floor(std::max(lo, float(v0)))));
        int to = std::min(v1, static_cast<int>(std::ceil(std::min(hi, float(v1)))));
        return std::pair{from, to};
    };
    auto [fromX, toX] = span(std::min({a.position.x, b.position.x, c.position.x}),
                             std::max({a.position.x, b.position.x, c.position.x}), vx0, vx1);
    auto [fromY, toY] = span(std::min({a.position.y, b.position.y, c.position.y}),
                             std::max({a.position.y, b.position.y, c.position.y}), vy0, vy1);
    if (fromX >= toX || fromY >= toY) return;

    const Mapping mapping(a, b, c);
    Polygon tri;
    tri.Add(a);
    tri.Add(b);
    tri.Add(c);
    // The grid is fixed to the output, so every triangle of a draw is cut on the same lines.
    for (int cy = fromY / cell_; cy * cell_ < toY; ++cy) {
        const float top = float(std::max(cy * cell_, vy0));
        const float bottom = float(std::min((cy + 1) * cell_, vy1));
        Polygon row = ClipTo(ClipTo(tri, false, top, true), false, bottom, false);
        if (row.n < 3) continue;
        for (int cx = fromX / cell_; cx * cell_ < toX; ++cx) {
            const float left = float(std::max(cx * cell_, vx0));
            const float right = float(std::min((cx + 1) * cell_, vx1));
            Polygon piece = ClipTo(ClipTo(row, true, left, true), true, right, false);
            // Where the cuts cross slanted edges SDL truncates the corners; attributes
            // taken there keep the texture continuous across the pieces.
            for (int k = 0; k < piece.n; ++k) mapping.AtRasterPosition(piece.v[k]);
            for (int k = 1; k + 1 < piece.n; ++k)
                Emit(vertices, indices, piece.v[0], piece.v[k], piece.v[k + 1]);
        }
    }
}

void SoftwareGeometry::Prepare(std::vector<SDL_Vertex>& vertices, const int* idx, int ni,
                               std::vector<int>& indices) const {
    indices.clear();
    const int nv = static_cast<int>(vertices.size());
    const int count = idx ? ni : nv;
    indices.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i + 2 < count; i += 3) {
        int ia = idx ? idx[i] : i, ib = idx ? idx[i + 1] : i + 1, ic = idx ? idx[i + 2] : i + 2;
        if (std::min({ia, ib, ic}) < 0 || std::max({ia, ib, ic}) >= nv) continue;
        // Copies: pieces are appended to the same vector.
        SDL_Vertex a = vertices[ia], b = vertices[ib], c = vertices[ic];
        switch (Judge(a, b, c)) {
            case Verdict::Draw:
                if (texW_ > 0 && texH_ > 0) {
                    Emit(vertices, indices, a, b, c);
                } else {
                    indices.push_back(ia);
                    indices.push_back(ib);
                    indices.push_back(ic);
                }
                break;
            case Verdict::Cut:
                Cut(vertices, indices, a, b, c);
                break;
            case Verdict::Drop:
                break;
        }
    }
}

}  // namespace engine
