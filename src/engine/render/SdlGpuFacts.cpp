/*
 * Collects what ChooseRenderer needs: names from SDL, Mesa's switch from the environment and, on
 * X11 alone, the display's extensions. The video driver's name must be read before the X queries,
 * as it decides whether they run.
 */
#include "engine/render/SdlGpuFacts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>

namespace engine {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
bool HasExtension(Display* display, const char* name) {
    int opcode = 0, event = 0, error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error) != False;
}
#endif

void ReadX11(SDL_Window* window, GpuFacts& f) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to know the struct's layout, so it must be set before
    // the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display) {
        // Nothing known: count every way to a GPU as open.
        f.x11Dri3 = f.x11Dri2 = f.x11Nvidia = true;
        return;
    }
    Display* d = info.info.x11.display;
    f.x11Dri3 = HasExtension(d, "DRI3");
    f.x11Dri2 = HasExtension(d, "DRI2");
    f.x11Nvidia = HasExtension(d, "NV-GLX");
#else
    (void)window;
    f.x11Dri3 = f.x11Dri2 = f.x11Nvidia = true;
#endif
}

}  // namespace

GpuFacts ReadGpuFacts(SDL_Window* window) {
    GpuFacts f;
    // Either call may return null, which a std::string cannot be assigned from; the field then
    // stays empty.
    if (const char* v = SDL_GetCurrentVideoDriver()) f.videoDriver = v;
    if (const char* v = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) f.renderDriver = v;
    f.mesaForcedSoftware = MesaBoolean(std::getenv("LIBGL_ALWAYS_SOFTWARE"));
    if (f.videoDriver == "x11") ReadX11(window, f);
    return f;
}

}  // namespace engine
