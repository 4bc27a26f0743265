#pragma once
#include "services/HapticTypes.h"

// The game's entry for haptics. Only a phone vibrates; elsewhere every request is dropped.
class VibrationManager {
  public:
    static void Init();
    static void Vibrate(HapticTypes hapticTypes);
    static void Release() {}  // nothing is held open

    static bool isMobilePlatform() { return isMobilePlatform_; }
    static bool isInit() { return isInit_; }
    static void Reset();

  private:
    static inline bool isMobilePlatform_ = false;
    static inline bool isInit_ = false;
};
