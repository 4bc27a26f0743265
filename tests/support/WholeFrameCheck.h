#pragma once
// Holds the frame a renderer has drawn so far against a whole redraw of the UI at the same
// moment: the check behind every test of drawing only what changed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/render/RgbaImage.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UIRenderer.h"

// A headless renderer of w x h pixels made current, the UI drawing every frame (as a
// window does) over the game's clear colour.
inline std::unique_ptr<engine::SdlRenderer> CurrentRendererDrawingEveryFrame(
    int w, int h,
    engine::RendererOptions::Retention retention = engine::RendererOptions::Retention::Automatic) {
    engine::RendererOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.retention = retention;
    std::string err;
    auto renderer = engine::SdlRenderer::Create(o, &err);
    EXPECT_TRUE(renderer) << err;
    if (!renderer) return nullptr;
    engine::Renderer::SetCurrent(renderer.get());
    engine::UIRenderer::drawEveryFrame = true;
    engine::UIRenderer::clearColor = {0.16f, 0.22f, 0.15f, 1};
    return renderer;
}

inline ::testing::AssertionResult SameAsWholeFrame(engine::SdlRenderer& renderer) {
    engine::RgbaImage partial, whole;
    if (!renderer.ReadFrame(partial)) return ::testing::AssertionFailure() << "frame unreadable";
    engine::UIRenderer::DrawFrame();
    if (!renderer.ReadFrame(whole)) return ::testing::AssertionFailure() << "frame unreadable";
    if (partial.pixels.size() != whole.pixels.size())
        return ::testing::AssertionFailure() << "the frame changed size";
    int differing = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < partial.pixels.size(); i += 4)
        if (std::memcmp(&partial.pixels[i], &whole.pixels[i], 4) != 0 && !differing++) {
            firstX = int(i / 4) % partial.width;
            firstY = int(i / 4) / partial.width;
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ from a whole redraw, the first at " << firstX << ","
           << firstY;
}
