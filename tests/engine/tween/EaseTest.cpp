/*
 * Checks the easing formulas and the keyframe curves against values worked out by hand. Eases are
 * sampled at both ends and at two inner points, and OutBack is also scanned for its peak. The
 * curve tests cover Hermite interpolation, behaviour outside the keys, stepping, and sorting of
 * added keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    // Each InOut ease passes through 0.5 at half time, so only this sample tells them apart.
    float quarter;  // f(0.25)
    float half;     // f(0.5)
};

// Worked by hand from the formulas with s = 1.70158.
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InSine, "InSine", 0.07612047f, 0.29289322f},
    {Ease::OutSine, "OutSine", 0.38268343f, 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.14644661f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f},
    {Ease::InBack, "InBack", -0.06413656f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.09968184f, 0.5f},
};

TEST(Ease, EndsAreExactAndMidPointsFollowTheFormulas) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, so that an eased value starts and lands precisely on its
        // end points.
        EXPECT_EQ(EaseMath::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseMath::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseMath::Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
        // For InBack: 2.70158 x 0.125 - 1.70158 x 0.25 = -0.0876975.
        EXPECT_NEAR(EaseMath::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    }
}

TEST(Ease, OutBackOvershootsByAboutTenPercentAndTakesAnOvershoot) {
    float peak = 0;
    for (int i = 0; i <= 1000; ++i)
        peak = std::fmax(peak, EaseMath::Evaluate(Ease::OutBack, i / 1000.0f));
    // With u = t - 1 the curve is 1 + 2.70158u^3 + 1.70158u^2. It peaks at u = -0.42, near t =
    // 0.58, where it is 1 - 0.2 + 0.3 = 1.1.
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    // No overshoot: u^2 * u + 1 is OutCubic.
    EXPECT_NEAR(EaseMath::Evaluate(Ease::OutBack, 0.25f, 0.0f), 0.578125f, 1e-6f);
}

TEST(AnimationCurve, HermiteSegmentsWithTangents) {
    AnimationCurve flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6f);

    // Arguments are start time, start value, end time, end value. The slope is 8 / 4 = 2, so time
    // 1 gives 4 and time 3 gives 8.
    AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    EXPECT_NEAR(line.Evaluate(1), 4, 1e-5f);
    EXPECT_NEAR(line.Evaluate(3), 8, 1e-5f);

    // A bump: up with slope 4 out of the first key, back down to 0 at the end.
    AnimationCurve bump{{0, 0, 0, 4}, {1, 0, 0, 0}};
    // h10(0.5) = 0.125 -> 0.125 * 1 * 4
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurve, HoldsOutsideItsKeysAndStepsOnInfiniteTangents) {
    AnimationCurve c{{1, 3, 0, 0}, {2, 5, 0, 0}};
    EXPECT_EQ(c.Evaluate(-10), 3);
    EXPECT_EQ(c.Evaluate(10), 5);
    // An infinite out tangent holds the first key's value until the next key is reached.
    AnimationCurve step{{0, 1, 0, INFINITY}, {1, 2, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.9f), 1);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSorted) {
    AnimationCurve c;
    c.AddKey({1, 10});
    c.AddKey({0, 0});
    c.AddKey({0.5f, 20});
    ASSERT_EQ(c.length(), 3);
    // The middle key is the one at time 0.5, although it was added last.
    EXPECT_EQ(c.keys()[1].value, 20);
    EXPECT_EQ(c.endTime(), 1);
}

}  // namespace
