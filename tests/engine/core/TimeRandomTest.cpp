/*
 * Pins down the arithmetic of the engine clocks, random ranges, angle helpers, rounding and the
 * replaceable wall clock. There is no fixture, so the tests manage shared static state themselves:
 * the time test shuts the engine down at both ends, the random tests seed before drawing, and the
 * helper test resets the wall clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Helper.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
TEST(TimeTest, ScaledAndUnscaledClocksAndTheMaximumStep) {
    Engine::Shutdown();
    Time::timeScale = 0.5f;
    Engine::Frame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    Time::timeScale = 1;
    // Game time takes the capped step, realtime the full one: 0.1 + 2.0 = 2.1.
    Engine::Frame(2.0);  // a long hitch
    EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
    EXPECT_NEAR(Time::realtimeSinceStartup, 2.1, 1e-9);
    EXPECT_NEAR(Time::time, 0.05 + Time::maximumDeltaTime, 1e-6);
    EXPECT_EQ(Time::frameCount, 2);
    Engine::Shutdown();
}

TEST(RandomTest, IntRangeExcludesUpperBoundAndSeedsReproduce) {
    Random::InitState(7);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
        if (i < 20) first.push_back(v);
    }
    // The four values are 2, 3, 4 and 5; 6 is excluded.
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::InitState(7);
    for (int v : first) EXPECT_EQ(Random::Range(2, 6), v);
}

TEST(RandomTest, FloatRangeStaysInsideBothEnds) {
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(HelperTest, AnglesRotationRoundingAndClock) {
    // Zero is up and angles grow counter-clockwise, so right is -90.
    EXPECT_NEAR(Helper::AngleFromDirUI({0, 1}), 0, 1e-4);
    EXPECT_NEAR(Helper::AngleFromDirUI({1, 0}), -90, 1e-4);
    EXPECT_NEAR(Helper::AngleFromDirUI({-1, 0}), 90, 1e-4);
    Vector2 r = Helper::RotateVector2DUI({0, 1}, 90);  // clockwise: up becomes right
    EXPECT_NEAR(r.x, 1, 1e-5);
    EXPECT_NEAR(r.y, 0, 1e-5);
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2.
    struct Case {
        float in;
        int out;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    WallClock::Set([] { return int64_t{1700000000}; });
    EXPECT_EQ(Helper::GetTimestampSecond(), 1700000000);
    WallClock::Reset();
    // The real clock is past the fixed value, which shows that the override is gone.
    EXPECT_GT(Helper::GetTimestampSecond(), 1700000000);
}
}  // namespace
