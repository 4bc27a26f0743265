/*
 * Checks sprite loading from SVG fixtures: logical size, raster density, borders, error fallback,
 * and use without a renderer. The directory, pixel scale and loaded sprites are static state in
 * Sprites, so the fixture sets them before each of its tests and clears the sprites afterwards.
 * Pixel checks first draw a sprite through the headless renderer and then read the frame back.
 */
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Sprites.h"
#include "support/RenderTestUtil.h"

using namespace engine;

namespace {
// Collects error messages while in scope. The sink holds a raw this pointer, so the destructor has
// to remove it before the object goes away.
struct LogCapture {
    LogCapture() {
        Debug::SetSink([this](LogType t, const std::string& m) {
            if (t == LogType::Error) errors.push_back(m);
        });
    }
    ~LogCapture() { Debug::SetSink(nullptr); }
    std::vector<std::string> errors;
};

class SpritesTest : public HeadlessRendererTest {
  protected:
    void SetUp() override {
        HeadlessRendererTest::SetUp();
        Sprites::SetDirectory(FixtureDir());
        // Tests change this global scale, so it is put back here before each one.
        Sprites::SetPixelScale(1);
    }
    void TearDown() override {
        // Sprites are dropped while the base fixture is still set up, because they hold textures.
        Sprites::Clear();
        HeadlessRendererTest::TearDown();
    }
    // Draws the sprite's whole texture 1:1 at the origin.
    void Draw(const Sprite& s) {
        renderer->Clear(Color(0, 0, 0));
        DrawQuad(*renderer, s.texture.get(), {0, 0, s.pixelRect.width, s.pixelRect.height},
                 Color::white());
    }
};
}  // namespace

TEST_F(SpritesTest, SvgKeepsItsOwnSizeAndIsSharpAtEveryScale) {
    auto s = Sprites::Get("two_tone");
    ASSERT_TRUE(s && s->texture);
    EXPECT_EQ(s->size, Vector2(40, 20));
    EXPECT_EQ(s->pixelRect, Rect(0, 0, 40, 20));

    const Texture* before = s->texture.get();
    Sprites::SetPixelScale(1.5f);
    Sprites::RefreshStale();  // the same sprite, re-rasterised for the new density
    EXPECT_EQ(s->texture.get(), before) << "meshes that point at the texture must stay valid";
    EXPECT_EQ(s->size, Vector2(40, 20));
    // Only the pixel size follows the density: 40 x 1.5 = 60 and 20 x 1.5 = 30, while the logical
    // size stays 40 x 20.
    EXPECT_EQ(s->pixelRect, Rect(0, 0, 60, 30));
    EXPECT_EQ(s->texture->width, 60);
    Draw(*s);
    // The colour edge sits at 30 px and stays crisp: no blur spreads two pixels away.
    ExpectColorNear(Pixel(27, 15), Color(0xe0 / 255.f, 0x30 / 255.f, 0x20 / 255.f), 3.f / 255);
    ExpectColorNear(Pixel(32, 15), Color(0x20 / 255.f, 0x40 / 255.f, 0xd0 / 255.f), 3.f / 255);
    EXPECT_EQ(Sprites::Get("two_tone"), s);
}

TEST_F(SpritesTest, SizedSpriteIsRasterisedToCoverItsPixelSize) {
    Sprites::SetPixelScale(2);
    auto s = Sprites::Get("two_tone", {30, 30});
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(s->size, Vector2(30, 30));
    // 60 x 60 pixels asked of a 2:1 drawing: it keeps its aspect and covers both sides.
    EXPECT_EQ(s->texture->width, 120);
    EXPECT_EQ(s->texture->height, 60);
    EXPECT_NE(Sprites::Get("two_tone", {30, 30}).get(), Sprites::Get("two_tone", {40, 30}).get());
}

TEST_F(SpritesTest, SlicedSpriteCarriesItsBorders) {
    // The four borders are passed in the order left, bottom, right, top.
    auto s = Sprites::GetSliced("two_tone", {40, 20}, 4, 3, 2, 1);
    EXPECT_TRUE(s->hasBorder());
    EXPECT_EQ(s->borderL, 4);
    EXPECT_EQ(s->borderB, 3);
    EXPECT_EQ(s->borderR, 2);
    EXPECT_EQ(s->borderT, 1);
    // The plain sprite of the same name and size must not pick up the sliced one's borders.
    EXPECT_FALSE(Sprites::Get("two_tone", {40, 20})->hasBorder());
}

TEST_F(SpritesTest, MissingOrBrokenFileGivesAVisibleErrorSpriteAndOneLogLine) {
    for (const char* name : {"no_such_sprite", "broken"}) {
        // A fresh capture per name makes the error count start from zero.
        LogCapture log;
        auto s = Sprites::Get(name, {50, 50});
        ASSERT_TRUE(s && s->texture) << name;
        EXPECT_EQ(s->size, Vector2(50, 50));
        Sprites::Get(name, {50, 50});
        // Another size of the same bad name must not log again: the error is reported per name,
        // not per request.
        Sprites::Get(name, {80, 20});
        EXPECT_EQ(log.errors.size(), 1u) << name;
        Draw(*s);
        Color c = Pixel(2, 2);
        EXPECT_GT(c.r + c.g + c.b, 0.1f) << name;  // drawn, not empty
    }
}

// Uses no fixture, so it sets the static state itself and resets the scale and sprites at the end.
// Sizes are still known without a texture: 40 logical units at scale 2 give 80 pixels.
TEST(SpritesWithoutRenderer, HaveTheirSizeButNoTexture) {
    Renderer::SetCurrent(nullptr);
    Sprites::SetDirectory(FixtureDir());
    Sprites::SetPixelScale(2);
    auto s = Sprites::Get("two_tone");
    EXPECT_FALSE(s->texture);
    EXPECT_EQ(s->size, Vector2(40, 20));
    EXPECT_EQ(s->pixelRect.width, 80);
    EXPECT_EQ(Sprites::Get("two_tone", {10, 10})->size, Vector2(10, 10));
    Sprites::SetPixelScale(1);
    Sprites::Clear();
}
