// Our software rasteriser on a plain frame in memory: edges shared without gaps or
// double blending, and pixels that do not depend on the clip or on the bands drawn side
// by side.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SoftwareTexture.h"

using namespace engine;

namespace {

struct Frame {
    int w, h;
    std::vector<uint32_t> px;
    Frame(int w_, int h_, uint32_t fill = 0xFF000000u) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    void Bind(SoftwareCanvas& c) { c.SetTarget(px.data(), w, h, w); }
    uint32_t At(int x, int y) const { return px[size_t(y) * w + x]; }
};

// A texture whose texels differ from their neighbours, some translucent.
SoftwareTexture NoisyTexture(const SoftwareCanvas& c, int w, int h, uint32_t seed) {
    SoftwareTexture t;
    t.width = w;
    t.height = h;
    std::mt19937 rng(seed);
    for (int i = 0; i < w * h; ++i) {
        uint8_t a = uint8_t(rng() % 4 == 0 ? rng() % 256 : 255);
        t.texels.push_back(c.Pack(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), a));
    }
    return t;
}

// Awkward triangles over a 320 x 240 frame, after a translucent quad over all of it (big
// enough to be drawn in bands): fractional corners, slivers, some reaching outside,
// varying colours, each textured with UVs a little past the edges.
std::vector<Vertex> AwkwardTriangles(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-80, 400), y(-60, 300), uv(-0.1f, 1.1f), c(0, 1);
    const Color wash(0.9f, 0.8f, 0.7f, 0.6f);
    std::vector<Vertex> v = {{0, 0, wash, 0, 0}, {320, 0, wash, 1, 0},   {320, 240, wash, 1, 1},
                             {0, 0, wash, 0, 0}, {320, 240, wash, 1, 1}, {0, 240, wash, 0, 1}};
    for (int i = 0; i < count * 3; ++i)
        v.push_back({x(rng), y(rng), Color(c(rng), c(rng), c(rng), c(rng)), uv(rng), uv(rng)});
    return v;
}

}  // namespace

// A fan of triangles around an off-centre point and a grid of quads cut along both
// diagonals: every pixel they cover is blended exactly once, so one translucent colour
// drawn over black comes out the same everywhere, with no pixel left black inside.
TEST(SoftwareCanvas, SharedEdgesLeaveNoGapAndBlendNoPixelTwice) {
    SoftwareCanvas canvas(false, 1);
    Frame f(100, 80);
    f.Bind(canvas);
    const Color half(1, 1, 1, 0.5f);
    std::vector<Vertex> v;
    const float cx = 47.3f, cy = 38.6f;
    const float ring[][2] = {{0, 0},        {33.7f, 0},  {71.1f, 0},  {100, 0},
                             {100, 41.25f}, {100, 80},   {52.5f, 80}, {13.3f, 80},
                             {0, 80},       {0, 55.55f}, {0, 20.02f}};
    const int n = sizeof ring / sizeof ring[0];
    for (int i = 0; i < n; ++i) {
        v.push_back({cx, cy, half, 0, 0});
        v.push_back({ring[i][0], ring[i][1], half, 0, 0});
        v.push_back({ring[(i + 1) % n][0], ring[(i + 1) % n][1], half, 0, 0});
    }
    canvas.DrawTriangles(nullptr, v.data(), int(v.size()), nullptr, int(v.size()));
    canvas.Flush();
    const uint32_t once = canvas.Pack(128, 128, 128, 255);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_EQ(f.At(x, y), once) << x << "," << y;

    Frame g(64, 64);
    g.Bind(canvas);
    v.clear();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const float x0 = 0.5f + i * 15.75f, y0 = 0.25f + j * 15.5f, s0 = 15.75f, s1 = 15.5f;
            const float mx = x0 + s0 * 0.37f, my = y0 + s1 * 0.61f;  // not the centre
            const float c[4][2] = {{x0, y0}, {x0 + s0, y0}, {x0 + s0, y0 + s1}, {x0, y0 + s1}};
            for (int k = 0; k < 4; ++k) {
                v.push_back({mx, my, half, 0, 0});
                v.push_back({c[k][0], c[k][1], half, 0, 0});
                v.push_back({c[(k + 1) % 4][0], c[(k + 1) % 4][1], half, 0, 0});
            }
        }
    canvas.DrawTriangles(nullptr, v.data(), int(v.size()), nullptr, int(v.size()));
    canvas.Flush();
    for (int y = 0; y < 62; ++y)
        for (int x = 0; x < 63; ++x) ASSERT_EQ(g.At(x, y), once) << x << "," << y;
    // A centre on a left edge is in (x = 0.5), on a right or bottom edge out (63.5, 62.5).
    EXPECT_EQ(g.At(63, 10), 0xFF000000u);
    EXPECT_EQ(g.At(10, 62), 0xFF000000u);
}

// What a clip rect lets through is exactly what the whole draw has there (the clip in
// force when each draw is queued), and a frame drawn in bands side by side is the frame
// drawn in one.
TEST(SoftwareCanvas, PixelsDoNotDependOnTheClipOrTheBands) {
    SoftwareCanvas one(false, 1), four(false, 4);
    const SoftwareTexture tex = NoisyTexture(one, 37, 23, 7);
    for (uint32_t seed : {1u, 2u, 3u}) {
        const std::vector<Vertex> v = AwkwardTriangles(seed, 40);
        Frame whole(320, 240, one.Pack(10, 20, 30, 255));
        whole.Bind(one);
        one.DrawTriangles(&tex, v.data(), int(v.size()), nullptr, int(v.size()));
        one.DrawTriangles(nullptr, v.data(), int(v.size()), nullptr, int(v.size()));
        one.Flush();
        ASSERT_NE(whole.px, Frame(320, 240, one.Pack(10, 20, 30, 255)).px);

        Frame banded(320, 240, one.Pack(10, 20, 30, 255));
        banded.Bind(four);
        four.DrawTriangles(&tex, v.data(), int(v.size()), nullptr, int(v.size()));
        four.DrawTriangles(nullptr, v.data(), int(v.size()), nullptr, int(v.size()));
        four.Flush();
        EXPECT_EQ(banded.px, whole.px) << "seed " << seed;

        const SoftwareCanvas::PixelBox boxes[] = {
            {0, 0, 1, 1}, {17, 9, 61, 40}, {150, 3, 400, 119}};
        for (const auto& box : boxes) {
            Frame clipped(320, 240, one.Pack(10, 20, 30, 255));
            clipped.Bind(one);
            one.SetClip(&box);
            one.DrawTriangles(&tex, v.data(), int(v.size()), nullptr, int(v.size()));
            one.DrawTriangles(nullptr, v.data(), int(v.size()), nullptr, int(v.size()));
            one.SetClip(nullptr);
            one.Flush();
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) {
                    const bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                    ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : one.Pack(10, 20, 30, 255))
                        << "seed " << seed << " at " << x << "," << y;
                }
        }
    }
}

// Colours are interpolated across a triangle and multiply the texels; alpha blends.
TEST(SoftwareCanvas, VertexColoursTintAndBlend) {
    SoftwareCanvas canvas(true, 1);  // red in the low byte: packing follows the frame
    Frame f(40, 10, canvas.Pack(0, 0, 255, 255));
    f.Bind(canvas);
    const Color red(1, 0, 0), green(0, 1, 0);
    Vertex v[4] = {
        {0, 0, red, 0, 0}, {40, 0, green, 0, 0}, {40, 10, green, 0, 0}, {0, 10, red, 0, 0}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    canvas.DrawTriangles(nullptr, v, 4, idx, 6);
    canvas.Flush();
    uint8_t left[4], mid[4], right[4];
    canvas.Unpack(f.At(0, 5), left);
    canvas.Unpack(f.At(20, 5), mid);
    canvas.Unpack(f.At(39, 5), right);
    EXPECT_GT(left[0], 245);
    EXPECT_LT(left[1], 10);
    EXPECT_NEAR(mid[0], 124, 1);  // the centre of pixel 20 is 20.5 / 40 of the way
    EXPECT_NEAR(mid[1], 131, 1);
    EXPECT_GT(right[1], 245);
    EXPECT_EQ(left[2], 0);  // opaque: the blue below is gone

    SoftwareTexture tex;
    tex.width = tex.height = 1;
    tex.texels = {canvas.Pack(200, 100, 50, 255)};
    const Color tint(0.5f, 1, 1, 0.5f);
    Vertex q[4] = {
        {0, 0, tint, 0, 0}, {40, 0, tint, 1, 0}, {40, 10, tint, 1, 1}, {0, 10, tint, 0, 1}};
    Frame g(40, 10, canvas.Pack(0, 0, 0, 255));
    g.Bind(canvas);
    canvas.DrawTriangles(&tex, q, 4, idx, 6);
    canvas.Flush();
    uint8_t px[4];
    canvas.Unpack(g.At(7, 7), px);
    EXPECT_EQ(px[0], 50);  // 200 * 0.5 tint, half over black
    EXPECT_EQ(px[1], 50);
    EXPECT_EQ(px[2], 25);
}
