#pragma once
// The real match scene, popup layer included, in an empty data folder with a fixed clock,
// for the moments a match ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/MatchScene.h"
#include "core/GoalManager.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "core/ThemeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/DeepLinkService.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalPlayerModelService.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManagers.h"
#include "progress/RankingConfigs.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"
#include "support/FakeDeepLinkService.h"
#include "support/FakePlayerModelService.h"
#include "support/FakeRemoteConfigService.h"
#include "support/SeededProfile.h"
#include "ui/OutOfSpacePU.h"
#include "ui/PopupManager.h"

class MatchEndTest : public ::testing::Test {
  public:
    static constexpr double kDt = 1.0 / 60;

  protected:
    // The scene brings its ads up: by default a network that never fills, so no video is
    // ever ready unless a test says otherwise.
    virtual void InstallAdNetwork() {
        LocalAdNetworkSettings noFill;
        noFill.fill = 0;
        AdNetworkService::Install(std::make_unique<LocalAdNetwork>(noFill));
    }
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fd-ui-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        testsupport::SeedPastTutorial(folder);
        engine::Application::SetPersistentDataPath(folder);
        engine::WallClock::Set([this] { return now; });
        engine::Debug::SetSink(
            [this](engine::LogType, const std::string& line) { logs.push_back(line); });
        auto remote = std::make_unique<FakeRemoteConfigService>();
        remote->nextValues = remoteValues;
        RemoteConfigService::Install(std::move(remote));
        PlayerModelService::Install(std::make_unique<FakePlayerModelService>());
        DeepLinkService::Install(std::make_unique<FakeDeepLinkService>());
        InstallAdNetwork();

        MatchScene::Register();
        engine::SceneManager::LoadScene(MatchScene::kBuildIndex);
        // The match comes to life once the level tables have loaded in the background.
        for (int i = 0; i < 900 && !Ready(); ++i) engine::Engine::Frame(kDt);
        ASSERT_TRUE(Ready());
        engine::Engine::Frame(kDt);  // every Start
        goal = GoalManager::instance;
        score = ScoreManager::instance;
        popups = PopupManager::instance;
        ASSERT_NE(popups, nullptr);
    }
    static bool Ready() {
        return DifficultyManager::IsAlive() &&
               DifficultyManager::instance->IsLoadLevelDataComplete() && InGameState::IsAlive() &&
               GoalManager::IsAlive() && ScoreManager::IsAlive() && HolderBar::IsAlive();
    }
    void TearDown() override {
        engine::Time::timeScale = 1;
        engine::FileWriteQueue::Shared().Flush();
        engine::Engine::Shutdown();
        engine::SceneManager::ClearRegistry();
        RemoteConfigService::Reset();
        PlayerModelService::Reset();
        DeepLinkService::Reset();
        AdNetworkService::Reset();
        engine::WallClock::Reset();
        engine::Debug::SetSink(nullptr);
        std::filesystem::remove_all(folder);
    }

    static void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kDt) engine::Engine::Frame(kDt);
    }
    static InGameState& Game() { return *InGameState::instance; }
    static UserDataModel& Profile() { return *UserDataManager::instance->DataModel(); }
    static int LevelIndex() { return DifficultyManager::instance->CurIndexLevel(); }

    // The match ends the way the controller ends it, and its banner opens.
    void EndMatch(int state) {
        if (state == 1)
            goal->GoalScore(goal->Goal());  // completes the level and sets the end state
        else
            Game().SetIsGameOver(MatchEnd::OutOfSpace);
        OutOfSpacePU::ShowForEndState(Game().IsGameOver());
    }
    template <class T>
    T* Open(PUType type) const {
        return popups->GetActive<T>(type);
    }
    std::vector<PUType> OpenKinds() const {
        std::vector<PUType> out;
        for (auto* pu : popups->activePUs) out.push_back(pu->id);
        return out;
    }
    // Presses a popup's button the way a tap does: only when it would react.
    static bool Press(PopupBase* pu, const std::string& name) {
        std::vector<engine::Button*> buttons;
        pu->gameObject()->GetComponentsInChildren<engine::Button>(buttons);
        for (engine::Button* b : buttons)
            if (b->gameObject()->name == name) {
                if (!b->IsInteractable()) return false;
                b->onClick.Invoke();
                return true;
            }
        ADD_FAILURE() << "no button " << name;
        return false;
    }
    bool Logged(const std::string& text) const {
        for (auto& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // What the remote settings fetched at start hold; a test sets it before SetUp.
    nlohmann::json remoteValues = nlohmann::json::object();
    std::string folder;
    int64_t now = 1800000000;
    std::vector<std::string> logs;
    GoalManager* goal = nullptr;
    ScoreManager* score = nullptr;
    PopupManager* popups = nullptr;
};
