// The software renderer (headless runs, machines without a GPU) drawing big and awkward
// triangles as a GPU would: texel for texel at their own size, edge texels held, huge
// triangles cut to the clip rect.

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/render/RgbaImage.h"
#include "support/RenderTestUtil.h"

using namespace engine;

namespace {

// A texture whose every texel names its own coordinate: r, g the low bytes of x, y and
// b their high nibbles, so a read-back pixel says which texel it came from.
std::vector<uint8_t> CoordinateTexture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = uint8_t(x & 255);
            p[1] = uint8_t(y & 255);
            p[2] = uint8_t((x >> 8) | ((y >> 8) << 4));
            p[3] = 255;
        }
    return px;
}

struct Texel {
    int x = -1, y = -1;
    bool opaque = false;
};

class Frame {
  public:
    explicit Frame(SdlRenderer& r) : w_(r.pixelWidth()), h_(r.pixelHeight()) {
        RgbaImage img;
        EXPECT_TRUE(r.ReadFrame(img));
        px_ = std::move(img.pixels);
        px_.resize(static_cast<size_t>(w_) * h_ * 4);
    }
    Texel At(int x, int y) const {
        const uint8_t* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        return {p[0] | ((p[2] & 15) << 8), p[1] | ((p[2] >> 4) << 8), p[3] == 255};
    }
    const uint8_t* Rgba(int x, int y) const { return &px_[(static_cast<size_t>(y) * w_ + x) * 4]; }

  private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

// A quad the way the UI sends one: bottom-left, top-left, top-right, bottom-right, as
// the triangles 0 1 2 and 2 3 0.
void DrawUiQuad(Renderer& r, const Texture* tex, Rect px, Color c = Color::white(),
                Rect uv = {0, 0, 1, 1}) {
    Vertex v[4] = {{px.x, px.yMax(), c, uv.xMin(), uv.yMax()},
                   {px.x, px.y, c, uv.xMin(), uv.yMin()},
                   {px.xMax(), px.y, c, uv.xMax(), uv.yMin()},
                   {px.xMax(), px.yMax(), c, uv.xMax(), uv.yMax()}};
    int idx[6] = {0, 1, 2, 2, 3, 0};
    r.DrawGeometry(tex, v, 4, idx, 6);
}

// Pixels to look at: the corners, the middle of every edge and a grid across the frame.
std::vector<std::pair<int, int>> SamplePoints(int w, int h) {
    std::vector<std::pair<int, int>> pts = {{0, 0},         {w - 1, 0},     {0, h - 1},
                                            {w - 1, h - 1}, {w / 2, 0},     {w / 2, h - 1},
                                            {0, h / 2},     {w - 1, h / 2}, {w / 2, h / 2}};
    for (int i = 1; i < 12; ++i)
        for (int j = 1; j < 12; ++j) pts.emplace_back(w * i / 12 + i, h * j / 12 + 2 * j);
    return pts;
}

struct WindowSize {
    int w, h;
};
// The case's name in CTest and in failures (otherwise gtest prints the raw bytes).
void PrintTo(const WindowSize& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}

class BigQuadTest : public ::testing::TestWithParam<WindowSize> {};

}  // namespace

// A full-window background at the window's own size comes back texel for texel (SDL's
// own rasteriser overflowed from about 260 texels at 1080x1920).
TEST_P(BigQuadTest, FullWindowTextureComesBackTexelForTexel) {
    auto [w, h] = GetParam();
    auto r = MakeHeadless(w, h);
    ASSERT_TRUE(r);
    auto px = CoordinateTexture(w, h);
    auto tex = r->CreateTextureRGBA(w, h, px.data());
    ASSERT_TRUE(tex);
    r->Clear(Color(0, 0, 0, 0));
    DrawUiQuad(*r, tex.get(), {0, 0, float(w), float(h)});
    Frame f(*r);
    for (auto [x, y] : SamplePoints(w, h)) {
        Texel t = f.At(x, y);
        EXPECT_TRUE(t.opaque) << x << "," << y;
        EXPECT_EQ(t.x, x) << "at " << x << "," << y;
        EXPECT_EQ(t.y, y) << "at " << x << "," << y;
    }
}

// The garden background covers the window by overhanging it: scaled, partly off-screen.
// Every pixel shows the texel a GPU would pick, give or take one where SDL's whole-texel
// corners round.
TEST_P(BigQuadTest, OverhangingScaledBackgroundShowsTheRightTexels) {
    auto [w, h] = GetParam();
    auto r = MakeHeadless(w, h);
    ASSERT_TRUE(r);
    const int tw = 1080, th = 2400;
    auto px = CoordinateTexture(tw, th);
    auto tex = r->CreateTextureRGBA(tw, th, px.data());
    ASSERT_TRUE(tex);
    // Cover: scale to the larger ratio and centre.
    float s = std::max(float(w) / tw, float(h) / th) * 1.1f;
    Rect quad{(w - tw * s) / 2, (h - th * s) / 2, tw * s, th * s};
    r->Clear(Color(0, 0, 0, 0));
    DrawUiQuad(*r, tex.get(), quad);
    Frame f(*r);
    for (auto [x, y] : SamplePoints(w, h)) {
        Texel t = f.At(x, y);
        int ix = int((x + 0.5f - quad.x) / quad.width * tw);
        int iy = int((y + 0.5f - quad.y) / quad.height * th);
        EXPECT_TRUE(t.opaque) << x << "," << y;
        EXPECT_NEAR(t.x, ix, 1) << "at " << x << "," << y;
        EXPECT_NEAR(t.y, iy, 1) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndDesktopWindows, BigQuadTest,
                         ::testing::Values(WindowSize{1080, 2400}, WindowSize{1280, 800},
                                           WindowSize{540, 960}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

// 4 texels at twice their size come out R R G G B B W W (SDL's own rasteriser squeezed
// them to R R R G G B B B), a UV a rounding error put above 1 still draws, and a triangle
// lying wholly on u = 1 reads the last column, not the next row.
TEST_F(HeadlessRendererTest, EdgeTexelsAndEdgeUvsDrawLikeAGpu) {
    const uint8_t row[16] = {255, 0, 0,   255, 0,   255, 0,   255,
                             0,   0, 255, 255, 255, 255, 255, 255};  // R G B W
    auto strip = renderer->CreateTextureRGBA(4, 1, row);
    ASSERT_TRUE(strip);
    renderer->Clear(Color(0, 0, 0));
    DrawUiQuad(*renderer, strip.get(), {0, 0, 8, 4});
    Frame f(*renderer);
    const uint32_t want[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(0, std::memcmp(f.Rgba(x, 1), row + want[x] * 4, 4)) << "pixel " << x;

    // 2x2: red green / blue white. A sliver at u = 1 over the top row is green.
    const uint8_t quad[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto tex = renderer->CreateTextureRGBA(2, 2, quad);
    ASSERT_TRUE(tex);
    renderer->Clear(Color(0, 0, 0));
    Color white = Color::white();
    Vertex sliver[3] = {{0, 0, white, 1, 0}, {30, 0, white, 1, 0}, {0, 30, white, 1, 0.4f}};
    renderer->DrawGeometry(tex.get(), sliver, 3, nullptr, 3);
    ExpectColorNear(Pixel(5, 5), Color(0, 1, 0));

    // UVs a hair outside [0, 1] still draw, held at the edge.
    renderer->Clear(Color(0, 0, 0));
    DrawUiQuad(*renderer, tex.get(), {0, 0, 40, 40}, white, {-1e-6f, -1e-6f, 1 + 2e-6f, 1 + 2e-6f});
    ExpectColorNear(Pixel(2, 2), Color(1, 0, 0));
    ExpectColorNear(Pixel(37, 37), Color(1, 1, 1));
}

// Triangles reaching far outside the window are clipped to what shows: a quad a million
// pixels wide fills exactly the clip rect, flat or textured, and a vertex that is not a
// number is skipped rather than crashing.
TEST_F(HeadlessRendererTest, TrianglesFarOffScreenFillJustTheClipRect) {
    const uint8_t green[4] = {0, 255, 0, 255};
    auto tex = renderer->CreateTextureRGBA(1, 1, green);
    ASSERT_TRUE(tex);
    struct Case {
        const Texture* tex;
        Color expect;
    } cases[] = {{nullptr, Color(1, 1, 1)}, {tex.get(), Color(0, 1, 0)}};
    for (const Case& c : cases) {
        renderer->Clear(Color(0, 0, 0));
        Rect clip{10, 8, 20, 16};
        renderer->SetClipRect(&clip);
        DrawUiQuad(*renderer, c.tex, {-1e6f, -1e6f, 2e6f, 2e6f});
        renderer->SetClipRect(nullptr);
        ExpectColorNear(Pixel(10, 8), c.expect);
        ExpectColorNear(Pixel(29, 23), c.expect);
        ExpectColorNear(Pixel(9, 8), Color(0, 0, 0));
        ExpectColorNear(Pixel(30, 23), Color(0, 0, 0));
        ExpectColorNear(Pixel(10, 24), Color(0, 0, 0));
    }
    renderer->Clear(Color(0, 0, 0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Vertex bad[6] = {{0, 0, Color::white(), 0, 0},  {nan, 0, Color::white(), 0, 0},
                     {0, 40, Color::white(), 0, 0}, {0, 0, Color(0, 0, 1), 0, 0},
                     {64, 0, Color(0, 0, 1), 0, 0}, {0, 48, Color(0, 0, 1), 0, 0}};
    renderer->DrawGeometry(nullptr, bad, 6, nullptr, 6);
    ExpectColorNear(Pixel(3, 3), Color(0, 0, 1));  // the good triangle still draws
}

// Queued triangles are rasterised when a texture they use is updated: a big background
// drawn before a glyph lands on its page used to crash inside SDL_UpdateTexture.
TEST(SoftwareRaster, UpdatingATextureAfterABigDrawKeepsWhatWasDrawn) {
    auto r = MakeHeadless(1080, 2400);
    ASSERT_TRUE(r);
    auto px = CoordinateTexture(1080, 2400);
    auto tex = r->CreateTextureRGBA(1080, 2400, px.data());
    ASSERT_TRUE(tex);
    r->Clear(Color(0, 0, 0, 0));
    DrawUiQuad(*r, tex.get(), {0, 0, 1080, 2400});
    std::vector<uint8_t> black(64 * 64 * 4, 0);
    r->UpdateTextureRGBA(tex.get(), {1016, 2336, 64, 64}, black.data());
    Frame f(*r);
    Texel t = f.At(1050, 2350);
    EXPECT_EQ(t.x, 1050);
    EXPECT_EQ(t.y, 2350);
}

// An update reaching past the texture copies only what lies inside, read with the
// caller's row length, and keeps the far edge sampled right.
TEST_F(HeadlessRendererTest, TextureUpdatePastTheEdgeCopiesOnlyWhatFits) {
    std::vector<uint8_t> zero(4 * 4 * 4, 0);
    auto tex = renderer->CreateTextureRGBA(4, 4, zero.data());
    ASSERT_TRUE(tex);
    // 3x3 region at (2, 2): texel (2, 2) gets the region's (0, 0), (3, 3) its (1, 1).
    std::vector<uint8_t> region(3 * 3 * 4, 0);
    auto put = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        uint8_t* p = &region[(y * 3 + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    put(0, 0, 255, 0, 0);
    put(1, 1, 0, 0, 255);
    put(2, 2, 0, 255, 0);  // outside the texture: never read
    renderer->UpdateTextureRGBA(tex.get(), {2, 2, 3, 3}, region.data());
    renderer->Clear(Color(0, 0, 0));
    DrawUiQuad(*renderer, tex.get(), {0, 0, 40, 40});
    ExpectColorNear(Pixel(25, 25), Color(1, 0, 0));
    ExpectColorNear(Pixel(35, 35), Color(0, 0, 1));
    ExpectColorNear(Pixel(39, 39), Color(0, 0, 1));
    ExpectColorNear(Pixel(35, 25), Color(0, 0, 0));  // still transparent there
}
