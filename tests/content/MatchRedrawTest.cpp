// The game as a player sees it, drawn the way a window draws it (only what changed each
// frame) through the real software renderer: the splash, the switch to the match, a
// busy match played by the autoplayer, and its end-of-match popups opened and closed.
// At every checkpoint the frame holds the very pixels of a whole redraw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameEntry.h"
#include "engine/core/Application.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/UIRenderer.h"
#include "platform/DeepLinkService.h"
#include "platform/LocalPlayerModelService.h"
#include "support/FakeDeepLinkService.h"
#include "support/FakePlayerModelService.h"
#include "support/FakeRemoteConfigService.h"
#include "support/WholeFrameCheck.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60;

class MatchRedraw : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-redraw-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        Application::SetPersistentDataPath(folder);
        Debug::SetQuiet(true);
        RemoteConfigService::Install(std::make_unique<FakeRemoteConfigService>());
        PlayerModelService::Install(std::make_unique<FakePlayerModelService>());
        DeepLinkService::Install(std::make_unique<FakeDeepLinkService>());
        CommandLine::Clear();
        CommandLine::Set("autoplay");
        Random::InitState(7);

        // A small window keeps the software renderer quick; the game fits any size.
        renderer = CurrentRendererDrawingEveryFrame(270, 480);
        ASSERT_TRUE(renderer);
        // As the app does: the screen and the sprites' density follow the window, then
        // the UI draws, then this test looks.
        syncHook = Engine::AddHook(Engine::Phase::Render, [this] {
            Screen::SetSize(renderer->pixelWidth(), renderer->pixelHeight());
            Sprites::SetPixelScale(CanvasUnits::scaleFactor());
            Sprites::RefreshStale();
        });
        Screen::SetSize(270, 480);
        UIRenderer::Install();
        compareHook = Engine::AddHook(Engine::Phase::Render, [this] {
            stats = UIRenderer::lastFrameStats();
            if (checkNow) Compare();
        });
        BootGame();
    }
    void TearDown() override {
        Engine::RemoveHook(compareHook);
        Engine::RemoveHook(syncHook);
        FileWriteQueue::Shared().Flush();
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        CommandLine::Clear();
        RemoteConfigService::Reset();
        PlayerModelService::Reset();
        DeepLinkService::Reset();
        UIRenderer::clearColor = Color::black();
        Sprites::Clear();
        Renderer::SetCurrent(nullptr);
        renderer.reset();
        Screen::SetSize(1080, 1920);
        Debug::SetQuiet(false);
        std::filesystem::remove_all(folder);
    }

    void Compare() {
        EXPECT_TRUE(SameAsWholeFrame(*renderer)) << "frame " << frame;
        ++checks;
        if (PopupManager::IsAlive() && !PopupManager::instance->activePUs.empty())
            ++checksWithPopup;
        else
            ++checksWithoutPopup;
    }

    std::string folder;
    std::unique_ptr<SdlRenderer> renderer;
    int syncHook = 0, compareHook = 0;
    bool checkNow = false;
    int frame = 0, checks = 0, checksWithPopup = 0, checksWithoutPopup = 0;
    int partialFrames = 0, idleFrames = 0;
    UIRenderer::Stats stats;
};

}  // namespace

TEST_F(MatchRedraw, PartialFramesOfAWholeGameGiveTheWholeFramesPixels) {
    // Splash, switch, and a played match with its end-of-match popups (the autoplayer
    // clears level 1 in about half a minute, through the tutorial's steps).
    for (frame = 0; frame < 60 * 37; ++frame) {
        checkNow = frame % 4 == 0;
        Engine::Frame(kDt);
        if (HasFailure()) return;
        if (stats.regions == 0) ++idleFrames;
        if (stats.regions > 0 && !stats.whole) ++partialFrames;
    }
    EXPECT_GT(checks, 500);
    EXPECT_GT(checksWithPopup, 40) << "the match-end popups were seen";
    EXPECT_GT(checksWithoutPopup, 300);
    EXPECT_GT(partialFrames, 1500) << "most frames redraw only parts";
}
