/*
 * Lets rendering tests draw without a window and check the result. The fixture makes a 64 by 48
 * headless renderer current; tests draw with DrawQuad, read back with Pixel and compare with
 * ExpectColorNear.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

inline std::unique_ptr<engine::SdlRenderer> MakeHeadless(int w, int h) {
    engine::RendererOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    std::string err;
    auto r = engine::SdlRenderer::Create(o, &err);
    // Reports the reason but still returns the null pointer, so callers need their own check, as
    // SetUp does with ASSERT_TRUE.
    EXPECT_TRUE(r) << err;
    return r;
}

// A headless renderer made current for one test.
class HeadlessRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = MakeHeadless(64, 48);
        ASSERT_TRUE(renderer);
        engine::Renderer::SetCurrent(renderer.get());
    }
    void TearDown() override { renderer.reset(); }

    engine::Color Pixel(int x, int y) {
        engine::Color c;
        EXPECT_TRUE(renderer->ReadPixel(x, y, c));
        return c;
    }
    std::unique_ptr<engine::SdlRenderer> renderer;
};

// The default tolerance lets a channel be two 8-bit steps off (2/255) but not three.
inline void ExpectColorNear(engine::Color actual, engine::Color expected, float tol = 2.5f / 255) {
    EXPECT_NEAR(actual.r, expected.r, tol);
    EXPECT_NEAR(actual.g, expected.g, tol);
    EXPECT_NEAR(actual.b, expected.b, tol);
    EXPECT_NEAR(actual.a, expected.a, tol);
}

// Two triangles covering a pixel rectangle, uv over the whole texture.
inline void DrawQuad(engine::Renderer& r, const engine::Texture* tex, engine::Rect px,
                     engine::Color c) {
    // Corners run round the rectangle: x 10, y 20, width 30, height 40 gives (10,20), (40,20),
    // (40,60), (10,60). The two triangles share the edge from corner 0 to corner 2.
    engine::Vertex v[4] = {{px.x, px.y, c, 0, 0},
                           {px.x + px.width, px.y, c, 1, 0},
                           {px.x + px.width, px.y + px.height, c, 1, 1},
                           {px.x, px.y + px.height, c, 0, 1}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    r.DrawGeometry(tex, v, 4, idx, 6);
}

// Next to this file, wherever the test binary runs from.
inline std::string FixtureDir() {
    // The two parent_path steps drop the file name and then the support folder, which leads to
    // tests/engine/render/fixtures.
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "engine" / "render" /
            "fixtures")
        .string();
}
