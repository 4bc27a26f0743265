// Sprites made ahead: spread over steps within their budget, ready for the Get that asks,
// kept at the current scale after a change, and the same textures the frame path makes.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/render/RasterWorkers.h"
#include "engine/render/Sprites.h"
#include "support/RenderTestUtil.h"

using namespace engine;

namespace {

class SpritePreparation : public HeadlessRendererTest {
  protected:
    void SetUp() override {
        HeadlessRendererTest::SetUp();
        Sprites::SetDirectory(FixtureDir());
        Sprites::Clear();
        Sprites::SetPixelScale(1);
        // On this thread, with a clock that moves a millisecond at every look: each step
        // makes as many sprites as its budget has milliseconds, run after run.
        RasterWorkers::SetThreadCount(0);
        Sprites::SetClock([this] { return ++looks / 1000.0; });
    }
    void TearDown() override {
        Sprites::SetClock(nullptr);
        Sprites::Clear();
        RasterWorkers::SetThreadCount(2);
        HeadlessRendererTest::TearDown();
    }
    // The two-tone drawing (40 x 20) at n sizes, each a sprite of its own.
    static Sprites::Request Sized(int i) { return {"two_tone", {10.f * (i + 1), 20}}; }
    void PrepareAll(int n) {
        for (int i = 0; i < n; ++i) Sprites::Prepare(Sized(i));
    }
    int RunSteps(double budget) {
        int steps = 0;
        while (Sprites::preparing() && steps < 1000) {
            Sprites::PrepareStep(budget);
            ++steps;
        }
        return steps;
    }
    uint64_t looks = 0;
};

}  // namespace

TEST_F(SpritePreparation, IsSpreadOverStepsThatKeepToTheirBudget) {
    PrepareAll(10);
    EXPECT_EQ(Sprites::stats().prepared, 0u) << "asking is cheap: nothing is made yet";
    std::vector<uint64_t> perStep;
    while (Sprites::preparing()) {
        const uint64_t before = Sprites::stats().prepared;
        Sprites::PrepareStep(0.003);
        perStep.push_back(Sprites::stats().prepared - before);
        ASSERT_LT(perStep.size(), 100u);
    }
    EXPECT_EQ(perStep, (std::vector<uint64_t>{3, 3, 3, 1}));
    EXPECT_EQ(Sprites::stats().onDemand, 0u);

    // Every Get now finds its texture made, at the size the frame path would make it.
    for (int i = 0; i < 10; ++i) {
        auto s = Sprites::Get(Sized(i).name, Sized(i).size);
        ASSERT_TRUE(s && s->texture) << i;
        EXPECT_EQ(s->texture->width, std::max(40, 10 * (i + 1))) << i;
    }
    EXPECT_EQ(Sprites::stats().onDemand, 0u);
    EXPECT_EQ(Sprites::stats().rasterised, 10u);
    EXPECT_FALSE(Sprites::PrepareStep(0.003)) << "idle: nothing to do";
}

TEST_F(SpritePreparation, AGetBeforeItsTurnMakesItOnceAndTheQueueSkipsIt) {
    PrepareAll(3);
    auto s = Sprites::Get(Sized(2).name, Sized(2).size);
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(Sprites::stats().onDemand, 1u) << "it cost the frame: it was not ready";
    RunSteps(0.01);
    EXPECT_EQ(Sprites::stats().rasterised, 3u) << "made once, not again by the queue";
    EXPECT_EQ(Sprites::Get(Sized(2).name, Sized(2).size), s);
}

TEST_F(SpritePreparation, AScaleChangeRemakesWhatIsShownAtOnceAndTheRestOverSteps) {
    PrepareAll(4);
    RunSteps(0.01);
    auto shown = Sprites::Get(Sized(0).name, Sized(0).size);  // held, as by an image
    const int before = shown->texture->width;
    const Texture* object = shown->texture.get();

    Sprites::SetPixelScale(2);
    Sprites::RefreshStale();
    // What is handed out may be on screen this frame: never drawn at the old size.
    EXPECT_EQ(shown->texture->width, 2 * before);
    EXPECT_EQ(shown->texture.get(), object) << "meshes that point at the texture stay valid";
    EXPECT_EQ(Sprites::stats().onDemand, 1u);
    // The others are prepared again, spread over the next steps, at the new size.
    EXPECT_TRUE(Sprites::preparing());
    const uint64_t prepared = Sprites::stats().prepared;
    const int steps = RunSteps(0.002);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Sprites::stats().prepared, prepared + 3);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Sprites::Get(Sized(i).name, Sized(i).size)->pixelRect.height, 40) << i;
    EXPECT_EQ(Sprites::stats().onDemand, 1u) << "found ready after the change too";
}

TEST_F(SpritePreparation, RastersUnderWayWhenTheScaleChangesAreMadeAgainNotInstalled) {
    PrepareAll(4);
    Sprites::PrepareStep(0.001);  // the first made; the other three handed out, not done
    EXPECT_EQ(Sprites::stats().prepared, 1u);
    Sprites::SetPixelScale(3);
    Sprites::RefreshStale();
    RunSteps(0.01);
    EXPECT_EQ(Sprites::stats().prepared, 5u) << "the first once more, the others once each";
    for (int i = 0; i < 4; ++i) {
        auto s = Sprites::Get(Sized(i).name, Sized(i).size);
        EXPECT_EQ(s->texture->width, 3 * std::max(40, 10 * (i + 1))) << i;
    }
    EXPECT_EQ(Sprites::stats().onDemand, 0u);
}

TEST_F(SpritePreparation, WorkerThreadsMakeTheVeryTexturesOfTheFramePath) {
    // The frame path's textures, as the reference.
    std::vector<std::vector<Color>> expected;
    auto pixelsOf = [this](const Sprite& s) {
        renderer->Clear(Color(0, 0, 0));
        DrawQuad(*renderer, s.texture.get(), {0, 0, s.pixelRect.width, s.pixelRect.height},
                 Color::white());
        std::vector<Color> px;
        for (int y = 0; y < 40; y += 3)
            for (int x = 0; x < 60; x += 3) px.push_back(Pixel(x, y));
        return px;
    };
    Sprites::SetPixelScale(1.5f);
    for (int i = 0; i < 6; ++i)
        expected.push_back(pixelsOf(*Sprites::Get(Sized(i).name, Sized(i).size)));
    Sprites::Clear();
    Sprites::SetPixelScale(1.5f);

    RasterWorkers::SetThreadCount(2);
    Sprites::SetClock(nullptr);
    PrepareAll(6);
    // One asked for while the workers are on it: it waits for its own raster.
    Sprites::PrepareStep(0);
    auto early = Sprites::Get(Sized(1).name, Sized(1).size);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Sprites::preparing() && std::chrono::steady_clock::now() < deadline)
        Sprites::PrepareStep(0.004);
    ASSERT_FALSE(Sprites::preparing());
    EXPECT_EQ(Sprites::stats().rasterised, 6u);
    for (int i = 0; i < 6; ++i) {
        auto s = Sprites::Get(Sized(i).name, Sized(i).size);
        ASSERT_TRUE(s->texture) << i;
        EXPECT_EQ(pixelsOf(*s), expected[i]) << i;
    }
    EXPECT_EQ(Sprites::Get(Sized(1).name, Sized(1).size), early);
}

TEST_F(SpritePreparation, ReleasingUnusedSpritesKeepsWhatIsHeldOrPrepared) {
    Sprites::Prepare(Sized(0));
    RunSteps(0.01);
    auto held = Sprites::Get(Sized(1).name, Sized(1).size);
    Sprites::Get(Sized(2).name, Sized(2).size);  // a picture of a scene that has gone
    const uint64_t made = Sprites::stats().rasterised;
    Sprites::ReleaseUnused();
    EXPECT_EQ(Sprites::Get(Sized(1).name, Sized(1).size), held);
    Sprites::Get(Sized(0).name, Sized(0).size);
    EXPECT_EQ(Sprites::stats().rasterised, made) << "held and prepared ones stay made";
    Sprites::Get(Sized(2).name, Sized(2).size);
    EXPECT_EQ(Sprites::stats().rasterised, made + 1) << "the released one is made again";
}
