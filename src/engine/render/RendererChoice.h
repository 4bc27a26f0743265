#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which SDL renderer a window asks for: the accelerated one (OpenGL and kin), or SDL's own
// software renderer.
enum class RendererMode { Auto, Accelerated, Software };

// "auto", "accelerated" or "software"; nullopt for anything else.
std::optional<RendererMode> ParseRendererMode(std::string_view text);
const char* RendererModeName(RendererMode mode);

// What can be known about the OpenGL a window would get without loading a GL driver.
struct GpuFacts {
    std::string videoDriver;          // SDL's video driver: "x11", "wayland", "KMSDRM", ...
    std::string renderDriver;         // SDL_RENDER_DRIVER as the user set it (SDL then follows it)
    bool mesaForcedSoftware = false;  // LIBGL_ALWAYS_SOFTWARE: Mesa rasterises in software
    // X11: the display's extensions through which a client can render on a GPU. Without
    // any, Mesa's GLX falls back to its software rasteriser (llvmpipe, softpipe).
    bool x11Dri3 = false;
    bool x11Dri2 = false;
    bool x11Nvidia = false;  // NV-GLX: NVIDIA's own driver
};

struct RendererDecision {
    bool accelerated = true;
    std::string reason;  // for the log
};

// The software renderer where the only OpenGL is a software rasteriser anyway: it draws
// the same pixels without loading a GL driver (LLVM and its threads) into the process.
// Anywhere a GPU may answer, and wherever the facts say nothing, the accelerated one. An
// ask decides, but SDL_RENDER_DRIVER naming SDL's software renderer always means ours.
RendererDecision ChooseRenderer(RendererMode mode, const GpuFacts& facts);

// Mesa's reading of a boolean variable: 1/true/yes/y on, anything else off.
bool MesaBoolean(const char* value);

}  // namespace engine
