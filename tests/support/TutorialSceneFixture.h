#pragma once
// The real match scene at a chosen level and stored tutorial step, played through the
// pointer path in a 1080 x 1920 window (one canvas unit a pixel).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/MatchScene.h"
#include "core/GoalManager.h"
#include "core/RotateBtn.h"
#include "engine/core/Time.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/ui/Button.h"
#include "platform/DeepLinkService.h"
#include "platform/LocalPlayerModelService.h"
#include "progress/ScoreManager.h"
#include "support/CoreTestSupport.h"
#include "support/FakeDeepLinkService.h"
#include "support/FakePlayerModelService.h"
#include "support/FakeRemoteConfigService.h"
#include "support/SeededProfile.h"
#include "tutorial/TutorialInGame.h"

class TutorialSceneTest : public ::testing::Test {
  public:
    static constexpr double kDt = 1.0 / 60;

  protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Debug::SetQuiet(true);
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Input::Reset();
        engine::Random::InitState(5);
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-tut-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        engine::Application::SetPersistentDataPath(folder);
        RemoteConfigService::Install(std::make_unique<FakeRemoteConfigService>());
        PlayerModelService::Install(std::make_unique<FakePlayerModelService>());
        DeepLinkService::Install(std::make_unique<FakeDeepLinkService>());
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        engine::FileWriteQueue::Shared().Flush();
        engine::Engine::Shutdown();
        engine::SceneManager::ClearRegistry();
        RemoteConfigService::Reset();
        PlayerModelService::Reset();
        DeepLinkService::Reset();
        engine::Input::Reset();
        engine::Debug::SetQuiet(false);
        std::filesystem::remove_all(folder);
    }
    // The match scene opens on the 0-based `levelIndex` for a player whose profile
    // stores `tutorialStep`.
    void Open(int levelIndex, int tutorialStep) {
        ASSERT_TRUE(testsupport::SeedProfile(folder, tutorialStep, levelIndex));
        Reopen();
    }
    // The app starts again on the same data folder.
    void Reopen() {
        MatchScene::Register();
        engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
        for (int i = 0; i < 2000 && !Ready(); ++i) engine::Engine::Frame(kDt);
        ASSERT_TRUE(Ready());
        engine::Engine::Frame(kDt);
        tut = TutorialInGame::instance;
        board = HolderBar::instance;
        tray = CreateGroupZone::instance;
    }
    static bool Ready() {
        return DifficultyManager::IsAlive() &&
               DifficultyManager::instance->IsLoadLevelDataComplete() && InGameState::IsAlive() &&
               HolderBar::IsAlive() && CreateGroupZone::IsAlive() && TutorialInGame::IsAlive();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(kDt);
    }
    static void Run(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    template <class F>
    static bool RunUntil(F done, double seconds = 30) {
        for (int i = 0; i < seconds / kDt; ++i) {
            if (done()) return true;
            engine::Engine::Frame(kDt);
        }
        return done();
    }
    // Until the step asks for its move: the hand shows and the screen has been let go.
    bool UntilAsked(int step) {
        return RunUntil(
            [&] { return tut->curStep == step && tut->IsHandShown() && !tut->IsLocked(); });
    }
    static engine::Vector2 Window(engine::Vector3 world) {
        return {world.x, float(engine::Screen::height) - world.y};
    }
    GroupTiles* Slot(int i) const { return tray->GroupTilesInfo()[i]; }

    // The pointer path: press on the slot's piece, move so that its cell (0, 0) lies over
    // board cell (row, col), release. False when the press did not lift the piece.
    bool Drag(int slot, int row, int col) {
        GroupTiles* piece = Slot(slot);
        engine::Vector2 at = Window(piece->GetStartPos(false));
        engine::Input::PointerDown(0, at);
        Frames(1);
        const bool lifted = piece->IsDragged();
        at += coretest::SceneAimStep(piece, row, col);
        engine::Input::PointerMove(0, at);
        Frames(30);
        engine::Input::PointerUp(0, at);
        Frames(1);
        return lifted;
    }
    void Tap(engine::Vector3 world) {
        const engine::Vector2 at = Window(world);
        engine::Input::PointerDown(0, at);
        Frames(1);
        engine::Input::PointerUp(0, at);
        Frames(1);
    }
    // Taps the continue button once it takes taps.
    bool Continue() {
        if (!RunUntil([&] { return tut->IsButtonInteractable(); }, 10)) return false;
        Tap({540, 960, 0});
        return true;
    }
    int StoredStep() const { return UserDataManager::instance->DataModel()->tutorialStep; }
    int Cell(int r, int c) const { return board->HoldersDataInt()(r, c); }
    int Score() const { return ScoreManager::instance->Score(); }

    std::string folder;
    TutorialInGame* tut = nullptr;
    HolderBar* board = nullptr;
    CreateGroupZone* tray = nullptr;
};
