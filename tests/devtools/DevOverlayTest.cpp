#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/SdlEventPump.h"
#include "devtools/DevOverlay.h"
#include "engine/core/Engine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

// A real overlay on an offscreen window: SDL events go through the pump's filter as in the
// game, the game's side is read from Input.
class Overlay : public testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        RendererOptions o;
        o.headless = true;
        renderer = SdlRenderer::Create(o, &error);
        ASSERT_TRUE(renderer) << error;
        Renderer::SetCurrent(renderer.get());
        UIRenderer::drawEveryFrame = false;
        Input::Reset();
        dataDir = fs::temp_directory_path() / ("fd-overlay-" + std::to_string(getpid()));
        fs::remove_all(dataDir);
        overlay = std::make_unique<DevOverlay>(*renderer, dataDir.string(), DevOverlay::Hooks{});
        pump = std::make_unique<SdlEventPump>(*renderer, true);
        pump->filter = [this](const SDL_Event& e) { return overlay->TakeEvent(e); };
    }
    void TearDown() override {
        pump.reset();
        overlay.reset();
        Engine::Shutdown();
        Input::Reset();
        UIRenderer::drawEveryFrame = true;
        Renderer::SetCurrent(nullptr);
        renderer.reset();
        fs::remove_all(dataDir);
    }
    void Key(SDL_Scancode s, Uint32 type = SDL_KEYDOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = s;
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            pump->Pump();
            Engine::Frame(1.0 / 60);
        }
    }
    // Presses and releases at (x, y) after hovering there; whether the game saw the press.
    bool GameSeesPressAt(int x, int y) {
        Mouse(SDL_MOUSEMOTION, x, y);
        Frames(2);
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        pump->Pump();
        const bool seen = Input::IsPointerDown(Input::kMousePointerId);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        Frames(1);
        return seen;
    }

    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<DevOverlay> overlay;
    std::unique_ptr<SdlEventPump> pump;
    fs::path dataDir;
};

TEST_F(Overlay, F1TogglesThePanelAndNeverReachesTheGame) {
    EXPECT_FALSE(overlay->panelOpen());  // absent until asked for
    Key(SDL_SCANCODE_F1);
    Key(SDL_SCANCODE_F1, SDL_KEYUP);
    Frames(1);
    EXPECT_TRUE(overlay->panelOpen());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F1));
    Key(SDL_SCANCODE_F1);
    Frames(1);
    EXPECT_FALSE(overlay->panelOpen());
    // Other keys still reach the game.
    Key(SDL_SCANCODE_ESCAPE);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(Overlay, PressesOnThePanelStayThereAndTheRestReachTheGame) {
    EXPECT_TRUE(GameSeesPressAt(100, 60));  // closed: everything is the game's
    overlay->OpenTab(DevTab::Frames);
    Frames(2);
    EXPECT_FALSE(GameSeesPressAt(100, 60));  // on the panel
    EXPECT_TRUE(GameSeesPressAt(270, 850));  // below it, on the game
    // A drag the game started keeps going to the game even across the panel.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 850);
    pump->Pump();
    Mouse(SDL_MOUSEMOTION, 100, 60);
    Mouse(SDL_MOUSEBUTTONUP, 100, 60);
    pump->Pump();
    EXPECT_FALSE(Input::IsPointerDown(Input::kMousePointerId));  // the release arrived
}

TEST_F(Overlay, DrawsOverTheGamesFrameOnlyWhereItsWindowsAre) {
    overlay->OpenTab(DevTab::Settings);
    Frames(2);
    const Color game{0.1f, 0.8f, 0.2f, 1};
    renderer->Clear(game);
    overlay->DrawAgain();
    Color top, bottom;
    ASSERT_TRUE(renderer->ReadPixel(270, 200, top));
    ASSERT_TRUE(renderer->ReadPixel(270, 900, bottom));
    EXPECT_GT(std::abs(top.g - game.g), 0.2f);  // the panel covers the top
    EXPECT_NEAR(bottom.g, game.g, 0.02f);       // the game shows below it
}

TEST_F(Overlay, TheFpsReadoutIsOffUntilSwitchedOn) {
    EXPECT_FALSE(overlay->fpsReadout());
    overlay->SetFpsReadout(true);
    for (int i = 0; i < 5; ++i) {
        overlay->FrameBegins();
        Frames(1);
        overlay->FramePresented();
    }
    EXPECT_EQ(overlay->frameTimes().size(), 5);
    const Color game{0, 0, 0, 1};
    renderer->Clear(game);
    overlay->DrawAgain();  // the readout sits in the bottom-right corner, panel closed
    bool drawn = false;
    for (int x = 440; x < 536 && !drawn; x += 4) {
        Color c;
        renderer->ReadPixel(x, 945, c);
        drawn = c.r + c.g + c.b > 0.1f;
    }
    EXPECT_TRUE(drawn);
}

TEST_F(Overlay, SendingAReportWritesItClearsTheFormAndClosesIt) {
    overlay->OpenTab(DevTab::Report);
    Frames(1);
    const std::string folder = overlay->SendBugReport("the tray froze");
    ASSERT_FALSE(folder.empty()) << overlay->lastReportNote();
    EXPECT_TRUE(fs::exists(fs::path(folder) / "report.txt"));
    EXPECT_TRUE(fs::exists(fs::path(folder) / "state.json"));
    EXPECT_GT(fs::file_size(fs::path(folder) / "screenshot.png"), 0u);
    EXPECT_EQ(fs::path(folder).parent_path(), dataDir / "reports");
    EXPECT_FALSE(overlay->panelOpen());
}

}  // namespace
