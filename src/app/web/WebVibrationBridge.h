#pragma once
#include <memory>

#include "services/JavaBridge.h"

// The haptics seam answered by the browser: the vibrator the haptics ask the phone for is
// navigator.vibrate (phones' Chromium has it; elsewhere a vibration does nothing). It
// reports no system level, so the haptics send patterns without intensities, which is all
// the browser call takes.
std::shared_ptr<JavaBridge> MakeWebVibrationBridge();
