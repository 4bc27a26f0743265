/*
 * Turns a haptic kind into a call on Android's vibrator service. SetBridge must come before Init,
 * which looks up the activity, the vibrator and, on newer systems, the effect class; Vibrate then
 * works from those stored references. While there is no vibrator, requests are dropped silently.
 * After Reset both SetBridge and Init have to run again.
 */
#include "services/VibrationAndroid.h"

#include <cctype>
#include <utility>

#include "engine/core/Debug.h"

using namespace engine;

void VibrationAndroid::SetBridge(std::shared_ptr<JavaBridge> bridge) {
    bridge_ = std::move(bridge);
}

void VibrationAndroid::Init() {
    if (isInit_) return;
    // Returning with isInit_ still false lets Init succeed later, once a bridge has been set.
    if (!bridge_) {
        Debug::LogWarning("VibrationAndroid: no bridge to the phone; haptics stay off");
        return;
    }
    playerClass_ = bridge_->FindClass(PLAYER_CLASS);
    if (playerClass_) currentActivity_ = playerClass_->GetStaticObject("currentActivity");
    if (currentActivity_) {
        vibrator_ = currentActivity_->CallObject("getSystemService", {std::string("vibrator")});
        context_ = currentActivity_->CallObject("getApplicationContext", {});
    }
    // VibrationEffect exists from API level 26 on.
    if (SDKVersion() > 25) vibrationEffect_ = bridge_->FindClass(VIBRATION_EFFECT_CLASS);
    isInit_ = true;
}

// Reads up to three characters after the first dash: "API-33 (x)" yields "33 " and so 33, while
// "API-33/x" yields "33/" and so 0. The three-character limit also rules out overflow.
int VibrationAndroid::ParseSdkVersion(const std::string& os) {
    auto dash = os.find('-');
    if (dash == std::string::npos) return 0;
    std::string digits = os.substr(dash + 1, 3);
    size_t i = 0;
    while (i < digits.size() && digits[i] == ' ') ++i;
    int value = 0;
    bool any = false;
    for (; i < digits.size() && std::isdigit(static_cast<unsigned char>(digits[i])); ++i) {
        value = value * 10 + (digits[i] - '0');
        any = true;
    }
    while (i < digits.size() && digits[i] == ' ') ++i;
    // Anything but spaces around the number means it is not a level we can trust.
    if (!any || i != digits.size()) return 0;
    return value;
}

int VibrationAndroid::SDKVersion() {
    // The first answer is kept until Reset, even the 0 that comes from having no bridge.
    if (sdkVersion_ == -1) sdkVersion_ = ParseSdkVersion(bridge_ ? bridge_->OperatingSystem() : "");
    return sdkVersion_;
}

// The two lists pair up by index and alternate off and on, starting with a zero wait. Success is
// 20 ms at 40, a 20 ms gap, then 40 ms at 255.
VibrationAndroid::Waveform VibrationAndroid::WaveformOf(HapticTypes kind) {
    constexpr int64_t S = shortDuration, M = mediumDuration, L = longDuration;
    constexpr int W = weakAmplitude, A = mediumAmplitude, X = strongAmplitude;
    switch (kind) {
        case HapticTypes::None:
            return {};
        case HapticTypes::Success:
            // A soft tick, then a firm beat of medium length: reads as "done", not as alarm.
            return {{0, S, S, M}, {0, W, 0, X}};
        case HapticTypes::Warning:
            return {{0, L, S, M}, {0, X, 0, A}};
        case HapticTypes::Failure:
            return {{0, M, S, M, S, L, S, S}, {0, A, 0, A, 0, X, 0, W}};
        case HapticTypes::Selection:
        case HapticTypes::LightImpact:
            return {{0, S}, {0, W}};
        case HapticTypes::MediumImpact:
            return {{0, M}, {0, A}};
        case HapticTypes::HeavyImpact:
            return {{0, L}, {0, X}};
        case HapticTypes::RigidImpact:
            return {{0, S}, {0, X}};
        case HapticTypes::SoftImpact:
            return {{0, L}, {0, W}};
    }
    return {};
}

void VibrationAndroid::Vibrate(HapticTypes kind, int repeat) {
    if (kind == HapticTypes::None || !vibrator_) return;
    Waveform w = WaveformOf(kind);
    // repeat is the index in timings to loop from; -1 plays the pattern once. A missing effect
    // class also leads to the older call below.
    if (SDKVersion() > 25 && vibrationEffect_) {
        vibrationWave_ =
            vibrationEffect_->CallStaticObject("createWaveform", {w.timings, w.amplitudes, repeat});
        vibrator_->Call("vibrate", {vibrationWave_});
    } else {
        // Older systems know no intensities: the pattern alone.
        vibrator_->Call("vibrate", {w.timings, repeat});
    }
}

void VibrationAndroid::Reset() {
    isInit_ = false;
    sdkVersion_ = -1;
    bridge_.reset();
    playerClass_.reset();
    currentActivity_.reset();
    vibrator_.reset();
    context_.reset();
    vibrationEffect_.reset();
    vibrationWave_.reset();
}
