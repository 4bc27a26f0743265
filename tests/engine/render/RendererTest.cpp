/*
 * Draws simple shapes into a small headless window and reads pixels back to check blending,
 * tinting, clipping, PNG output and resizing. The fixture supplies a 64x48 renderer and the Pixel
 * helper, with coordinates counted from the top left. The lifetime test makes its own renderer
 * because it has to destroy it midway.
 */
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "support/RenderTestUtil.h"

using namespace engine;

TEST_F(HeadlessRendererTest, SizeIsTheWindowsInPixels) {
    EXPECT_EQ(renderer->pixelWidth(), 64);
    EXPECT_EQ(renderer->pixelHeight(), 48);
    EXPECT_FLOAT_EQ(renderer->pixelDensity(), 1.f);
    EXPECT_TRUE(renderer->isSoftware());
}

TEST_F(HeadlessRendererTest, FlatQuadBlendsItsVertexAlphaOverTheClearColour) {
    renderer->Clear(Color(0, 0, 1));
    DrawQuad(*renderer, nullptr, {10, 10, 20, 20}, Color(1, 0, 0, 0.5f));
    // Half of the red plus half of the blue beneath gives (0.5, 0, 0.5); the tolerance of 3/255
    // absorbs rounding to 8-bit channels.
    ExpectColorNear(Pixel(20, 20), Color(0.5f, 0, 0.5f), 3.f / 255);
    ExpectColorNear(Pixel(5, 5), Color(0, 0, 1));
    ExpectColorNear(Pixel(35, 20), Color(0, 0, 1));  // right of the quad
    ExpectColorNear(Pixel(20, 35), Color(0, 0, 1));  // below it: y grows downwards
}

TEST_F(HeadlessRendererTest, TexturedQuadIsTintedByVertexColour) {
    // 2x1 texture: white | green.
    uint8_t px[8] = {255, 255, 255, 255, 0, 255, 0, 255};
    auto tex = renderer->CreateTextureRGBA(2, 1, px);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 2);
    renderer->Clear(Color(0, 0, 0));
    // Each texel covers 20 pixels, so x = 5 and x = 35 are well away from the boundary. The tint
    // multiplies: green (0, 1, 0) times (1, 0.5, 1) gives (0, 0.5, 0).
    DrawQuad(*renderer, tex.get(), {0, 0, 40, 40}, Color(1, 0.5f, 1));
    ExpectColorNear(Pixel(5, 20), Color(1, 0.5f, 1), 3.f / 255);
    ExpectColorNear(Pixel(35, 20), Color(0, 0.5f, 0), 3.f / 255);

    // A region update changes only that texel.
    uint8_t red[4] = {255, 0, 0, 255};
    renderer->UpdateTextureRGBA(tex.get(), {0, 0, 1, 1}, red);
    DrawQuad(*renderer, tex.get(), {0, 0, 40, 40}, Color::white());
    ExpectColorNear(Pixel(5, 20), Color(1, 0, 0), 3.f / 255);
    ExpectColorNear(Pixel(35, 20), Color(0, 1, 0), 3.f / 255);
}

TEST_F(HeadlessRendererTest, ClipRectLimitsDrawingUntilCleared) {
    renderer->Clear(Color(0, 0, 0));
    Rect clip{0, 0, 16, 48};
    // The clip stays in force for later draws until null is passed, which is why the same
    // full-window quad reaches x = 40 only the second time.
    renderer->SetClipRect(&clip);
    DrawQuad(*renderer, nullptr, {0, 0, 64, 48}, Color(1, 1, 1));
    ExpectColorNear(Pixel(8, 8), Color(1, 1, 1));
    ExpectColorNear(Pixel(40, 8), Color(0, 0, 0));
    renderer->SetClipRect(nullptr);
    DrawQuad(*renderer, nullptr, {0, 0, 64, 48}, Color(0, 1, 0));
    ExpectColorNear(Pixel(40, 8), Color(0, 1, 0));
}

TEST_F(HeadlessRendererTest, SavePngWritesTheFrameAndCreatesItsFolder) {
    renderer->Clear(Color(1, 1, 0));
    DrawQuad(*renderer, nullptr, {0, 24, 64, 24}, Color(0, 0, 1));
    // The process id keeps runs at the same time apart, and removing the folder first means that
    // SavePNG has to create both levels.
    auto dir = std::filesystem::temp_directory_path() / ("fd_png_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string path = (dir / "nested" / "frame.png").string();
    ASSERT_TRUE(renderer->SavePNG(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to RGBA32 fixes the byte order whatever format the PNG loads as, so index 0 is
    // red and 2 is blue.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 48);
    // Rows are stepped by pitch because a surface may pad them beyond four bytes per pixel.
    auto at = [&](int x, int y) {
        return static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(at(10, 10)[0], 255);  // yellow top half
    EXPECT_EQ(at(10, 10)[2], 0);
    EXPECT_EQ(at(10, 40)[0], 0);  // blue bottom half
    EXPECT_EQ(at(10, 40)[2], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove_all(dir);
}

TEST_F(HeadlessRendererTest, ReadPixelOutsideTheFrameFails) {
    Color c;
    EXPECT_FALSE(renderer->ReadPixel(-1, 0, c));
    // Valid columns run from 0 to 63, so 64 is the first one outside.
    EXPECT_FALSE(renderer->ReadPixel(64, 0, c));
}

TEST(SdlRendererLifetime, TexturesOutlivingTheirRendererAreSafe) {
    auto r = MakeHeadless(16, 16);
    ASSERT_TRUE(r);
    uint64_t before = Renderer::generation();
    Renderer::SetCurrent(r.get());
    EXPECT_GT(Renderer::generation(), before);
    auto tex = r->CreateTextureRGBA(4, 4, nullptr);
    // The renderer must go before the texture here, as that order is what is being tested;
    // destroying it also clears the current pointer.
    r.reset();
    EXPECT_EQ(Renderer::current(), nullptr);
    tex.reset();  // must not touch the freed SDL renderer
}

TEST_F(HeadlessRendererTest, FollowsTheWindowWhenItIsResized) {
    SDL_SetWindowSize(renderer->window(), 90, 160);
    // Lets SDL process pending window events before the size is read.
    SDL_PumpEvents();
    EXPECT_EQ(renderer->pixelWidth(), 90);
    EXPECT_EQ(renderer->pixelHeight(), 160);
    renderer->Clear(Color(0, 1, 0));
    // This point lies outside the old 64x48 frame, so finding green there shows that the drawing
    // area grew too.
    ExpectColorNear(Pixel(85, 150), Color(0, 1, 0));
}
