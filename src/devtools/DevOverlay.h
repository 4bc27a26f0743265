#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devtools/DevFrameTimes.h"
#include "devtools/DevImGuiRenderer.h"
#include "devtools/DevInspector.h"
#include "devtools/DevTabs.h"

union SDL_Event;
namespace engine {
class SdlRenderer;
}  // namespace engine
struct ImGuiContext;

// The developer overlay (--dev, or any debug build): an admin panel of tabs over the
// game, opened and closed with F1, on Dear ImGui. It reads the game only through the
// state dump's sections and the engine's public views, draws after the game has drawn,
// and the input it takes (F1, and presses, keys and text aimed at its windows) never
// reaches the game.
class DevOverlay {
  public:
    struct Hooks {
        // Starts an input script from the test manager; returns why it could not, or "".
        std::function<std::string(const std::string& path)> runScript;
        // One line on the script last started ("" when none was).
        std::function<std::string()> scriptStatus;
    };

    // Makes the ImGui context on the renderer's window; registers the Render hook that
    // builds and draws the overlay after the game (create it after UIRenderer::Install).
    DevOverlay(engine::SdlRenderer& renderer, std::string dataDir, Hooks hooks);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // Sees every SDL event before the game; true keeps it from the game.
    bool TakeEvent(const SDL_Event& e);

    bool panelOpen() const { return panelOpen_; }
    void SetPanelOpen(bool open);
    void OpenTab(DevTab tab);
    bool fpsReadout() const { return fpsReadout_; }
    void SetFpsReadout(bool on) { fpsReadout_ = on; }

    // Frame timing, from the app's loop: the frame begins, the game starts drawing, the
    // frame has been presented.
    void FrameBegins();
    void RenderBegins();
    void FramePresented();
    const DevFrameTimes& frameTimes() const { return times_; }

    // Draws the overlay's last frame again over a game frame drawn just now (headless
    // screenshots draw only when asked).
    void DrawAgain();

    // The bug report's send: writes the report now and clears and closes the form.
    // Returns the report's folder, or "" when writing failed (the reason is logged).
    std::string SendBugReport(const std::string& text);
    const std::string& lastReportNote() const { return reportNote_; }

  private:
    void Build();
    void DrawPanel();
    void DrawFpsReadout();
    void DrawTab(DevTab tab);
    void DrawInspectorHighlight();
    bool WantsFrame() const { return panelOpen_ || fpsReadout_; }

    engine::SdlRenderer& renderer_;
    std::string dataDir_;
    Hooks hooks_;
    ImGuiContext* context_ = nullptr;
    DevImGuiRenderer imguiRenderer_;
    int renderHook_ = 0;
    bool panelOpen_ = false;
    bool fpsReadout_ = false;  // off when created
    std::optional<DevTab> selectTab_;
    DevTab currentTab_ = DevTab::Settings;
    bool built_ = false;  // an ImGui frame is ready to draw

    // Our own view of the mouse (window points), fed to ImGui each frame, so the overlay
    // works the same on a desktop, offscreen and in tests.
    float mouseX_ = -1, mouseY_ = -1;
    std::array<bool, 3> mouseDown_{}, mouseClicked_{};
    bool overlayOwnsPress_ = false;
    bool gameOwnsPress_ = false;
    bool overOverlay_ = false;    // last frame: the mouse is over an overlay window
    bool wantsKeyboard_ = false;  // last frame: a text field has focus

    DevFrameTimes times_;
    using Clock = std::chrono::steady_clock;
    Clock::time_point frameStart_, renderStart_, renderEnd_;

    DevInspection inspection_;
    std::array<char, 4096> reportText_{};
    std::string reportNote_;
    bool reportPending_ = false;
    int selectedScript_ = -1;
    std::string scriptNote_;
};
