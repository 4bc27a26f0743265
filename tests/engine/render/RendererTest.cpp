#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/render/RgbaImage.h"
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

TEST_F(HeadlessRendererTest, AResizeBetweenTheDrawsAndThePresentDropsWhatWasQueued) {
    // The resize frees the surface the draws were queued for; the present must not draw
    // into it (the address sanitizer sees it) and the next frame is drawn whole.
    renderer->Clear(Color(1, 0, 0));
    DrawQuad(*renderer, nullptr, {0, 0, 64, 48}, Color(0, 0, 1, 0.5f));
    const uint64_t drawnOn = renderer->contentSerial();
    SDL_SetWindowSize(renderer->window(), 96, 80);
    renderer->Present();
    SDL_PumpEvents();
    EXPECT_EQ(renderer->pixelWidth(), 96);
    EXPECT_NE(renderer->contentSerial(), drawnOn);
    renderer->Clear(Color(0, 1, 0));
    renderer->Present();
    ExpectColorNear(Pixel(90, 75), Color(0, 1, 0));
}

namespace {

// w x h RGBA texels, each a colour of its own.
std::vector<uint8_t> Gradient(int w, int h, uint8_t alpha) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = static_cast<uint8_t>((x * 7 + y * 13) % 256);
            p[3] = alpha;
        }
    return px;
}

std::vector<uint8_t> Frame(SdlRenderer& r) {
    RgbaImage img;
    EXPECT_TRUE(r.ReadFrame(img));
    return img.pixels;
}

// The left half of a texture over the whole window, in one colour.
void DrawLeftHalf(Renderer& r, const Texture* tex, Color c) {
    Vertex v[4] = {{0, 0, c, 0, 0}, {64, 0, c, 0.5f, 0}, {64, 48, c, 0.5f, 1}, {0, 48, c, 0, 1}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawGeometry(tex, v, 4, idx, 6);
}

}  // namespace

// Opaque texels are copied rather than blended when drawn untinted: every way of drawing
// an opaque image must give the pixels a translucent twin gives where they agree.
TEST_F(HeadlessRendererTest, OpaqueTexturesDrawAsTheirRgbaTwin) {
    const int w = 32, h = 24;
    std::vector<uint8_t> px = Gradient(w, h, 255);
    auto opaque = renderer->CreateTextureRGBA(w, h, px.data());
    // The twin differs in one texel of the right half, which is never drawn, so it stays RGBA.
    px[(static_cast<size_t>(h / 2) * w + w - 2) * 4 + 3] = 254;
    auto twin = renderer->CreateTextureRGBA(w, h, px.data());
    ASSERT_TRUE(opaque && twin);
    EXPECT_TRUE(opaque->opaque);
    EXPECT_FALSE(twin->opaque);
    for (Color c : {Color::white(), Color(1, 0.5f, 0.25f), Color(1, 1, 1, 0.5f),
                    Color(0.3f, 0.9f, 1, 0.2f)}) {
        renderer->Clear(Color(0.2f, 0.4f, 0.6f));
        DrawLeftHalf(*renderer, twin.get(), c);
        auto expected = Frame(*renderer);
        renderer->Clear(Color(0.2f, 0.4f, 0.6f));
        DrawLeftHalf(*renderer, opaque.get(), c);
        EXPECT_EQ(Frame(*renderer), expected) << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
}

// Pixels that may not be opaque, written into an opaque image, bring its alpha back; the
// texels around them stay as they were.
TEST_F(HeadlessRendererTest, TranslucentUpdateOfAnOpaqueTextureBlends) {
    const int w = 32, h = 24;
    std::vector<uint8_t> px = Gradient(w, h, 255);
    auto opaque = renderer->CreateTextureRGBA(w, h, px.data());
    auto twin = renderer->CreateTextureRGBA(w, h, Gradient(w, h, 255).data());
    px[(static_cast<size_t>(h / 2) * w + w - 2) * 4 + 3] = 254;
    auto reference = renderer->CreateTextureRGBA(w, h, px.data());  // RGBA from the start
    ASSERT_TRUE(opaque && twin && reference);
    std::vector<uint8_t> patch(4 * 3 * 4);
    for (size_t i = 0; i < patch.size(); i += 4) {
        patch[i] = 255;
        patch[i + 3] = 100;  // translucent red
    }
    const Rect where{2, 5, 4, 3};
    renderer->UpdateTextureRGBA(opaque.get(), where, patch.data());
    renderer->UpdateTextureRGBA(reference.get(), where, patch.data());
    EXPECT_FALSE(opaque->opaque);
    renderer->Clear(Color(0, 0, 1));
    DrawLeftHalf(*renderer, reference.get(), Color::white());
    auto expected = Frame(*renderer);
    renderer->Clear(Color(0, 0, 1));
    DrawLeftHalf(*renderer, opaque.get(), Color::white());
    EXPECT_EQ(Frame(*renderer), expected);
    // Where the patch is, the blue below shows through it.
    Color c = Pixel(static_cast<int>((where.x + 1) * 4), static_cast<int>((where.y + 1) * 2));
    EXPECT_GT(c.b, 0.4f);
    EXPECT_GT(c.r, 0.3f);
}

// Triangles whose corners are all transparent are left out of a draw; the others of the
// same draw are drawn, whichever vertices they use.
TEST_F(HeadlessRendererTest, ClearTrianglesAreDroppedAndTheRestDrawn) {
    const Color clear(1, 1, 1, 0), red(1, 0, 0);
    // Four quads side by side; the second and the fourth are invisible.
    std::vector<Vertex> v;
    std::vector<int> idx;
    for (int q = 0; q < 4; ++q) {
        const float x0 = q * 16.f, x1 = x0 + 16;
        const Color c = q % 2 ? clear : red;
        const int base = static_cast<int>(v.size());
        v.insert(v.end(),
                 {{x0, 0, c, 0, 0}, {x1, 0, c, 1, 0}, {x1, 48, c, 1, 1}, {x0, 48, c, 0, 1}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    renderer->Clear(Color(0, 1, 0));
    renderer->DrawGeometry(nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    for (int q = 0; q < 4; ++q)
        ExpectColorNear(Pixel(q * 16 + 8, 24), q % 2 ? Color(0, 1, 0) : red);
    // Without indices: every three vertices a triangle.
    std::vector<Vertex> list;
    for (int i : idx) list.push_back(v[i]);
    for (Vertex& p : list) p.color = p.color.a > 0 ? Color(0, 0, 1) : clear;
    renderer->Clear(Color(0, 1, 0));
    renderer->DrawGeometry(nullptr, list.data(), static_cast<int>(list.size()), nullptr, 0);
    for (int q = 0; q < 4; ++q)
        ExpectColorNear(Pixel(q * 16 + 8, 24), q % 2 ? Color(0, 1, 0) : Color(0, 0, 1));
}

// An index outside the vertices refuses the whole draw with one error line, never reads
// past them.
TEST_F(HeadlessRendererTest, DrawWithAnIndexOutsideItsVerticesIsRefused) {
    std::vector<std::string> logged;
    Debug::SetSink([&](LogType t, const std::string& m) {
        if (t == LogType::Error) logged.push_back(m);
    });
    const Color red(1, 0, 0);
    Vertex v[4] = {{0, 0, red, 0, 0}, {64, 0, red, 1, 0}, {64, 48, red, 1, 1}, {0, 48, red, 0, 1}};
    for (std::vector<int> idx : {std::vector<int>{0, 1, 2, 0, 2, 99}, std::vector<int>{-1, 1, 2}}) {
        renderer->Clear(Color(0, 1, 0));
        renderer->DrawGeometry(nullptr, v, 4, idx.data(), static_cast<int>(idx.size()));
        ExpectColorNear(Pixel(40, 10), Color(0, 1, 0));
    }
    EXPECT_EQ(logged.size(), 1u);
    Debug::SetSink(nullptr);
}
