#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/HapticTypes.h"
#include "services/JavaBridge.h"

// Drives the Android vibrator through the Java bridge, one fixed waveform per haptic kind.
// Process-wide state, no instances.
class VibrationAndroid {
  public:
    static constexpr int64_t shortDuration = 20;
    static constexpr int64_t mediumDuration = 40;
    static constexpr int64_t longDuration = 80;
    static constexpr int weakAmplitude = 40;
    static constexpr int mediumAmplitude = 120;
    static constexpr int strongAmplitude = 255;
    // Our activity class on Android; its static field holds the running activity.
    static constexpr const char* PLAYER_CLASS = "org.flitterdell.app.GameActivity";
    static constexpr const char* VIBRATION_EFFECT_CLASS = "android.os.VibrationEffect";

    struct Waveform {
        std::vector<int64_t> timings;  // off, on, off, on ... milliseconds
        std::vector<int> amplitudes;   // same length, 0 = off, 1..255
    };

    // The platform hands in its bridge before the sound manager starts; none on the desktop.
    static void SetBridge(std::shared_ptr<JavaBridge> bridge);
    static void Init();
    static int SDKVersion();
    static void Vibrate(HapticTypes hapticTypes, int repeat);

    // The waveform of a kind; empty for None.
    static Waveform WaveformOf(HapticTypes hapticTypes);
    // The API level read from an operating-system description; 0 when none can be read.
    static int ParseSdkVersion(const std::string& operatingSystem);

    static bool isInit() { return isInit_; }
    static const JavaObjectRef& vibrationWave() { return vibrationWave_; }
    // Forget the bridge and everything read through it (tests, shutdown).
    static void Reset();

  private:
    static inline bool isInit_ = false;
    static inline int sdkVersion_ = -1;
    static inline std::shared_ptr<JavaBridge> bridge_;
    static inline std::shared_ptr<JavaClass> playerClass_;
    static inline JavaObjectRef currentActivity_;
    static inline JavaObjectRef vibrator_;
    static inline JavaObjectRef context_;
    static inline std::shared_ptr<JavaClass> vibrationEffect_;
    static inline JavaObjectRef vibrationWave_;
};
