/*
 * Tests punch tweens, which push a value away from its start, swing it back and forth with
 * shrinking strength, and return it to rest. The checks cover the exact final value, the timing
 * and size of the swings, and the effect of elasticity. Time is advanced by hand, so each expected
 * offset can be worked out from the segment lengths.
 */
#include <algorithm>

#include "engine/core/RectTransform.h"
#include "support/TweenFixture.h"

using namespace engine;

namespace {

using Punch = TweenFixture;

TEST_F(Punch, EndsExactlyAtRestWhateverTheFrames) {
    RectTransform* r = NewRect();
    r->SetLocalScale({0.9f, 1.1f, 1});
    r->SetAnchoredPosition({3.3f, -7.1f});
    TweenPunchScale(r, {0.37f, 0.37f, 0}, 0.7f, 7, 0.6f);
    TweenPunchAnchorPos(r, {13.7f, 2.9f}, 0.45f);
    // Steps of 0.017 s divide neither duration evenly, so the last step overshoots both ends. The
    // start values must still come back bit for bit.
    Run(1, 0.017f);
    EXPECT_EQ(r->localScale(), (Vector3{0.9f, 1.1f, 1}));
    EXPECT_EQ(r->anchoredPosition(), (Vector2{3.3f, -7.1f}));
}

struct SwingCase {
    float elasticity;
    float backSwing;  // offset at the end of the second segment
};

// vibrato 4 over 0.75 s: N = 3 segments of 0.125, 0.25 and 0.375 s.
TEST_F(Punch, FirstSegmentReachesThePunchAndTheBackSwingFollowsElasticity) {
    // The second segment aims at two thirds of the punch, on the other side and scaled by
    // elasticity: 10 x 2/3 x 0.5 = 10/3. Elasticity 2 gives the same swing as 1, so it is capped
    // there.
    const SwingCase cases[] = {{1, -20.0f / 3}, {0.5f, -10.0f / 3}, {0, 0}, {2, -20.0f / 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elasticity);
        RectTransform* r = NewRect();
        r->SetAnchoredPosition({50, 0});
        TweenPunchAnchorPos(r, {10, 0}, 0.75f, 4, c.elasticity);
        Engine::Frame(0.0625f);
        EXPECT_FLOAT_EQ(r->anchoredPosition().x, 57.5f);  // OutQuad half way to the punch
        Engine::Frame(0.0625f);
        EXPECT_FLOAT_EQ(r->anchoredPosition().x, 60);
        // Total time is now 0.375 s, the end of the second segment.
        Engine::Frame(0.25f);
        EXPECT_NEAR(r->anchoredPosition().x, 50 + c.backSwing, 1e-4f);
        Engine::Frame(0.25f);
        Engine::Frame(0.25f);
        EXPECT_EQ(r->anchoredPosition().x, 50);
        Engine::Shutdown();
    }
}

TEST_F(Punch, WithoutElasticityItNeverSwingsPastTheStart) {
    RectTransform* r = NewRect();
    float lowest = 0;
    // The start is y = 0, so a negative y here would be a swing past it.
    TweenPunchAnchorPos(r, {0, 40}, 1, 10, 0).OnUpdate([&] {
        lowest = std::min(lowest, r->anchoredPosition().y);
    });
    Run(1.5f, 0.005f);
    EXPECT_GE(lowest, -1e-4f);
    EXPECT_EQ(r->anchoredPosition().y, 0);
}

TEST_F(Punch, RotationAndPositionPunchesAreOffsetsFromTheirStart) {
    RectTransform* r = NewRect();
    r->SetLocalRotationZ(30);
    TweenPunchRotation(r, {0, 0, 15}, 0.75f, 4);
    TweenPunchPosition(r, {0, 8, 0}, 0.75f, 4);
    // 0.125 s is the end of the first segment, where the full punch is added to the start: 30 + 15
    // = 45 degrees.
    Run(0.125f);
    EXPECT_FLOAT_EQ(r->localRotationZ(), 45);
    EXPECT_FLOAT_EQ(r->localPosition().y, 8);
    Run(1);
    EXPECT_EQ(r->localRotationZ(), 30);
    EXPECT_EQ(r->localPosition().y, 0);
}

}  // namespace
