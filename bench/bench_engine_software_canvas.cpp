// Our software rasteriser on whole 1080x1920 frames: the layers a popup's opening redraws
// every frame (an opaque background, a translucent dim over everything, a tinted panel),
// on one thread and on the threads this machine draws with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SoftwareTexture.h"

using namespace engine;

namespace {

constexpr int kW = 1080, kH = 1920;

SoftwareTexture Texture(const SoftwareCanvas& c, int w, int h, bool opaque) {
    SoftwareTexture t;
    t.width = w;
    t.height = h;
    t.texels.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A rounded panel: clear corners, soft edge, opaque inside.
            int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            uint8_t a = opaque ? 255 : uint8_t(edge < 8 ? 0 : edge < 16 ? (edge - 8) * 32 : 255);
            t.texels[size_t(y) * w + x] = c.Pack(uint8_t(x), uint8_t(y), uint8_t(x + y), a);
        }
    return t;
}

void Quad(SoftwareCanvas& c, const SoftwareTexture* t, float x, float y, float w, float h,
          Color col) {
    Vertex v[4] = {
        {x, y + h, col, 0, 1}, {x, y, col, 0, 0}, {x + w, y, col, 1, 0}, {x + w, y + h, col, 1, 1}};
    int idx[6] = {0, 1, 2, 2, 3, 0};
    c.DrawTriangles(t, v, 4, idx, 6);
}

void BM_PopupOpeningFrame(benchmark::State& state) {
    SoftwareCanvas canvas(false, state.range(0) ? DrawBands::ForThisMachine() : 1);
    std::vector<uint32_t> frame(size_t(kW) * kH);
    canvas.SetTarget(frame.data(), kW, kH, kW);
    const SoftwareTexture background = Texture(canvas, kW, kH, true);
    const SoftwareTexture panel = Texture(canvas, 900, 1100, false);
    for (auto _ : state) {
        Quad(canvas, &background, 0, 0, kW, kH, Color::white());
        Quad(canvas, nullptr, 0, 0, kW, kH, Color(0, 0, 0, 0.55f));
        Quad(canvas, &panel, 60, 380, 960, 1160, Color(1, 1, 1, 0.8f));
        canvas.Flush();
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["threads"] = canvas.threads();
    // Pixels drawn a second, in millions.
    state.counters["Mpixels"] = benchmark::Counter((2.0 * kW * kH + 960.0 * 1160) / 1e6,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PopupOpeningFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
