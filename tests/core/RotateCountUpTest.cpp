/*
 * Pins the numbers behind the rotate reward's count-up: how long a count lasts, which whole number
 * is shown on the way, and the settings that Load returns. No scene or frames are needed.
 */
#include <gtest/gtest.h>

#include "core/ButtonRotateAnimConfig.h"

using namespace engine;

namespace {
// One rotate lasts 0.2 s and the default cap is 5 s, so 25 reaches the cap exactly and 50 is held
// at it.
TEST(RotateCountUp, CountLastsPerRotateWithinFloorAndCap) {
    ButtonRotateAnimConfig c;
    struct Case {
        int claimed;
        float seconds;
    } cases[] = {{3, 0.6f}, {50, 5.0f}, {25, 5.0f}, {10, 2.0f}, {1, 0.2f}, {0, 0.2f}, {-4, 0.2f}};
    for (const auto& k : cases)
        EXPECT_NEAR(c.CountDuration(k.claimed), k.seconds, 1e-5f) << k.claimed;

    c.maxTimeRotateAnim = 0.1f;  // a cap below one step still counts one step
    EXPECT_NEAR(c.CountDuration(9), 0.2f, 1e-5f);
}

// From 2 to 5, 0.32 gives 2.96 and shows 2, while 0.34 gives 3.02 and shows 3. From -3 to 0, half
// way is -1.5, shown as -1 and not -2.
TEST(RotateCountUp, ShownNumberIsCutTowardsZero) {
    struct Case {
        int start, end;
        float value;
        int shown;
    } cases[] = {{2, 5, 0, 2}, {2, 5, 0.32f, 2}, {2, 5, 0.34f, 3},  {2, 5, 0.999f, 4},
                 {2, 5, 1, 5}, {-1, 2, 0.2f, 0}, {-3, 0, 0.5f, -1}, {7, 7, 0.5f, 7}};
    for (const auto& k : cases)
        EXPECT_EQ(ButtonRotateAnimConfig::CountValue(k.start, k.end, k.value), k.shown)
            << k.start << "->" << k.end << " at " << k.value;
}

TEST(RotateCountUp, AuthoredFileMatchesDefaults) {
    ButtonRotateAnimConfig c = ButtonRotateAnimConfig::Load();
    EXPECT_FLOAT_EQ(c.maxScaleBtnAnim, 1.6f);
    EXPECT_FLOAT_EQ(c.timeScaleBtnAnim, 0.5f);
    EXPECT_EQ(c.EaseType, Ease::InOutSine);
}
}  // namespace
