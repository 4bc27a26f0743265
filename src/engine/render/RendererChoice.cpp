/*
 * Turns a mode's text into the enum and weighs that mode against the GPU facts, giving a yes or no
 * for acceleration with a reason. Nothing here asks SDL or the environment; the facts arrive
 * already filled in, so equal input gives an equal answer. In ChooseRenderer the first test that
 * matches returns, so the order of the tests is the policy: the mode, then a named driver, then
 * what the display offers.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // Through unsigned char because tolower is undefined for negative values other than EOF, which
    // a plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<RendererMode> ParseRendererMode(std::string_view text) {
    const std::string s = Lower(text);
    if (s == "auto") return RendererMode::Auto;
    if (s == "accelerated") return RendererMode::Accelerated;
    if (s == "software") return RendererMode::Software;
    return std::nullopt;
}

const char* RendererModeName(RendererMode mode) {
    switch (mode) {
        case RendererMode::Accelerated:
            return "accelerated";
        case RendererMode::Software:
            return "software";
        case RendererMode::Auto:
            break;
    }
    return "auto";
}

bool MesaBoolean(const char* value) {
    if (!value) return false;
    const std::string s = Lower(value);
    return s == "1" || s == "true" || s == "yes" || s == "y";
}

RendererDecision ChooseRenderer(RendererMode mode, const GpuFacts& f) {
    if (mode == RendererMode::Software) return {false, "asked for the software renderer"};
    // SDL makes the driver SDL_RENDER_DRIVER names whatever is asked. Its software one is
    // never ours to draw with (its triangles read outside big textures, and making it
    // puts the window's pixels through OpenGL): our own rasteriser stands in for it.
    const bool namedSoftware = Lower(f.renderDriver) == "software";
    if (mode == RendererMode::Accelerated)
        return namedSoftware ? RendererDecision{false,
                                                "asked for the accelerated renderer; "
                                                "SDL_RENDER_DRIVER names SDL's software renderer"}
                             : RendererDecision{true, "asked for the accelerated renderer"};
    // A named driver skips the display tests below: "opengl" gives true even with
    // mesaForcedSoftware set.
    if (!f.renderDriver.empty()) return {!namedSoftware, "SDL_RENDER_DRIVER=" + f.renderDriver};
    const std::string video = Lower(f.videoDriver);
    const bool mesaWindow = video == "x11" || video == "wayland";
    if (mesaWindow && f.mesaForcedSoftware)
        return {false, "LIBGL_ALWAYS_SOFTWARE: OpenGL would rasterise in software"};
    // One extension is enough: with DRI2 alone this falls through to true. The x11 test matters,
    // since on Wayland ReadGpuFacts leaves all three flags false.
    if (video == "x11" && !f.x11Dri3 && !f.x11Dri2 && !f.x11Nvidia)
        return {false,
                "the X display offers no direct rendering (DRI3, DRI2, NV-GLX): its "
                "OpenGL would rasterise in software"};
    return {true, "a GPU may draw"};
}

}  // namespace engine
