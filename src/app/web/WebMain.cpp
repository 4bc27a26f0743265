// The browser build's program: the same game as the desktop's, with the page's canvas,
// touches, lifecycle and storage in place of SDL's. The frame loop is the browser's
// animation frame; main returns and the page keeps calling Frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/AppOptions.h"
#include "app/web/WebFrameTimes.h"
#include "app/web/WebInput.h"
#include "app/web/WebLaunch.h"
#include "app/web/WebVibrationBridge.h"
#include "content/GameEntry.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/StateDump.h"
#include "engine/render/Sprites.h"
#include "engine/render/web/WebGlRenderer.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIRenderer.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebRemoteConfigService.h"
#include "services/VibrationAndroid.h"

using namespace engine;

namespace {
constexpr Color kClearColor{0.16f, 0.22f, 0.15f, 1};
constexpr double kMaxDt = 0.1;  // a tab that slept does not fast-forward the match

struct WebRun {
    std::unique_ptr<WebGlRenderer> renderer;
    std::unique_ptr<WebInput> input;
    double fixedDt = 0;
    double lastMs = 0;
    bool safeAreaKnown = false;
    WebFrameTimes times;
};
WebRun* run = nullptr;

void SyncScreen() {
    WebGlRenderer& r = *run->renderer;
    // The insets first: a new size refits the screens at once, and they read the safe area.
    // Reading them costs a style pass, so only when the size changed.
    if (r.FitToElement() || !run->safeAreaKnown) {
        Screen::SetSafeArea(
            WebPlatform::SafeArea(r.pixelWidth(), r.pixelHeight(), r.pixelDensity()));
        run->safeAreaKnown = true;
    }
    Screen::SetSize(r.pixelWidth(), r.pixelHeight());
    Sprites::SetPixelScale(CanvasUnits::scaleFactor());
    Sprites::RefreshStale();
}

void Frame() {
    double start = emscripten_get_now();
    double dt = run->fixedDt;
    if (dt <= 0) dt = run->lastMs > 0 ? std::min(kMaxDt, (start - run->lastMs) / 1000) : 1.0 / 60;
    run->lastMs = start;
    SyncScreen();
    // Sprites asked for ahead (the splash queues the match's) are made a little a frame.
    Sprites::PrepareStep(Sprites::kStepBudgetSeconds);
    Engine::Frame(dt);
    run->renderer->Present();
    run->times.Add(start, emscripten_get_now() - start);
}

uint32_t TimeSeed() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(now ^ (now >> 32));
}
}  // namespace

// For the page and its test: the state dump as JSON text, and the frame times.
extern "C" EMSCRIPTEN_KEEPALIVE const char* fd_state_dump() {
    static std::string text;
    text = StateDump::Build().dump();
    return text.c_str();
}

// One section of it (a test watching every frame asks for the little it needs).
extern "C" EMSCRIPTEN_KEEPALIVE const char* fd_state_section(const char* name) {
    static std::string text;
    text = StateDump::BuildSection(name ? name : "").dump();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fd_frame_times() {
    static std::string text;
    text = run ? run->times.ToJson() : "{}";
    return text.c_str();
}

// Starts a new measurement (the page's test calls it once the match is under way).
extern "C" EMSCRIPTEN_KEEPALIVE void fd_frame_times_clear() {
    if (run) run->times.Clear();
}

int main() {
    std::vector<std::string> args = WebLaunch::ArgsFromQuery(WebPlatform::PageQuery());
    args.insert(args.end(), {"--assets", "/assets", "--data-dir", WebPlatform::kDataDir});
    AppOptionsResult parsed = ParseAppOptions(args);
    if (!parsed.ok()) {
        // A bad address must not keep the player out: start with no options at all.
        Debug::LogError("ignoring the page's query: " + parsed.error);
        parsed = ParseAppOptions({"--assets", "/assets", "--data-dir", WebPlatform::kDataDir});
    }
    const AppOptions& o = parsed.options;
    CommandLine::Clear();
    for (auto& [flag, value] : o.given) CommandLine::Set(flag, value);
    Application::SetAssetsPath(*o.assets);

    run = new WebRun;  // lives as long as the page
    std::string error;
    run->renderer = WebGlRenderer::Create("#canvas", &error);
    if (!run->renderer) {
        Debug::LogError("cannot start: " + error);
        WebPlatform::ShowFatal("This browser cannot draw the game (" + error + ").");
        return 1;
    }
    Renderer::SetCurrent(run->renderer.get());
    Screen::dpi = 160 * run->renderer->pixelDensity();
    run->fixedDt = o.fixedDt.value_or(0);

    Application::ClearQuit();
    Application::SetPlatform(WebPlatform::Platform());
    Application::SetPersistentDataPath(*o.dataDir);
    Application::SetOpenURLHandler(WebPlatform::OpenUrl);
    WebPlatform::FollowReachability(o.offline);
    Random::InitState(o.seed.value_or(TimeSeed()));
    AudioDevice::Open();
    Input::Reset();
    SyncScreen();
    Engine::AddHook(Engine::Phase::Render, SyncScreen);
    UIRenderer::clearColor = kClearColor;
    UIRenderer::Install();
    UIRenderer::drawEveryFrame = true;

    RemoteConfigService::Install(std::make_unique<WebRemoteConfigService>(
        WebRemoteConfigService::kDefaultSource, *o.dataDir));
    VibrationAndroid::SetBridge(MakeWebVibrationBridge());
    BootGame();
    run->input = std::make_unique<WebInput>(*run->renderer);
    WebPlatform::Started();
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
