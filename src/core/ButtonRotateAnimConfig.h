#pragma once
#include <string>

#include "engine/tween/Ease.h"

// Timing of the count-up shown when the player receives rotates.
struct ButtonRotateAnimConfig {
    float maxScaleBtnAnim = 1.6f;
    float timeScaleBtnAnim = 0.5f;
    float minTimePerRotateAmountAnim = 0.2f;
    float maxTimeRotateAnim = 5;
    engine::Ease EaseType = engine::Ease::InOutSine;

    // Seconds of counting for a reward: per rotate, never shorter than one step nor
    // longer than the cap.
    float CountDuration(int rotatedClaimed) const;
    // The number shown part-way through a count: start + (end - start) x value, cut
    // towards zero.
    static int CountValue(int start, int end, float value);

    static constexpr const char* kDefaultFile = "rotate_count_up.json";
    static ButtonRotateAnimConfig Load(const std::string& file = kDefaultFile);
};
