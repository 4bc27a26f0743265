/*
 * Runs the graphic setting through repeated app starts against one temporary profile folder, so
 * that a value stored by one start is read back by the next. A simulated start creates the profile
 * manager before the setting, runs a single frame, reads the stored density and shuts the engine
 * down. Frame rate and quality level are static, so they can still be checked after the shutdown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "progress/UserDataManager.h"
#include "startup/GraphicSetting.h"

using namespace engine;

namespace {
class GraphicSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("fd_graphics_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        Application::SetPersistentDataPath(dir.string());
        // Differs from the expected 60, so the later check proves that the start changed it.
        Application::targetFrameRate = 30;
    }
    void TearDown() override {
        Engine::Shutdown();
        std::filesystem::remove_all(dir);
        Screen::dpi = 160;
    }
    // One start of the app: the profile loads from its file, then the setting runs.
    float StartWithScreenDpi(float dpi) {
        Screen::dpi = dpi;
        GameObject::Create("UserDataManager")->AddComponent<UserDataManager>();
        GameObject::Create("GraphicSetting")->AddComponent<GraphicSetting>();
        Engine::Frame(1.0 / 60);
        // Copied out before the shutdown ends the run that the manager belongs to.
        float stored = UserDataManager::instance->DataModel()->screenDPI;
        Engine::Shutdown();
        return stored;
    }
    std::filesystem::path dir;
};
}  // namespace

TEST_F(GraphicSettings, TheFirstStartStoresTheDensityAndLaterStartsUseIt) {
    EXPECT_EQ(StartWithScreenDpi(480), 480);
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_EQ(QualitySettings::qualityLevel, 1);
    // The next start's screen reports less; the stored value wins.
    EXPECT_EQ(StartWithScreenDpi(120), 480);
    EXPECT_EQ(QualitySettings::qualityLevel, 1);
}

TEST_F(GraphicSettings, ADeviceReportingNoDensityIsAskedAgainNextStart) {
    EXPECT_EQ(StartWithScreenDpi(0), 0);
    EXPECT_EQ(QualitySettings::qualityLevel, 0);
    EXPECT_EQ(StartWithScreenDpi(200), 200);
    EXPECT_EQ(QualitySettings::qualityLevel, 0);  // below 240
}

TEST_F(GraphicSettings, QualityChangesAt240Dpi) {
    EXPECT_EQ(GraphicSetting::QualityFor(239.9f), 0);
    EXPECT_EQ(GraphicSetting::QualityFor(240), 1);
}
