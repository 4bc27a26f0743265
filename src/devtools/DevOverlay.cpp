/*
 * Runs a Dear ImGui panel and an optional frame-rate readout over the game, and decides for each
 * SDL event whether the game may have it. TakeEvent gathers the mouse state between frames; the
 * Render hook then calls Build, which feeds that state to ImGui, lays out the windows and records
 * whether they want the mouse or keyboard. Those answers steer TakeEvent until the next Build, so
 * event routing runs one built frame behind the drawing. FrameBegins, RenderBegins, the hook and
 * FramePresented must come in that order within a frame, as each timing is the gap between two of
 * them.
 */
#include "devtools/DevOverlay.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "devtools/DevAnalyticsTap.h"
#include "devtools/DevBugReport.h"
#include "devtools/DevDumpSections.h"
#include "devtools/DevPanels.h"
#include "devtools/DevScriptShelf.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Helper.h"
#include "engine/io/StateDump.h"
#include "engine/render/FontLocator.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace {

constexpr float kFontPoints = 15;

// The result indexes mouseDown_ and mouseClicked_, in ImGui's button order. Other buttons give -1,
// so callers must check before indexing.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

float Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<float, std::milli>(d).count();
}

}  // namespace

DevOverlay::DevOverlay(SdlRenderer& renderer, std::string dataDir, Hooks hooks)
    : renderer_(renderer), dataDir_(std::move(dataDir)), hooks_(std::move(hooks)) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4;
    // Glyphs are baked at pixel size and shrunk back to points so text stays sharp: at density 2
    // the font is made at 30 and scaled by 0.5, which lays out as 15.
    const float density = std::max(1.0f, renderer_.pixelDensity());
    if (auto file = FontLocator::FindDefault())
        io.Fonts->AddFontFromFileTTF(file->c_str(), kFontPoints * density);
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    io.FontGlobalScale = 1.0f / density;
    ImGui_ImplSDL2_InitForSDLRenderer(renderer_.window());
    if (!imguiRenderer_.CreateFontTexture(renderer_))
        Debug::LogError("developer overlay: the font texture could not be made");
    DevDumpSections::Install();
    DevAnalyticsTap::EnsureInstalled();
    // The hook captures this, so the destructor removes it before anything else. Taking renderEnd_
    // before Build keeps the overlay's own cost out of the game's render time and counts it under
    // present.
    renderHook_ = Engine::AddHook(Engine::Phase::Render, [this] {
        renderEnd_ = Clock::now();
        DevAnalyticsTap::EnsureInstalled();  // start-up may install the service mid-frame
        Build();
        if (UIRenderer::drawEveryFrame) DrawAgain();
    });
}

DevOverlay::~DevOverlay() {
    Engine::RemoveHook(renderHook_);
    // Hand the analytics slot back to the service we tapped, so its owner can release it.
    auto current = AnalyticsServices::Shared();
    // If another service has since replaced the tap, or none is installed, the cast gives null and
    // the slot stays as it is.
    if (auto* tap = dynamic_cast<DevAnalyticsTap*>(current.get()))
        AnalyticsServices::Install(tap->innerShared());
    ImGui::SetCurrentContext(context_);
    imguiRenderer_.DestroyFontTexture();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

// Closing also drops the overlay's claims on mouse and keyboard, which were measured against
// windows that are no longer there.
void DevOverlay::SetPanelOpen(bool open) {
    panelOpen_ = open;
    if (!open) {
        overlayOwnsPress_ = false;
        overOverlay_ = false;
        wantsKeyboard_ = false;
    }
}

// The request waits in selectTab_ until DrawPanel next draws the tab bar, because ImGui itself
// holds which tab is active.
void DevOverlay::OpenTab(DevTab tab) {
    SetPanelOpen(true);
    selectTab_ = tab;
}

// While the panel is open, whoever gets a left press keeps the mouse until it is released: a drag
// that starts on the panel and ends over the game goes to the overlay throughout, and one begun in
// the game stays with the game while it crosses the panel.
bool DevOverlay::TakeEvent(const SDL_Event& e) {
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
        e.key.keysym.scancode == SDL_SCANCODE_F1) {
        // The release and the key repeats are swallowed too, but only the first press toggles, so
        // holding F1 does not flicker the panel.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) SetPanelOpen(!panelOpen_);
        return true;
    }
    // The position is followed even with the panel closed, so a panel opened under a resting mouse
    // knows where it is.
    switch (e.type) {
        case SDL_MOUSEMOTION:
            mouseX_ = static_cast<float>(e.motion.x);
            mouseY_ = static_cast<float>(e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseX_ = static_cast<float>(e.button.x);
            mouseY_ = static_cast<float>(e.button.y);
            break;
        default:
            break;
    }
    if (!panelOpen_) return false;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN: {
            const int b = ButtonIndex(e.button.button);
            // mouseClicked_ remembers the press until Build has shown it to ImGui; without it a
            // press and release between two frames would go unseen.
            if (b >= 0) mouseDown_[b] = mouseClicked_[b] = true;
            if (gameOwnsPress_) return false;  // a second button during the game's drag
            if (overOverlay_ || overlayOwnsPress_) {
                overlayOwnsPress_ = true;
                return true;
            }
            gameOwnsPress_ = e.button.button == SDL_BUTTON_LEFT;
            return false;
        }
        case SDL_MOUSEBUTTONUP: {
            const int b = ButtonIndex(e.button.button);
            if (b >= 0) mouseDown_[b] = false;
            if (overlayOwnsPress_) {
                // With left and right both held, letting go of one keeps the claim until the other
                // is up as well.
                if (!mouseDown_[0] && !mouseDown_[1] && !mouseDown_[2]) overlayOwnsPress_ = false;
                return true;
            }
            if (e.button.button == SDL_BUTTON_LEFT) gameOwnsPress_ = false;
            return false;
        }
        case SDL_MOUSEMOTION:
            if (gameOwnsPress_) return false;
            return overlayOwnsPress_ || overOverlay_;
        case SDL_MOUSEWHEEL:
            return overOverlay_;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return wantsKeyboard_;
        default:
            return false;
    }
}

void DevOverlay::FrameBegins() {
    frameStart_ = Clock::now();
    renderStart_ = renderEnd_ = frameStart_;
}

void DevOverlay::RenderBegins() {
    renderStart_ = Clock::now();
}

void DevOverlay::FramePresented() {
    const auto now = Clock::now();
    DevFrameTimes::Sample s;
    // With the frame begun at 0 ms, rendering at 4, the hook at 10 and now at 16, the sample is
    // update 4, render 6, present 6.
    s.updateMs = Ms(renderStart_ - frameStart_);
    s.renderMs = Ms(renderEnd_ - renderStart_);
    s.presentMs = Ms(now - renderEnd_);
    times_.Add(s);
}

void DevOverlay::Build() {
    built_ = false;
    if (!WantsFrame()) return;
    ImGui::SetCurrentContext(context_);
    if (reportPending_) {
        // Cleared first, so one Send writes one report. This runs ahead of NewFrame because
        // sending closes the panel, and the rest of Build must see it closed.
        reportPending_ = false;
        SendBugReport(reportText_.data());
    }
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // ImGui demands a positive time step after its first frame, so 1/60 s is used when the clock
    // has not advanced.
    if (io.DeltaTime <= 0) io.DeltaTime = 1.0f / 60;
    io.MousePos =
        panelOpen_ && mouseX_ >= 0 ? ImVec2(mouseX_, mouseY_) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int b = 0; b < 3; ++b) {
        io.MouseDown[b] = panelOpen_ && (mouseDown_[b] || mouseClicked_[b]);
        mouseClicked_[b] = false;
    }
    ImGui::NewFrame();
    // Where the mouse is now, against the windows of the last frame.
    overOverlay_ = panelOpen_ && io.WantCaptureMouse;
    if (panelOpen_) DrawPanel();
    if (fpsReadout_) DrawFpsReadout();
    // panelOpen_ is read again because DrawPanel may just have closed the panel.
    wantsKeyboard_ = panelOpen_ && io.WantTextInput;
    // Typing goes to the form, not the game's keys.
    if (wantsKeyboard_ && !SDL_IsTextInputActive()) SDL_StartTextInput();
    ImGui::Render();
    // Set only after ImGui::Render, since DrawAgain relies on finished draw data; it can then
    // replay the same data until the next Build.
    built_ = true;
}

void DevOverlay::DrawAgain() {
    if (!built_) return;
    ImGui::SetCurrentContext(context_);
    imguiRenderer_.Draw(ImGui::GetDrawData(), renderer_);
}

void DevOverlay::DrawPanel() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    // The lower 42% of the window stays free, so the game can be seen and pointed at below the
    // panel.
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, io.DisplaySize.y * 0.58f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.92f);
    bool open = true;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Developer tools  (F1)", &open, flags)) {
        if (ImGui::BeginTabBar("devtabs", ImGuiTabBarFlags_FittingPolicyScroll)) {
            for (int i = 0; i < kDevTabCount; ++i) {
                const DevTab tab = static_cast<DevTab>(i);
                // An empty selectTab_ equals no tab, so ImGui's own choice stands. The reset after
                // the loop keeps a request to one frame; otherwise the user could not click away
                // from it.
                ImGuiTabItemFlags f = selectTab_ == tab ? ImGuiTabItemFlags_SetSelected : 0;
                if (ImGui::BeginTabItem(DevTabTitle(tab), nullptr, f)) {
                    currentTab_ = tab;
                    DrawTab(tab);
                    ImGui::EndTabItem();
                }
            }
            selectTab_.reset();
            ImGui::EndTabBar();
        }
    }
    ImGui::End();
    if (!open) SetPanelOpen(false);
    if (currentTab_ == DevTab::Inspector) DrawInspectorHighlight();
}

void DevOverlay::DrawFpsReadout() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 8, io.DisplaySize.y - 8), ImGuiCond_Always,
                            ImVec2(1, 1));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##fps", nullptr, flags)) {
        const float fps = times_.Fps();
        const float ms = fps > 0 ? 1000 / fps : 0;
        ImGui::Text("%.0f fps  %.1f ms", fps, ms);
    }
    ImGui::End();
}

void DevOverlay::DrawTab(DevTab tab) {
    switch (tab) {
        case DevTab::Settings:
            DevPanels::Settings();
            break;
        case DevTab::Profile:
            DevPanels::Profile();
            break;
        case DevTab::Difficulty:
            DevPanels::Difficulty();
            break;
        case DevTab::Ads:
            DevPanels::Ads();
            break;
        case DevTab::Analytics:
            DevPanels::Analytics();
            break;
        case DevTab::Inspector: {
            // The game's view of the mouse: where it is over the game, not over the panel.
            if (!overOverlay_ && Input::mousePresent())
                inspection_ = InspectAt(Input::mousePosition());
            DevPanels::Inspector(inspection_);
            break;
        }
        case DevTab::Frames:
            DevPanels::Frames(times_, fpsReadout_);
            break;
        case DevTab::Report:
            if (DevPanels::Report(reportText_.data(), reportText_.size(), reportNote_))
                reportPending_ = true;  // written next frame, before the overlay draws
            break;
        case DevTab::Tests: {
            const std::string folder = DevScriptShelf::FolderIn(dataDir_);
            std::string status = hooks_.scriptStatus ? hooks_.scriptStatus() : "";
            if (auto chosen = DevPanels::Tests(folder, selectedScript_, status, scriptNote_)) {
                // An empty answer from the hook means the script started; other text is the reason
                // it did not, and is shown as the note.
                scriptNote_ =
                    hooks_.runScript ? hooks_.runScript(*chosen) : "scripts cannot run here";
                if (scriptNote_.empty()) scriptNote_ = "started " + *chosen;
            }
            break;
        }
    }
}

void DevOverlay::DrawInspectorHighlight() {
    if (!inspection_.found) return;
    // Canvas units -> window pixels -> ImGui's points.
    const ImGuiIO& io = ImGui::GetIO();
    // A window 800 points and 1600 pixels wide gives 0.5, so pixel 400 becomes point 200.
    const float toPoints = io.DisplaySize.x > 0 ? io.DisplaySize.x / renderer_.pixelWidth() : 1;
    const Rect& r = inspection_.rect;
    const Vector2 a = CanvasUnits::ToWindowPixels({r.x, r.y}) * toPoints;
    const Vector2 b = CanvasUnits::ToWindowPixels({r.x + r.width, r.y + r.height}) * toPoints;
    // The foreground list draws over every ImGui window, so the outline is not hidden where the
    // object lies behind the panel.
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    dl->AddRectFilled(ImVec2(a.x, a.y), ImVec2(b.x, b.y), IM_COL32(255, 220, 40, 40));
    dl->AddRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), IM_COL32(255, 220, 40, 255), 0, 0, 2);
}

std::string DevOverlay::SendBugReport(const std::string& text) {
    // The game's own frame, without the overlay: headless runs draw it now; a window has
    // it in the back buffer until the overlay draws.
    auto screenshot = [this](const std::string& file) {
        if (!UIRenderer::drawEveryFrame) UIRenderer::DrawFrame();
        return renderer_.SavePNG(file);
    };
    // The state dump is built before WriteBugReport starts, so it describes the game before the
    // screenshot may draw another frame.
    const DevBugReportResult r = WriteBugReport(dataDir_, text, StateDump::Build(), screenshot,
                                                Helper::GetTimestampSecond());
    if (r.ok) {
        reportNote_ = "Report saved in " + r.folder;
        Debug::Log("bug report written to " + r.folder);
    } else {
        reportNote_ = "Report not saved: " + r.error;
        Debug::LogError("bug report: " + r.error);
    }
    // As the form always did: the field clears and the form closes.
    reportText_.fill(0);
    SetPanelOpen(false);
    return r.ok ? r.folder : std::string();
}
