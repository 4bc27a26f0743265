/*
 * Runs the sound and vibration switches against a real profile on disk, with the engine started
 * and shut down inside each test. The fixture builds the profile component, then the sound manager
 * that reads it, and steps one frame so start work is done. Restart repeats this over the same
 * folder, which is how saved switches are told from ones held in memory. Vibration is observed
 * through a recording bridge in place of a phone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "progress/UserDataManager.h"
#include "services/SoundManager.h"
#include "services/VibrationAndroid.h"
#include "services/VibrationManager.h"
#include "support/RecordingJavaBridge.h"

using namespace engine;

namespace {
namespace fs = std::filesystem;

class SoundSwitches : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus test name keeps tests running side by side out of each other's profiles.
        dir_ = fs::temp_directory_path() /
               ("fd_sound_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Must come before Start, since the profile is loaded from this path.
        Application::SetPersistentDataPath(dir_.string());
        Start();
    }
    void TearDown() override {
        // The engine goes down first, while the folder still exists. The resets after it matter
        // because bridge, vibration state and platform are static and would leak into the next
        // test.
        Engine::Shutdown();
        VibrationAndroid::Reset();
        VibrationManager::Reset();
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        fs::remove_all(dir_);
    }
    // A fresh run: the profile loads from disk and the sound manager reads its switches.
    void Start() {
        GameObject::Create("UserData")->AddComponent<UserDataManager>();
        // Reassigned on every start; a pointer kept from before a Restart refers to the earlier
        // run's component.
        sound_ = GameObject::Create("Sound")->AddComponent<SoundManager>();
        sound_->audios = SoundManager::SynthesisedTable();
        Engine::Frame(0.016);
    }
    void Restart() {
        Engine::Shutdown();
        Start();
    }
    fs::path dir_;
    SoundManager* sound_ = nullptr;
};

TEST_F(SoundSwitches, SoundOffSilencesEveryKind) {
    sound_->PlaySoundByTypeName(SoundInfoType::TILE);
    EXPECT_EQ(sound_->PlayCount(SoundInfoType::TILE), 1);

    sound_->SfxSetting();
    ASSERT_FALSE(sound_->IsSfxOn());
    for (int k = 0; k < kSoundInfoTypeCount; ++k)
        sound_->PlaySoundByTypeName(static_cast<SoundInfoType>(k));
    // Counts are kept when the switch goes off, so the one TILE play made earlier still shows as 1
    // while the other kinds stay at 0.
    for (int k = 0; k < kSoundInfoTypeCount; ++k)
        EXPECT_EQ(sound_->PlayCount(static_cast<SoundInfoType>(k)), k == 5 ? 1 : 0)
            << SoundInfoTypeName(static_cast<SoundInfoType>(k));

    sound_->SfxSetting();
    sound_->PlaySoundByTypeName(SoundInfoType::BACK_SFX);
    EXPECT_EQ(sound_->PlayCount(SoundInfoType::BACK_SFX), 1);
}

TEST_F(SoundSwitches, KindWithoutClipIsSilent) {
    // Picks the entry by enum value, so it relies on the synthesised table being in enum order.
    // Later entries move down one place.
    sound_->audios.erase(sound_->audios.begin() + static_cast<int>(SoundInfoType::COMBO));
    sound_->PlaySoundByTypeName(SoundInfoType::COMBO);
    EXPECT_EQ(sound_->PlayCount(SoundInfoType::COMBO), 0);
}

TEST_F(SoundSwitches, SwitchesAreIndependentAndSurviveARestart) {
    sound_->VibrateSetting();
    EXPECT_FALSE(sound_->IsVibrateOn());
    EXPECT_TRUE(sound_->IsSfxOn());
    EXPECT_TRUE(UserDataManager::instance->DataModel()->isSfxOn);
    EXPECT_FALSE(UserDataManager::instance->DataModel()->isVibrateOn);

    Restart();
    EXPECT_TRUE(sound_->IsSfxOn());
    EXPECT_FALSE(sound_->IsVibrateOn());

    sound_->SfxSetting();
    Restart();
    EXPECT_FALSE(sound_->IsSfxOn());
    EXPECT_FALSE(sound_->IsVibrateOn());
}

TEST_F(SoundSwitches, VibrationFollowsItsSwitchOnAPhoneOnly) {
    auto phone = std::make_shared<RecordingJavaBridge>("Android OS 10 / API-29");
    VibrationAndroid::SetBridge(phone);
    Application::SetPlatform(RuntimePlatform::Android);
    Restart();  // the sound manager's start sets up the phone's vibrator
    // Drops the calls made during setup, leaving only those caused by Vibrate.
    phone->ClearCalls();

    sound_->VibrateSetting();  // off
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    EXPECT_TRUE(phone->CallsTo("vibrate").empty());

    sound_->VibrateSetting();  // on again: the light pulse is back
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    auto waves = phone->CallsTo("createWaveform");
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(std::get<std::vector<int64_t>>(waves[0].args[0]), (std::vector<int64_t>{0, 20}));
    EXPECT_EQ(std::get<std::vector<int>>(waves[0].args[1]), (std::vector<int>{0, 40}));
    EXPECT_EQ(phone->CallsTo("vibrate").size(), 1u);

    // Off the phone nothing reaches the bridge, whatever the switch says.
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    // The switch was left on, so the silence below comes from the platform alone.
    Restart();
    phone->ClearCalls();
    VibrationManager::Vibrate(HapticTypes::HeavyImpact);
    EXPECT_TRUE(phone->calls().empty());
    EXPECT_FALSE(VibrationManager::isMobilePlatform());
}
}  // namespace
