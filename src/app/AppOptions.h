#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RendererChoice.h"

// What the command line asked for. Every flag given is also listed in `given`, in order,
// for CommandLine::Set: other systems read --link, --remote-config, ... from there.
struct AppOptions {
    bool headless = false;
    // --renderer; without it FD_RENDERER, then auto (App).
    std::optional<engine::RendererMode> renderer;
    int width = 540;
    int height = 960;
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    std::optional<uint32_t> seed;
    std::optional<double> fixedDt;
    // Seconds since 1970 at which a fixed-step run's clock starts.
    std::optional<int64_t> clock;
    std::optional<int> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> script;
    std::optional<std::string> dumpState;
    bool offline = false;
    bool help = false;
    // Developer tools: the overlay (F1), and a tab to open it on at start.
    bool dev = false;
    std::optional<std::string> devTab;
    // The balancing simulator (--simulate): no window, the match rules only.
    bool simulate = false;
    int simMatches = 100;
    int simFirstLevel = 1, simLastLevel = 30;
    std::string simOut = "simulation";
    bool simEndless = false;
    std::vector<std::pair<std::string, std::string>> given;  // flag without "--", value
};

struct AppOptionsResult {
    AppOptions options;
    std::string error;  // empty when the line was understood
    bool ok() const { return error.empty(); }
};

// args: the arguments after the program name. "--flag value" and "--flag=value" both work.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args);
// The renderer to ask for: --renderer, else the FD_RENDERER value given (may be null), else
// auto. A value of FD_RENDERER that means nothing is named in *warning and passed over.
engine::RendererMode ChosenRendererMode(const AppOptions& o, const char* fdRenderer,
                                        std::string* warning);
// The usage text: every flag with a line of help.
std::string AppUsage();
