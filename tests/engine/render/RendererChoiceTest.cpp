#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRenderer.h"

using namespace engine;

namespace {

GpuFacts X11(bool dri3, bool dri2, bool nvidia) {
    GpuFacts f;
    f.videoDriver = "x11";
    f.x11Dri3 = dri3;
    f.x11Dri2 = dri2;
    f.x11Nvidia = nvidia;
    return f;
}

}  // namespace

TEST(RendererChoice, SoftwareOnlyWhereTheOnlyOpenGlIsSoftware) {
    GpuFacts wayland;
    wayland.videoDriver = "wayland";
    GpuFacts waylandForced = wayland;
    waylandForced.mesaForcedSoftware = true;
    GpuFacts gpuButForced = X11(true, true, false);
    gpuButForced.mesaForcedSoftware = true;
    GpuFacts android;
    android.videoDriver = "Android";
    android.mesaForcedSoftware = true;  // not Mesa's to decide there
    GpuFacts kmsdrm;
    kmsdrm.videoDriver = "KMSDRM";
    GpuFacts bareX = X11(false, false, false);
    bareX.videoDriver = "X11";  // SDL's spelling is lower case; any case counts
    struct Case {
        const char* what;
        GpuFacts facts;
        bool accelerated;
    } cases[] = {
        {"X display without DRI (Xvfb, VNC)", X11(false, false, false), false},
        {"upper-case driver name", bareX, false},
        {"DRI3 (Mesa on a GPU)", X11(true, false, false), true},
        {"DRI2 only (older X servers)", X11(false, true, false), true},
        {"NVIDIA's own driver", X11(false, false, true), true},
        {"LIBGL_ALWAYS_SOFTWARE on a GPU", gpuButForced, false},
        {"Wayland: nothing known", wayland, true},
        {"Wayland with LIBGL_ALWAYS_SOFTWARE", waylandForced, false},
        {"a phone", android, true},
        {"KMS/DRM console", kmsdrm, true},
    };
    for (const Case& c : cases) {
        RendererDecision d = ChooseRenderer(RendererMode::Auto, c.facts);
        EXPECT_EQ(d.accelerated, c.accelerated) << c.what;
        EXPECT_FALSE(d.reason.empty()) << c.what;
    }
}

TEST(RendererChoice, AskingWinsAndSdlRenderDriverIsFollowed) {
    const GpuFacts noGpu = X11(false, false, false);
    const GpuFacts gpu = X11(true, false, false);
    EXPECT_TRUE(ChooseRenderer(RendererMode::Accelerated, noGpu).accelerated);
    EXPECT_FALSE(ChooseRenderer(RendererMode::Software, gpu).accelerated);
    // SDL takes the driver SDL_RENDER_DRIVER names, whatever the facts say.
    GpuFacts named = noGpu;
    named.renderDriver = "opengl";
    EXPECT_TRUE(ChooseRenderer(RendererMode::Auto, named).accelerated);
    named = gpu;
    named.renderDriver = "Software";
    RendererDecision d = ChooseRenderer(RendererMode::Auto, named);
    EXPECT_FALSE(d.accelerated);
    EXPECT_NE(d.reason.find("SDL_RENDER_DRIVER=Software"), std::string::npos) << d.reason;
    // An explicit ask for software still beats it; one for the accelerated renderer gives
    // way to it, since SDL would make its own software renderer whatever is asked.
    EXPECT_FALSE(ChooseRenderer(RendererMode::Software, named).accelerated);
    d = ChooseRenderer(RendererMode::Accelerated, named);
    EXPECT_FALSE(d.accelerated);
    EXPECT_NE(d.reason.find("SDL_RENDER_DRIVER names SDL's software renderer"), std::string::npos)
        << d.reason;
    named.renderDriver = "opengles2";
    EXPECT_TRUE(ChooseRenderer(RendererMode::Accelerated, named).accelerated);
}

TEST(RendererChoice, ModeNamesAndMesaBooleans) {
    EXPECT_EQ(ParseRendererMode("auto"), RendererMode::Auto);
    EXPECT_EQ(ParseRendererMode("Accelerated"), RendererMode::Accelerated);
    EXPECT_EQ(ParseRendererMode("SOFTWARE"), RendererMode::Software);
    for (const char* bad : {"", "gpu", "soft", "software ", "opengl"})
        EXPECT_FALSE(ParseRendererMode(bad)) << bad;
    for (RendererMode m : {RendererMode::Auto, RendererMode::Accelerated, RendererMode::Software})
        EXPECT_EQ(ParseRendererMode(RendererModeName(m)), m);

    for (const char* on : {"1", "true", "TRUE", "yes", "y"}) EXPECT_TRUE(MesaBoolean(on)) << on;
    for (const char* off : {"0", "false", "no", "", "2", "on"})
        EXPECT_FALSE(MesaBoolean(off)) << off;
    EXPECT_FALSE(MesaBoolean(nullptr));
}

namespace {
// A 40 x 30 window asking for `mode`; null (with the reason in the failure) if SDL refuses.
std::unique_ptr<SdlRenderer> SmallWindow(RendererMode mode) {
    RendererOptions o;
    o.width = 40;
    o.height = 30;
    o.mode = mode;
    std::string err;
    auto r = SdlRenderer::Create(o, &err);
    EXPECT_TRUE(r) << err;
    return r;
}
}  // namespace

// A window told to draw in software gets our software rasteriser (on the window's surface,
// which keeps its frame for partial redraws) and no GL driver in the process.
TEST(RendererChoice, SoftwareWindowLoadsNoGlDriver) {
    auto r = SmallWindow(RendererMode::Software);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isSoftware());
    EXPECT_EQ(r->backendName(), "software");
    EXPECT_EQ(r->retention(), RendererOptions::Retention::Automatic);
    EXPECT_EQ(r->choiceReason(), "asked for the software renderer");
    std::ifstream maps("/proc/self/maps");
    std::string line, driver;
    while (driver.empty() && std::getline(maps, line))
        if (line.find("_dri.so") != std::string::npos || line.find("libLLVM") != std::string::npos)
            driver = line;
    EXPECT_EQ(driver, "");
}

// Asked for the accelerated renderer while SDL_RENDER_DRIVER names SDL's software one
// (which SDL would make), the game draws through its own rasteriser, and says why.
TEST(RendererChoice, SdlsOwnSoftwareRendererIsReplacedByOurs) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    auto r = SmallWindow(RendererMode::Accelerated);
    unsetenv("SDL_RENDER_DRIVER");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->isSoftware());
    EXPECT_EQ(r->backendName(), "software");
    EXPECT_NE(r->choiceReason().find("SDL_RENDER_DRIVER names SDL's software renderer"),
              std::string::npos)
        << r->choiceReason();
}
