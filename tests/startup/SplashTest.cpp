#include <gtest/gtest.h>

#include <filesystem>

#include "content/SplashSceneBuilder.h"
#include "content/StartupScenes.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "platform/AnalyticsDatabase.h"
#include "platform/LocalAnalyticsStack.h"
#include "progress/DifficultyManager.h"
#include "progress/UserDataManager.h"
#include "services/AdjustAnalytics.h"
#include "services/AnalyticManager.h"
#include "startup/BuildScenes.h"
#include "startup/ShowSplash.h"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;

class Splash : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test name is part of the folder name as well as the process id, so each test starts
        // from a profile of its own.
        dir = std::filesystem::temp_directory_path() /
              ("fd_splash_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        Application::SetPersistentDataPath(dir.string());
        Debug::SetQuiet(true);
        SceneManager::ClearRegistry();
        // Registered up front because the splash switches to this scene by itself once its wait is
        // over.
        SceneManager::RegisterScene(BuildScenes::kGame, "Game",
                                    [this](Scene&) { ++gameScenesBuilt; });
    }
    void TearDown() override {
        Engine::Shutdown();
        // The registered builder captures the fixture, so it is dropped before the fixture goes
        // away.
        SceneManager::ClearRegistry();
        // A started splash leaves the filter at Error, which would carry over into later tests.
        Debug::filterLogType = LogType::Log;
        Debug::SetQuiet(false);
        std::filesystem::remove_all(dir);
    }
    // The splash with a stand-in preloading scene whose level data the test controls.
    void StartWithLevelData(bool ready) {
        SceneManager::RegisterScene(BuildScenes::kLogo, BuildScenes::kLogoName, BuildSplashScene);
        SceneManager::RegisterScene(
            BuildScenes::kPreLoading, BuildScenes::kPreLoadingName, [ready](Scene&) {
                GameObject* root = GameObject::Create("Managers");
                // Lets the manager outlive the preloading scene when the game scene replaces it;
                // Difficulty is kept along with its parent.
                Object::DontDestroyOnLoad(root);
                auto* d = GameObject::Create("Difficulty", root->transform())
                              ->AddComponent<DifficultyManager>();
                d->isLoadLevelDataComplete = ready;
            });
        SceneManager::LoadScene(BuildScenes::kLogo);
    }
    // Runs frames until the match scene is built or the game time passes `limit`.
    double RunUntilGame(double limit) {
        while (gameScenesBuilt == 0 && Time::time < limit) Engine::Frame(kDt);
        // On a timeout this is simply the first frame time at or past the limit, so callers check
        // gameScenesBuilt as well.
        return Time::time;
    }
    // Searches only the root objects of the logo scene, and gives null once the match has replaced
    // that scene.
    ShowSplash* FindSplash() const {
        Scene* logo = SceneManager::GetSceneByBuildIndex(BuildScenes::kLogo);
        if (!logo) return nullptr;
        for (auto& root : logo->rootObjects())
            if (auto* s = root->GetComponent<ShowSplash>()) return s;
        return nullptr;
    }

    std::filesystem::path dir;
    int gameScenesBuilt = 0;
};
}  // namespace

TEST_F(Splash, LastsWaitingTimeWithTheBarFillingThenOpensTheMatch) {
    StartWithLevelData(true);
    Engine::Frame(kDt);  // the splash scene is built
    ShowSplash* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    Engine::Frame(kDt);  // and starts
    EXPECT_EQ(Debug::filterLogType, LogType::Error);
    Image* bar = splash->imgProgress.get();
    ASSERT_NE(bar, nullptr);

    while (Time::time < 1.5) Engine::Frame(kDt);
    // The quartic ease-in: slow start, about (1.5 / 3)^4 of the bar at half time.
    EXPECT_NEAR(bar->fillAmount(), 0.0625f, 0.01f);
    EXPECT_TRUE(SceneManager::GetSceneByBuildIndex(BuildScenes::kPreLoading))
        << "the preloading scene comes up beside the splash";
    EXPECT_EQ(gameScenesBuilt, 0);

    double switched = RunUntilGame(10);
    ASSERT_EQ(gameScenesBuilt, 1);
    // At least waitingTime of game time, and no longer than the few frames the scene
    // switch itself takes.
    EXPECT_GE(switched, 3.0);
    // Six frames allow 0.1 s of slack on top of the three seconds.
    EXPECT_LT(switched, 3.0 + 6 * kDt);
    // The match replaced the splash and the preloading scene; the managers stayed.
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(BuildScenes::kLogo), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByBuildIndex(BuildScenes::kPreLoading), nullptr);
    EXPECT_TRUE(DifficultyManager::IsAlive());
}

TEST_F(Splash, WaitsOnItsFullBarUntilTheLevelTablesAreReady) {
    StartWithLevelData(false);
    // Eight seconds is far past the three-second wait, so only the missing level data can still
    // hold the splash.
    RunUntilGame(8);
    EXPECT_EQ(gameScenesBuilt, 0);
    ShowSplash* splash = FindSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->phase(), "level data");
    EXPECT_FLOAT_EQ(splash->imgProgress->fillAmount(), 1.0f);

    DifficultyManager::instance->isLoadLevelDataComplete = true;
    // RunUntilGame takes a point in game time, not a duration, so the extra second is counted from
    // here.
    double at = Time::time;
    RunUntilGame(at + 1);
    EXPECT_EQ(gameScenesBuilt, 1);
    // Less than 0.05 s after the flag is set: the wait and the bar are not run a second time.
    EXPECT_LT(Time::time - at, 3 * kDt);
}

TEST_F(Splash, ANewDataFolderStartsTheManagersAndTheServicesThatOutliveTheSplash) {
    RegisterStartupScenes();
    SceneManager::LoadScene(BuildScenes::kLogo);
    // The limit is generous because here the level tables have to become ready by themselves, with
    // no flag set by the test.
    RunUntilGame(20);
    ASSERT_EQ(gameScenesBuilt, 1) << "the level tables became ready";
    EXPECT_TRUE(UserDataManager::IsAlive());
    EXPECT_TRUE(AnalyticManager::IsAlive());
    ASSERT_TRUE(AdjustAnalytics::IsAlive());
    EXPECT_TRUE(AdjustAnalytics::instance->started());
    EXPECT_TRUE(std::filesystem::exists(dir / "userData.dat"));
    // Flushed before the file and the failure flag are looked at, so that neither check runs ahead
    // of pending writes.
    LocalAnalyticsStack::database()->Flush();
    EXPECT_TRUE(std::filesystem::exists(dir / AnalyticsDatabase::kFileName));
    EXPECT_FALSE(LocalAnalyticsStack::database()->failed());
}
