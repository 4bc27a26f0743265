#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <map>

#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/FontLocator.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/TtfFont.h"
#include "support/RenderTestUtil.h"

using namespace engine;

TEST(FontLocator, FindsInstalledFacesAndRefusesUnknownFamiliesWhenExact) {
    auto any = FontLocator::Find("sans-serif", false, false);
    ASSERT_TRUE(any);
    EXPECT_TRUE(std::filesystem::exists(*any));
    // A made-up family has to give an empty result here, not a substitute face.
    EXPECT_FALSE(FontLocator::Find("No Such Family Zzq", true, true));
    EXPECT_TRUE(FontLocator::FindDefault());
}

TEST(FontMetrics, WorkWithoutARenderer) {
    // Clearing the current renderer makes the result independent of whatever ran earlier in the
    // process.
    Renderer::SetCurrent(nullptr);
    Font* f = Font::Default();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->canDraw());
    LineMetrics m20 = f->Metrics(20), m40 = f->Metrics(40);
    EXPECT_GT(m20.ascent, 0);
    EXPECT_GT(m20.descent, 0);
    // One pixel of slack leaves room for the three values being rounded separately.
    EXPECT_GE(m20.lineSkip, m20.ascent + m20.descent - 1);
    // If both sizes round to the nearest pixel, doubling the smaller one can be off by 1 and the
    // larger by 0.5, which stays within the tolerance of 2.
    EXPECT_NEAR(m40.lineSkip, 2 * m20.lineSkip, 2);

    GlyphInfo w = f->Glyph('W', 40), i = f->Glyph('i', 40), space = f->Glyph(' ', 40);
    EXPECT_TRUE(w.valid && i.valid && space.valid);
    EXPECT_GT(w.advance, i.advance);
    EXPECT_GT(space.advance, 0);
    // A space moves the pen but has no ink, so its width is 0 while it still counts as valid.
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(w.texture, nullptr);
    EXPECT_GT(w.height, 20);
    // bearingY measures from the baseline up to the glyph's top, so it may not exceed the ascent
    // by more than rounding; height minus bearingY is then the part below the baseline.
    EXPECT_LE(w.bearingY, m40.ascent + 1);
    // A descender reaches below the baseline.
    GlyphInfo g = f->Glyph('g', 40);
    EXPECT_GT(g.height - g.bearingY, 2);
    EXPECT_FALSE(f->Glyph(0x10FFFD, 40).valid);  // a private-use point no face has
    (void)f->Kerning('A', 'V', 40);
}

TEST(FontDefault, AnUnusableFontFileFallsBackToAnInstalledFace) {
    EXPECT_EQ(TtfFont("/no/such/font.ttf").Opens(), false);
    EXPECT_EQ(TtfFont(FixtureDir() + "/broken.svg").Opens(), false);
    auto path = FontLocator::FindDefault();
    ASSERT_TRUE(path);
    // The installed face must itself open, since it is what remains when a font file cannot be
    // used.
    EXPECT_TRUE(TtfFont(*path).Opens());
}

TEST_F(HeadlessRendererTest, GlyphsArePackedIntoAtlasPagesAndDraw) {
    Font* f = Font::Default();
    EXPECT_TRUE(f->canDraw());
    GlyphInfo a = f->Glyph('A', 48), b = f->Glyph('B', 48);
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(a.texture, b.texture);  // same page
    EXPECT_EQ(a.pixelRect.width, a.width);
    EXPECT_EQ(a.pixelRect.height, a.height);
    // Two rectangles overlap only if they do so on both axes, so a gap along either one is enough.
    // The strict comparisons let them share an edge.
    bool overlap = a.pixelRect.x < b.pixelRect.xMax() && b.pixelRect.x < a.pixelRect.xMax() &&
                   a.pixelRect.y < b.pixelRect.yMax() && b.pixelRect.y < a.pixelRect.yMax();
    EXPECT_FALSE(overlap);

    // Draw the 'A' region tinted red on black: some pixels must light up, red only.
    renderer->Clear(Color(0, 0, 0));
    const Texture* t = a.texture;
    // pixelRect is in page pixels while UVs are fractions of the page, so x = 256 on a page 1024
    // wide becomes u = 0.25.
    float u0 = a.pixelRect.x / t->width, v0 = a.pixelRect.y / t->height;
    float u1 = a.pixelRect.xMax() / t->width, v1 = a.pixelRect.yMax() / t->height;
    Color red(1, 0, 0);
    // The quad is exactly as large as the glyph's region, so each screen pixel shows one page
    // pixel and the loops below can use glyph coordinates directly.
    Vertex v[4] = {{0, 0, red, u0, v0},
                   {a.pixelRect.width, 0, red, u1, v0},
                   {a.pixelRect.width, a.pixelRect.height, red, u1, v1},
                   {0, a.pixelRect.height, red, u0, v1}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer->DrawGeometry(t, v, 4, idx, 6);
    int lit = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            Color c = Pixel(x, y);
            if (c.r > 0.5f) ++lit;
            EXPECT_LT(c.g, 0.02f);
        }
    EXPECT_GT(lit, 20);
    // The one-pixel margin stays clear of ink.
    for (int x = 0; x < a.width; ++x) EXPECT_LT(Pixel(x, 0).r, 0.3f);
}

namespace {

RgbaImage Opaque(int w, int h) {
    RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    return img;
}

// Every glyph inside its page, and a clear pixel between any two glyphs of one page.
void ExpectApartInsideTheirPages(const std::vector<GlyphAtlas::Placement>& placed) {
    for (size_t i = 0; i < placed.size(); ++i) {
        const Rect& p = placed[i].pixelRect;
        ASSERT_TRUE(placed[i].texture) << i;
        EXPECT_GE(p.x, 0) << i;
        EXPECT_GE(p.y, 0) << i;
        EXPECT_LE(p.xMax(), placed[i].texture->width) << i;
        EXPECT_LE(p.yMax(), placed[i].texture->height) << i;
        for (size_t j = 0; j < i; ++j) {
            if (placed[i].texture != placed[j].texture) continue;
            const Rect& q = placed[j].pixelRect;
            EXPECT_FALSE(p.x < q.xMax() + 1 && q.x < p.xMax() + 1 && p.y < q.yMax() + 1 &&
                         q.y < p.yMax() + 1)
                << "glyphs " << j << " and " << i << " touch";
        }
    }
}

}  // namespace

TEST(FontAtlas, ManyGlyphsSpillOntoMorePagesWithoutOverlap) {
    auto r = MakeHeadless(8, 8);
    ASSERT_TRUE(r);
    GlyphAtlas atlas;
    // 150 x 100 with its gutter: three a row and five a column of a 512 page.
    std::vector<GlyphAtlas::Placement> placed;
    for (int i = 0; i < 20; ++i) placed.push_back(atlas.Add(*r, Opaque(150, 100)));
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(placed[14].texture, placed[0].texture);
    EXPECT_NE(placed[15].texture, placed[0].texture);
    ExpectApartInsideTheirPages(placed);
}

// Text of many sizes, as the game's labels and a resized window ask for it: the digits of
// each size in turn. The pages fill up before another opens, so the atlas costs about
// what its glyphs cover, not a page and a half of shelves mostly empty.
TEST(FontAtlas, GlyphsOfManySizesPackTightly) {
    auto r = MakeHeadless(8, 8);
    ASSERT_TRUE(r);
    GlyphAtlas atlas;
    std::vector<GlyphAtlas::Placement> placed;
    uint32_t seed = 7;
    auto next = [&](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    std::map<const Texture*, long> covered;  // by glyphs and their gutters, per page
    long area = 0;
    for (int px = 12; px < 92; px += 2)
        for (int digit = 0; digit < 10; ++digit) {
            const int h = px * next(70, 100) / 100;
            const int w = std::max(3, px * next(45, 65) / 100);
            placed.push_back(atlas.Add(*r, Opaque(w, h)));
            covered[placed.back().texture] += static_cast<long>(w + 1) * (h + 1);
            area += static_cast<long>(w + 1) * (h + 1);
        }
    ExpectApartInsideTheirPages(placed);
    const double pageArea = double(GlyphAtlas::kPageSide) * GlyphAtlas::kPageSide;
    EXPECT_EQ(atlas.pageCount(), static_cast<int>(std::ceil(area / pageArea)));
    for (const auto& [page, pixels] : covered) {
        if (page == placed.back().texture) continue;  // the one still filling
        EXPECT_GT(pixels / pageArea, 0.75) << atlas.pageCount() << " pages";
    }
}

TEST_F(HeadlessRendererTest, EverySizeOfAFaceSharesItsAtlasPages) {
    auto path = FontLocator::FindDefault();
    ASSERT_TRUE(path);
    TtfFont font(*path);
    const Texture* first = nullptr;
    int sizesOnFirst = 0;
    // A window dragged through many sizes asks for many pixel sizes of the same text.
    for (int px = 20; px < 60; ++px) {
        bool onFirst = false;
        for (char c : std::string("Score 1234")) {
            GlyphInfo g = font.Glyph(static_cast<uint32_t>(c), px);
            if (!g.texture) continue;
            if (!first) first = g.texture;
            onFirst = onFirst || g.texture == first;
        }
        sizesOnFirst += onFirst;
    }
    EXPECT_GE(sizesOnFirst, 30);
    EXPECT_LE(font.atlasPages(), 2);
    EXPECT_GT(font.Glyph('S', 40).height, font.Glyph('S', 20).height);
}

// Glyphs too big to share a new page get one of their own size; bigger than any page,
// or malformed, they are refused with a log line and no page is made for them.
TEST(FontAtlas, BigGlyphsGetTheirOwnPageAndHugeOnesAreRefused) {
    auto r = MakeHeadless(8, 8);
    ASSERT_TRUE(r);
    std::vector<std::string> logged;
    Debug::SetSink([&](LogType, const std::string& m) { logged.push_back(m); });
    GlyphAtlas atlas;
    constexpr int P = GlyphAtlas::kPageSide;
    struct Case {
        int w, h;
        size_t bytes;  // of pixels handed over
        bool placed;
        int pageW, pageH;  // of the page it lands on
        int pages;         // after it
    } cases[] = {
        {150, 100, 150 * 100 * 4, true, P, P, 1},
        {300, 50, 300 * 50 * 4, true, P, P, 1},        // too big for a new page, fits this one
        {50, 450, 50 * 450 * 4, true, P, P, 1},        // beside the first two
        {100, 480, 100 * 480 * 4, true, 100, 480, 2},  // no room left on the first
        {4096, 4096, 4096u * 4096 * 4, true, 4096, 4096, 3},
        {5000, 10, 5000 * 10 * 4, false, 0, 0, 3},
        {10, 4097, 10 * 4097 * 4, false, 0, 0, 3},
        {64, 64, 64 * 64 * 4 - 1, false, 0, 0, 3},
        {40, 30, 40 * 30 * 4, true, P, P, 3},  // the first page still has room
    };
    std::vector<GlyphAtlas::Placement> placed;
    for (const Case& c : cases) {
        RgbaImage img;
        img.width = c.w;
        img.height = c.h;
        img.pixels.assign(c.bytes, 255);
        logged.clear();
        auto p = atlas.Add(*r, img);
        EXPECT_EQ(p.texture != nullptr, c.placed) << c.w << "x" << c.h;
        EXPECT_EQ(atlas.pageCount(), c.pages) << c.w << "x" << c.h;
        EXPECT_EQ(logged.empty(), c.placed) << c.w << "x" << c.h;
        if (!p.texture) continue;
        EXPECT_EQ(p.texture->width, c.pageW);
        EXPECT_EQ(p.texture->height, c.pageH);
        placed.push_back(p);
    }
    ExpectApartInsideTheirPages(placed);
    Debug::SetSink(nullptr);
}

// The splash title on a tall phone: glyphs at the largest pixel size, drawn over the
// whole window, then more glyphs landing on the page just drawn from (which makes SDL
// rasterise the queued draw inside the page update). The enlarged glyph must be the
// glyph: wherever it is plainly ink or plainly clear at its own size, so it is there.
TEST(FontAtlas, HugeTitleGlyphsPlaceAndDrawOverTheWholeWindow) {
    const int W = 1080, H = 2400;
    auto r = MakeHeadless(W, H);
    ASSERT_TRUE(r);
    Renderer::SetCurrent(r.get());
    auto path = FontLocator::FindDefault();
    ASSERT_TRUE(path);
    TtfFont font(*path);
    GlyphInfo big = font.Glyph('W', 100000);  // held at the face's largest size
    ASSERT_TRUE(big.valid && big.texture);
    EXPECT_GT(big.width, 600);
    EXPECT_EQ(big.texture->width, big.width);  // a page of its own
    EXPECT_EQ(big.texture->height, big.height);
    EXPECT_EQ(font.Glyph('W', 100000).texture, big.texture);
    GlyphInfo a = font.Glyph('A', 200);
    ASSERT_TRUE(a.texture);

    auto redOf = [&](SDL_Rect area) {
        RgbaImage frame;
        EXPECT_TRUE(r->ReadFrame(frame));
        std::vector<uint8_t> red(static_cast<size_t>(area.w) * area.h);
        for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x)
                red[size_t(y) * area.w + x] =
                    frame.pixels[(size_t(area.y + y) * frame.width + area.x + x) * 4];
        return red;
    };
    auto draw = [&](const GlyphInfo& g, float w, float h) {
        Rect uv{g.pixelRect.x / g.texture->width, g.pixelRect.y / g.texture->height,
                g.pixelRect.width / g.texture->width, g.pixelRect.height / g.texture->height};
        Color red(1, 0, 0);
        Vertex v[4] = {{0, h, red, uv.xMin(), uv.yMax()},
                       {0, 0, red, uv.xMin(), uv.yMin()},
                       {w, 0, red, uv.xMax(), uv.yMin()},
                       {w, h, red, uv.xMax(), uv.yMax()}};
        int idx[6] = {0, 1, 2, 2, 3, 0};
        r->Clear(Color(0, 0, 0));
        r->DrawGeometry(g.texture, v, 4, idx, 6);
    };
    for (const GlyphInfo& g : {big, a}) {
        draw(g, float(g.width), float(g.height));
        auto own = redOf({0, 0, g.width, g.height});
        auto plain = [&](int tx, int ty, bool ink) {
            for (int y = std::max(0, ty - 1); y <= std::min(g.height - 1, ty + 1); ++y)
                for (int x = std::max(0, tx - 1); x <= std::min(g.width - 1, tx + 1); ++x)
                    if ((own[y * g.width + x] > 230) != ink || (own[y * g.width + x] < 25) == ink)
                        return false;
            return true;
        };
        draw(g, W, H);
        for (char c : std::string("Flitterdell")) (void)font.Glyph(uint32_t(c), 200);
        auto wide = redOf({0, 0, W, H});
        int ink = 0, clear = 0;
        for (int y = 3; y < H; y += 37)
            for (int x = 2; x < W; x += 29) {
                int tx = int((x + 0.5f) * g.width / W), ty = int((y + 0.5f) * g.height / H);
                uint8_t got = wide[static_cast<size_t>(y) * W + x];
                if (plain(tx, ty, true)) {
                    ++ink;
                    EXPECT_GT(got, 200) << "ink missing at " << x << "," << y;
                } else if (plain(tx, ty, false)) {
                    ++clear;
                    EXPECT_LT(got, 50) << "stray ink at " << x << "," << y;
                }
            }
        EXPECT_GT(ink, 100);
        EXPECT_GT(clear, 100);
    }
    EXPECT_EQ(font.Glyph('F', 200).texture, a.texture);
    Renderer::SetCurrent(nullptr);
}
