/*
 * Gives the render tests a renderer that needs no window, a way to read back and compare pixels,
 * and a simple textured quad. The fixture creates the renderer, makes it current before the test
 * body and destroys it afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

// A failure is recorded with its message but null is still returned, so callers must assert on the
// result before using it.
inline std::unique_ptr<SdlRenderer> MakeHeadless(int w, int h) {
    RendererOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    std::string err;
    auto r = SdlRenderer::Create(o, &err);
    EXPECT_TRUE(r) << err;
    return r;
}

// A headless renderer made current for one test.
class HeadlessRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = MakeHeadless(64, 48);
        // Ends the set-up before the null pointer is used; GoogleTest then skips the test body as
        // well.
        ASSERT_TRUE(renderer);
        Renderer::SetCurrent(renderer.get());
    }
    void TearDown() override { renderer.reset(); }

    Color Pixel(int x, int y) {
        Color c;
        EXPECT_TRUE(renderer->ReadPixel(x, y, c));
        return c;
    }
    std::unique_ptr<SdlRenderer> renderer;
};

// The default tolerance lets an 8-bit channel be off by two steps, but not by three.
inline void ExpectColorNear(Color actual, Color expected, float tol = 2.5f / 255) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

// Two triangles covering a pixel rectangle, uv over the whole texture.
inline void DrawQuad(Renderer& r, const Texture* tex, Rect px, Color c) {
    Vertex v[4] = {{px.x, px.y, c, 0, 0},
                   {px.x + px.width, px.y, c, 1, 0},
                   {px.x + px.width, px.y + px.height, c, 1, 1},
                   {px.x, px.y + px.height, c, 0, 1}};
    // Both triangles share the diagonal from the top left (0) to the bottom right (2).
    int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawGeometry(tex, v, 4, idx, 6);
}

// Next to this file, wherever the test binary runs from.
inline std::string FixtureDir() {
    // __FILE__ is fixed when compiling, so the source tree must still be in its place when the
    // tests run.
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
}
