// One headless frame (update, tweens and render) of a busy canvas, and the heap
// allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "HeapCounter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {
struct BusyCanvas {
    std::unique_ptr<SdlRenderer> renderer;

    BusyCanvas() {
        // SDL reads this variable when its video starts up, so it has to be in place before the
        // renderer is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RendererOptions opt;
        opt.headless = true;
        std::string err;
        renderer = SdlRenderer::Create(opt, &err);
        if (!renderer) std::abort();
        Renderer::SetCurrent(renderer.get());
        Screen::width = renderer->pixelWidth();
        Screen::height = renderer->pixelHeight();
        UIRenderer::Install();

        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
        // 1,000 objects: a grid of 40 x 25 tiles, one in ten with a label.
        for (int i = 0; i < 1000; ++i) {
            GameObject* go = GameObject::Create("Item", root->transform());
            auto* rt = go->transform();
            rt->SetSizeDelta({24, 24});
            // Forty columns 26 apart and 25 rows 70 apart. Item 41 is column 1, row 1, at (-474,
            // -830); the last, 999, is at (514, 780), so the grid stays within a centred 1080 x
            // 1920 area.
            rt->SetAnchoredPosition({-500.f + (i % 40) * 26.f, -900.f + (i / 40) * 70.f});
            if (i % 10 == 0) {
                auto* t = go->AddComponent<Text>();
                t->SetText("<color=#ffcc00>+" + std::to_string(i) + "</color>");
                t->SetFontSize(20);
            } else {
                go->AddComponent<Image>()->SetColor(Color::FromRGB(0x60A050 + i));
            }
            // The durations run from 0.4 to 0.7 seconds (item 5 takes 0.65, item 10 takes 0.55),
            // so the tweens do not all turn round on the same frame.
            if (i % 5 == 0)  // 200 tweens that never end
                TweenScale(rt, 1.3f, 0.4f + (i % 7) * 0.05f).SetLoops(-1, LoopType::Yoyo);
        }
        // Ten frames run before measuring, so that first-frame work stays out of the steady
        // figures.
        for (int i = 0; i < 10; ++i) Engine::Frame(1.0 / 60);
    }
    ~BusyCanvas() {
        // The engine goes down while the renderer is still current; the renderer member itself is
        // destroyed only after this body.
        Engine::Shutdown();
        Renderer::SetCurrent(nullptr);
    }
};

BusyCanvas& Scene() {
    // Built on the first call and then shared, because the library may run the benchmark function
    // several times while it settles the iteration count.
    static BusyCanvas s;
    return s;
}

void BM_BusyCanvasFrame(benchmark::State& state) {
    Scene();
    HeapCounter::Start();
    long frames = 0;
    for (auto _ : state) {
        Engine::Frame(1.0 / 60);
        ++frames;
    }
    // The divisor is at least 1, so a run without frames reports no division by zero.
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(HeapCounter::Stop().allocations) / std::max(1L, frames));
    state.counters["draw_calls"] = UIRenderer::lastFrameStats().drawCalls;
}
BENCHMARK(BM_BusyCanvasFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
