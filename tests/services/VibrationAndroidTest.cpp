/*
 * Checks the vibration code against a bridge that records Java calls, so no phone is needed. Two
 * plain tests cover the pure parts, reading the API level and looking up waveforms. The fixture
 * tests go through the order the code needs: set a bridge, call Init, then Vibrate, and compare
 * the recorded targets, methods and arguments. Bridge and init state are static, so the fixture
 * resets them after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/VibrationAndroid.h"
#include "support/RecordingJavaBridge.h"

namespace {
using Timings = std::vector<int64_t>;
using Amps = std::vector<int>;

class VibrationAndroidTest : public ::testing::Test {
  protected:
    void TearDown() override { VibrationAndroid::Reset(); }
    // Returns a phone that is ready to vibrate. Init runs before ClearCalls, so a test sees only
    // the calls its own Vibrate makes.
    std::shared_ptr<RecordingJavaBridge> Phone(const std::string& os) {
        auto bridge = std::make_shared<RecordingJavaBridge>(os);
        VibrationAndroid::SetBridge(bridge);
        VibrationAndroid::Init();
        bridge->ClearCalls();
        return bridge;
    }
};

// The level is the number after the dash. Text with no dash, or no digits after it, yields 0
// rather than an error, and such a device is then treated as an old system.
TEST(VibrationAndroidParse, ApiLevelFromOperatingSystemText) {
    struct Case {
        const char* os;
        int level;
    } cases[] = {
        {"Android OS 10 / API-29 (QKQ1.190910.002/V11.0.5.0)", 29},
        {"Android OS 7.1.2 / API-25 (N2G47H/4)", 25},
        {"Android OS 14 / API-34 (UP1A)", 34},
        {"Android OS 5 / API- 21 (LRX21)", 21},  // a space before the number
        {"Android OS 9 / API-28", 28},           // nothing after the number
        {"x-100", 100},
        {"no dash at all", 0},
        {"Android OS / API-", 0},
        {"Android OS / API-abc", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(VibrationAndroid::ParseSdkVersion(c.os), c.level) << c.os;
}

// Timings are milliseconds and pair up with amplitudes from 0 to 255; even positions are pauses
// with amplitude 0. Warning, for example, is 80 ms at 255, a 20 ms pause, then 40 ms at 120, 140
// ms in total. Both lists must keep the same length.
TEST(VibrationAndroidWaveforms, EveryKindHasItsTableWaveform) {
    struct Case {
        HapticTypes kind;
        Timings timings;
        Amps amps;
    } cases[] = {
        {HapticTypes::Success, {0, 20, 20, 40}, {0, 40, 0, 255}},
        {HapticTypes::Warning, {0, 80, 20, 40}, {0, 255, 0, 120}},
        {HapticTypes::Failure, {0, 40, 20, 40, 20, 80, 20, 20}, {0, 120, 0, 120, 0, 255, 0, 40}},
        {HapticTypes::Selection, {0, 20}, {0, 40}},
        {HapticTypes::LightImpact, {0, 20}, {0, 40}},
        {HapticTypes::MediumImpact, {0, 40}, {0, 120}},
        {HapticTypes::HeavyImpact, {0, 80}, {0, 255}},
        {HapticTypes::RigidImpact, {0, 20}, {0, 255}},
        {HapticTypes::SoftImpact, {0, 80}, {0, 40}},
    };
    for (const auto& c : cases) {
        auto w = VibrationAndroid::WaveformOf(c.kind);
        EXPECT_EQ(w.timings, c.timings) << static_cast<int>(c.kind);
        EXPECT_EQ(w.amplitudes, c.amps) << static_cast<int>(c.kind);
    }
    EXPECT_TRUE(VibrationAndroid::WaveformOf(HapticTypes::None).timings.empty());
}

TEST_F(VibrationAndroidTest, InitReachesActivityVibratorAndEffectClass) {
    // Built by hand because Phone() would clear the very calls this test inspects.
    auto bridge = std::make_shared<RecordingJavaBridge>("Android OS 10 / API-29");
    VibrationAndroid::SetBridge(bridge);
    VibrationAndroid::Init();
    VibrationAndroid::Init();  // once only
    ASSERT_TRUE(VibrationAndroid::isInit());
    std::vector<std::string> seen;
    for (const auto& c : bridge->calls()) seen.push_back(c.target + "." + c.method);
    // The second Init adds nothing to this list.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "bridge.FindClass", "org.flitterdell.app.GameActivity.currentActivity",
                        "currentActivity.getSystemService", "currentActivity.getApplicationContext",
                        "bridge.FindClass"}));
    EXPECT_EQ(std::get<std::string>(bridge->calls()[2].args[0]), "vibrator");
    EXPECT_EQ(std::get<std::string>(bridge->calls()[4].args[0]), "android.os.VibrationEffect");
}

TEST_F(VibrationAndroidTest, ModernSystemBuildsWaveformEffectWithAmplitudes) {
    auto bridge = Phone("Android OS 10 / API-29 (QKQ1)");
    VibrationAndroid::Vibrate(HapticTypes::Warning, -1);

    auto made = bridge->CallsTo("createWaveform");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].target, "android.os.VibrationEffect");
    EXPECT_EQ(std::get<Timings>(made[0].args[0]), (Timings{0, 80, 20, 40}));
    EXPECT_EQ(std::get<Amps>(made[0].args[1]), (Amps{0, 255, 0, 120}));
    // -1 tells Android not to repeat the waveform.
    EXPECT_EQ(std::get<int>(made[0].args[2]), -1);

    auto vib = bridge->CallsTo("vibrate");
    ASSERT_EQ(vib.size(), 1u);
    EXPECT_EQ(vib[0].target, "vibrator");
    // The one-argument form takes the effect object; the timings already live inside it.
    ASSERT_EQ(vib[0].args.size(), 1u);
    EXPECT_EQ(RecordedLabel(std::get<JavaObjectRef>(vib[0].args[0])), "waveform#1");
    EXPECT_EQ(VibrationAndroid::vibrationWave(), std::get<JavaObjectRef>(vib[0].args[0]));
}

TEST_F(VibrationAndroidTest, OldSystemVibratesWithTimingsOnly) {
    // API 25 predates VibrationEffect, which arrived with API 26. An unreadable system text takes
    // the same path.
    for (const char* os : {"Android OS 7.1 / API-25 (N)", "unknown device"}) {
        auto bridge = Phone(os);
        VibrationAndroid::Vibrate(HapticTypes::LightImpact, -1);
        EXPECT_TRUE(bridge->CallsTo("createWaveform").empty()) << os;
        auto vib = bridge->CallsTo("vibrate");
        ASSERT_EQ(vib.size(), 1u) << os;
        // The older call takes the timings and the repeat index, so amplitudes are lost.
        ASSERT_EQ(vib[0].args.size(), 2u);
        EXPECT_EQ(std::get<Timings>(vib[0].args[0]), (Timings{0, 20}));
        EXPECT_EQ(std::get<int>(vib[0].args[1]), -1);
        // Clears the static state so that the next text gets its own Init.
        VibrationAndroid::Reset();
    }
}

TEST_F(VibrationAndroidTest, NoneAndMissingPhoneDoNothing) {
    auto bridge = Phone("Android OS 10 / API-29");
    VibrationAndroid::Vibrate(HapticTypes::None, -1);
    EXPECT_TRUE(bridge->calls().empty());

    VibrationAndroid::Reset();
    VibrationAndroid::Init();  // no bridge: stays off, does not crash
    EXPECT_FALSE(VibrationAndroid::isInit());
    // Nothing to compare: returning without a bridge is the check.
    VibrationAndroid::Vibrate(HapticTypes::HeavyImpact, -1);
}
}  // namespace
