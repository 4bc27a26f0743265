/*
 * Checks finding a font face, measuring its glyphs and packing their images into texture pages.
 * Measuring must work with no renderer at all, while drawing needs a headless one to hold the
 * pages. The faces come from the machine the tests run on, so the checks compare sizes with each
 * other or use loose bounds instead of exact numbers.
 */
#include <cstdint>

#include "RenderTestUtil.h"
#include "engine/render/Font.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TtfFont.h"

TEST(FontLocator, FindsInstalledFacesAndRefusesUnknownFamiliesWhenExact) {
    auto any = FontLocator::Find("sans-serif", false, false);
    ASSERT_TRUE(any);
    EXPECT_TRUE(std::filesystem::exists(*any));
    EXPECT_FALSE(FontLocator::Find("No Such Family Zzq", true, true));
    EXPECT_TRUE(FontLocator::FindDefault());
}

TEST(FontMetrics, WorkWithoutARenderer) {
    // Without a renderer there is nowhere to put glyph images: the measurements below must still
    // be right, and the texture must be null.
    Renderer::SetCurrent(nullptr);
    Font* f = Font::Default();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->canDraw());
    LineMetrics m20 = f->Metrics(20), m40 = f->Metrics(40);
    EXPECT_GT(m20.ascent, 0);
    EXPECT_GT(m20.descent, 0);
    // The spare 1 allows for rounding to whole pixels, as does the 2 on the next check.
    EXPECT_GE(m20.lineSkip, m20.ascent + m20.descent - 1);
    EXPECT_NEAR(m40.lineSkip, 2 * m20.lineSkip, 2);

    GlyphInfo w = f->Glyph('W', 40), i = f->Glyph('i', 40), space = f->Glyph(' ', 40);
    EXPECT_TRUE(w.valid && i.valid && space.valid);
    EXPECT_GT(w.advance, i.advance);
    EXPECT_GT(space.advance, 0);
    // A space moves the pen but has no ink.
    EXPECT_EQ(space.width, 0);
    EXPECT_EQ(w.texture, nullptr);
    EXPECT_GT(w.height, 20);
    // bearingY is the height of the glyph's top above the baseline, so it cannot pass the line's
    // ascent by more than rounding.
    EXPECT_LE(w.bearingY, m40.ascent + 1);
    // A descender reaches below the baseline.
    GlyphInfo g = f->Glyph('g', 40);
    // Height minus bearingY is the part below the baseline: a glyph 30 tall whose top is 21 above
    // it reaches 9 below.
    EXPECT_GT(g.height - g.bearingY, 2);
    EXPECT_FALSE(f->Glyph(0x10FFFD, 40).valid);  // a private-use point no face has
    (void)f->Kerning('A', 'V', 40);
}

TEST(FontDefault, AnUnusableFontFileFallsBackToAnInstalledFace) {
    // A missing file and, on the next line, a file that is not a font: constructing either must
    // not throw, and Opens tells that it is unusable.
    EXPECT_EQ(TtfFont("/no/such/font.ttf").Opens(), false);
    EXPECT_EQ(TtfFont(FixtureDir() + "/broken.svg").Opens(), false);
    auto path = FontLocator::FindDefault();
    ASSERT_TRUE(path);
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
    // Two rectangles overlap when, on both axes, each starts before the other ends; sharing an
    // edge does not count.
    bool overlap = a.pixelRect.x < b.pixelRect.xMax() && b.pixelRect.x < a.pixelRect.xMax() &&
                   a.pixelRect.y < b.pixelRect.yMax() && b.pixelRect.y < a.pixelRect.yMax();
    EXPECT_FALSE(overlap);

    // Draw the 'A' region tinted red on black: some pixels must light up, red only.
    renderer->Clear(Color(0, 0, 0));
    const Texture* t = a.texture;
    // Texture coordinates are fractions of the page: pixel 512 on a page 1024 wide is 0.5.
    float u0 = a.pixelRect.x / t->width, v0 = a.pixelRect.y / t->height;
    float u1 = a.pixelRect.xMax() / t->width, v1 = a.pixelRect.yMax() / t->height;
    Color red(1, 0, 0);
    // Drawn at the window's origin at its own size, so pixel (x, y) of the window shows pixel (x,
    // y) of the glyph's region. The glyph has to fit the fixture's 64 x 48 window for the reads
    // below.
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
            // Smoothed edges give partial red, so only pixels above half count as lit.
            if (c.r > 0.5f) ++lit;
            EXPECT_LT(c.g, 0.02f);
        }
    EXPECT_GT(lit, 20);
    // The one-pixel margin stays clear of ink.
    for (int x = 0; x < a.width; ++x) EXPECT_LT(Pixel(x, 0).r, 0.3f);
}

TEST(FontAtlas, ManyGlyphsSpillOntoMorePagesWithoutOverlap) {
    auto r = MakeHeadless(8, 8);
    ASSERT_TRUE(r);
    GlyphAtlas atlas;
    RgbaImage img;
    img.width = 300;
    img.height = 200;
    img.pixels.assign(300 * 200 * 4, 255);
    std::vector<GlyphAtlas::Placement> placed;
    for (int i = 0; i < 20; ++i) placed.push_back(atlas.Add(*r, img));  // 3 x 5 fit a 1024 page
    // 3 across (900 of 1024) and 5 down (1000 of 1024) make 15 on the first page; the other 5 go
    // to a second.
    EXPECT_EQ(atlas.pageCount(), 2);
    for (size_t i = 0; i < placed.size(); ++i) {
        ASSERT_TRUE(placed[i].texture);
        EXPECT_LE(placed[i].pixelRect.xMax(), GlyphAtlas::kPageSide);
        EXPECT_LE(placed[i].pixelRect.yMax(), GlyphAtlas::kPageSide);
        for (size_t j = 0; j < i; ++j) {
            // Positions can only clash within one page.
            if (placed[i].texture != placed[j].texture) continue;
            const Rect &p = placed[i].pixelRect, &q = placed[j].pixelRect;
            EXPECT_FALSE(p.x < q.xMax() && q.x < p.xMax() && p.y < q.yMax() && q.y < p.yMax())
                << i << " " << j;
        }
    }
}

TEST_F(HeadlessRendererTest, EverySizeOfAFaceSharesItsAtlasPages) {
    auto path = FontLocator::FindDefault();
    ASSERT_TRUE(path);
    // A font of its own instead of the shared default, so that the page count covers only the
    // glyphs asked for here.
    TtfFont font(*path);
    const Texture* page = nullptr;
    // A window dragged through many sizes asks for many pixel sizes of the same text.
    for (int px = 20; px < 60; ++px)
        for (char c : std::string("Score 1234")) {
            GlyphInfo g = font.Glyph(static_cast<uint32_t>(c), px);
            // The space in the text may have no image and so no page.
            if (!g.texture) continue;
            if (!page) page = g.texture;
            EXPECT_EQ(g.texture, page) << px << " " << c;
        }
    EXPECT_EQ(font.atlasPages(), 1);
    // Sharing a page must not mean sharing a glyph: each size keeps its own image.
    EXPECT_GT(font.Glyph('S', 40).height, font.Glyph('S', 20).height);
}
