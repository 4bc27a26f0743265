#include "app/App.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "app/FrameClock.h"
#include "app/ScriptRunner.h"
#include "app/SdlEventPump.h"
#include "content/GameEntry.h"
#include "devtools/DevOverlay.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/StateDump.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIRenderer.h"
#include "platform/PlayerModelService.h"
#include "platform/RemoteConfigService.h"
#include "progress/StatsReport.h"
#include "services/AnalyticsReport.h"
#include "services/RemindersReport.h"
#include "sim/SimCommand.h"

using namespace engine;

namespace {

// 2026-01-01 00:00:00 UTC.
constexpr int64_t kSeededRunEpoch = 1767225600;

constexpr Color kClearColor{0.16f, 0.22f, 0.15f, 1};

std::string DataDir(const AppOptions& o) {
    if (o.dataDir) return *o.dataDir;
    if (char* pref = SDL_GetPrefPath("Flitterdell", "Flitterdell")) {
        std::string dir = pref;
        SDL_free(pref);
        if (!dir.empty() && dir.back() == '/') dir.pop_back();
        return dir;
    }
    Debug::LogWarning(
        StrCat("no per-user data folder (", SDL_GetError(), "); saving next to the program"));
    return "flitterdell-data";
}

// The overlay is there with --dev, and always in a debug build.
bool DevOverlayWanted(const AppOptions& o) {
#ifdef NDEBUG
    return o.dev;
#else
    (void)o;
    return true;
#endif
}

SimPlan SimPlanFrom(const AppOptions& o) {
    SimPlan plan;
    plan.firstLevel = o.simFirstLevel;
    plan.lastLevel = o.simLastLevel;
    plan.matches = o.simMatches;
    plan.endless = o.simEndless;
    return plan;
}

uint32_t TimeSeed() {
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(now ^ (now >> 32));
}

void UpdateDpi(SdlRenderer& r) {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(r.window());
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::dpi = ddpi;
}

// Screen size and sprite density follow the window; cheap when nothing changed.
void SyncScreen(SdlRenderer& r) {
    Screen::SetSize(r.pixelWidth(), r.pixelHeight());
    Sprites::SetPixelScale(CanvasUnits::scaleFactor());
    Sprites::RefreshStale();
}

RuntimePlatform PlatformFromSdl() {
    std::string p = SDL_GetPlatform();
    if (p == "Android") return RuntimePlatform::Android;
    if (p == "iOS") return RuntimePlatform::IPhonePlayer;
    if (p == "Windows") return RuntimePlatform::WindowsPlayer;
    if (p == "Mac OS X") return RuntimePlatform::OSXPlayer;
    return RuntimePlatform::LinuxPlayer;
}

void SetCommandLine(const AppOptions& o) {
    CommandLine::Clear();
    for (auto& [flag, value] : o.given) CommandLine::Set(flag, value);
}

// Everything the SDL side opened, closed in reverse order however the run ends.
struct Platform {
    std::unique_ptr<SdlRenderer> renderer;
    ~Platform() {
        Sprites::Clear();
        Font::ClearAll();
        AudioDevice::Close();
        renderer.reset();
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunAppWith(args, BootGame);
}

int RunAppWith(const std::vector<std::string>& args, const std::function<void()>& boot) {
    AppOptionsResult parsed = ParseAppOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "flitterdell: %s\n\n%s", parsed.error.c_str(), AppUsage().c_str());
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }
    std::optional<ScriptParseResult> script;
    if (o.script) {
        script = LoadScript(*o.script);
        if (!script->ok()) {
            std::fprintf(stderr, "%s\n", script->error.c_str());
            return 2;
        }
    }
    SetCommandLine(o);
    // A report of what analytics recorded: a tool for the product team, no window.
    if (auto dir = CommandLine::Value("analytics-report"))
        return RunAnalyticsReport(dir->empty() ? DataDir(o) : *dir);
    // The player's own statistics from the profile, as the statistics popup shows them.
    if (auto dir = CommandLine::Value("stats"))
        return RunStatsReport(dir->empty() ? DataDir(o) : *dir);
    AssetLocation assets = AssetLocator::LocateForThisProgram(o.assets.value_or(""));
    if (assets.dir.empty()) {
        std::fprintf(stderr, "flitterdell: %s\n", assets.error.c_str());
        return o.assets ? 2 : 1;
    }
    Application::SetAssetsPath(assets.dir);
    if (o.simulate) return RunSimulateCommand(SimPlanFrom(o), o.simOut);
    if (auto dir = CommandLine::Value("reminders"))
        return RunRemindersReport(dir->empty() ? DataDir(o) : *dir);
    if (o.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_APP_NAME, "Flitterdell");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the phone's back key as a key event

    Platform platform;
    RendererOptions ro;
    ro.headless = o.headless;
    ro.width = o.width;
    ro.height = o.height;
    std::string modeWarning;
    ro.mode = ChosenRendererMode(o, std::getenv("FD_RENDERER"), &modeWarning);
    if (!modeWarning.empty()) Debug::LogWarning(modeWarning);
    std::string error;
    platform.renderer = SdlRenderer::Create(ro, &error);
    if (!platform.renderer) {
        std::fprintf(stderr, "flitterdell: cannot open the %s: %s\n",
                     o.headless ? "offscreen target" : "window", error.c_str());
        return 1;
    }
    SdlRenderer& renderer = *platform.renderer;
    Renderer::SetCurrent(&renderer);
    UpdateDpi(renderer);

    Application::ClearQuit();
    Application::SetPlatform(PlatformFromSdl());
    Application::SetPersistentDataPath(DataDir(o));
    // A headless run has no one to look at a browser: it notes the address instead, at the
    // level the shipped log keeps.
    Application::SetOpenURLHandler([headless = o.headless](const std::string& url) {
        if (headless) {
            Debug::LogError("Headless run, not opened: " + url);
            return true;
        }
        return SDL_OpenURL(url.c_str()) == 0;
    });
    // SDL says nothing about the network, so it counts as there unless told otherwise.
    Application::SetInternetReachability(o.offline
                                             ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);
    Random::InitState(o.seed.value_or(TimeSeed()));
    // With a fixed frame time, time stamps follow the frames too: a headless run is
    // minutes of play in seconds, and the rules that wait minutes must see them pass.
    if (o.fixedDt) {
        // A seeded run starts on a set date, so its time stamps repeat to the byte.
        const int64_t start = o.clock  ? *o.clock
                              : o.seed ? kSeededRunEpoch
                                       : WallClock::NowSeconds();
        WallClock::Set(
            [start] { return start + static_cast<int64_t>(Time::realtimeSinceStartup); });
    }
    AudioDevice::Open();
    Input::Reset();
    SyncScreen(renderer);
    // A canvas built during a frame may change the scale before that frame draws.
    std::unique_ptr<DevOverlay> overlay;
    int renderHook = Engine::AddHook(Engine::Phase::Render, [&renderer, &overlay] {
        SyncScreen(renderer);
        if (overlay) overlay->RenderBegins();
    });
    UIRenderer::clearColor = kClearColor;
    UIRenderer::Install();  // after the hook above, so the scale is settled before drawing
    UIRenderer::drawEveryFrame = !o.headless;
    // Headless frames are drawn only when someone looks at them.
    auto savePng = [&renderer, &overlay, headless = o.headless](const std::string& f) {
        if (headless) {
            UIRenderer::DrawFrame();
            if (overlay) overlay->DrawAgain();
        }
        return renderer.SavePNG(f);
    };

    boot();

    FrameClock clock(o.fixedDt.value_or(0), o.headless);
    SdlEventPump events(renderer, o.headless);
    int failures = 0;
    std::unique_ptr<ScriptRunner> runner;
    // Scripts the overlay's test manager starts; their end does not end the run.
    std::unique_ptr<ScriptRunner> devRunner;
    std::string devScript, devScriptStatus;
    if (DevOverlayWanted(o)) {
        DevOverlay::Hooks dev;
        dev.runScript = [&](const std::string& path) -> std::string {
            if (devRunner && !devRunner->finished()) return "a script is running: " + devScript;
            ScriptParseResult parsed = LoadScript(path);
            if (!parsed.ok()) return parsed.error;
            ScriptRunner::Hooks h;
            h.shot = savePng;
            h.dump = [](const std::string& f) { return StateDump::WriteTo(f); };
            devRunner =
                std::make_unique<ScriptRunner>(std::move(parsed.commands), clock.nominalDt(), h);
            devScript = path;
            devScriptStatus = "running " + path;
            return "";
        };
        dev.scriptStatus = [&] { return devScriptStatus; };
        overlay = std::make_unique<DevOverlay>(renderer, DataDir(o), std::move(dev));
        if (o.devTab) overlay->OpenTab(*DevTabFromName(*o.devTab));
        events.filter = [&overlay](const SDL_Event& e) { return overlay->TakeEvent(e); };
    }
    if (script) {
        ScriptRunner::Hooks hooks;
        hooks.shot = savePng;
        hooks.dump = [](const std::string& f) { return StateDump::WriteTo(f); };
        hooks.resize = [&renderer](int w, int h) {
            SDL_SetWindowSize(renderer.window(), w, h);
            return true;
        };
        runner =
            std::make_unique<ScriptRunner>(std::move(script->commands), clock.nominalDt(), hooks);
    }

    for (int frame = 1;; ++frame) {
        if (overlay) overlay->FrameBegins();
        events.Pump();
        SyncScreen(renderer);
        // Sprites asked for ahead (the splash queues the match's) are made a little a frame.
        Sprites::PrepareStep(Sprites::kStepBudgetSeconds);
        Engine::Frame(clock.NextDt());
        if (runner) runner->AfterFrame();
        if (devRunner) {
            devRunner->AfterFrame();
            if (devRunner->finished()) {
                devScriptStatus =
                    "finished " + devScript +
                    (devRunner->failures()
                         ? ", with " + std::to_string(devRunner->failures()) + " failed commands"
                         : ", all commands done");
                devRunner.reset();
            }
        }
        bool last = Application::quitRequested() || (o.frames && frame >= *o.frames) ||
                    (runner && runner->finished());
        if (last) {
            // The frame is still in the back buffer: read it before presenting.
            if (o.screenshot && !savePng(*o.screenshot)) ++failures;
            renderer.Present();
            break;
        }
        auto presentStart = FrameClock::Clock::now();
        renderer.Present();
        clock.NotePresent(
            std::chrono::duration<double>(FrameClock::Clock::now() - presentStart).count());
        if (overlay) overlay->FramePresented();
        clock.WaitForNextFrame();
    }
    if (runner) failures += runner->failures();
    if (o.dumpState && !StateDump::WriteTo(*o.dumpState)) ++failures;

    events.filter = nullptr;
    overlay.reset();
    Engine::RemoveHook(renderHook);
    UIRenderer::drawEveryFrame = true;
    Engine::Shutdown();
    if (o.fixedDt) WallClock::Reset();
    // The outside services end with the run; a transfer still under way is dropped, not
    // waited for.
    RemoteConfigService::Reset();
    PlayerModelService::Reset();
    Input::Reset();
    Application::SetOpenURLHandler(nullptr);
    Application::SetAssetsPath("");
    return failures ? 1 : 0;
}
