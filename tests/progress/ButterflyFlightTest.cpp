/*
 * Checks the maths behind the butterfly and grass flights: the cubic curve, the flight time, the
 * side a path bows to and the heading along it. A BezierPath starts at p0 and ends at p3, with p1
 * and p2 as the handles that bend it. Butterfly paths draw their sideways offsets at random, so
 * the test that samples them seeds the generator first. The last test covers reading the effect
 * settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "progress/BezierFlight.h"
#include "progress/ButterfliesEffectConfig.h"

using namespace engine;

namespace {
ButterfliesEffectConfig CanvasUnits() {
    ButterfliesEffectConfig c;
    c.duration = 1.0f;
    c.lengthEffectFactor = 0.001f;  // our effect layer speaks canvas units
    return c;
}

TEST(BezierFlight, CurveRunsFromFirstToLastPoint) {
    BezierPath p{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    EXPECT_EQ(p.At(0), p.p0);
    EXPECT_EQ(p.At(1), p.p3);
    // At the middle the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 37.5 + 37.5 = 75 and y =
    // 37.5 + 12.5 = 50.
    Vector3 mid = p.At(0.5f);
    EXPECT_FLOAT_EQ(mid.x, 75);
    EXPECT_FLOAT_EQ(mid.y, 50);
}

TEST(BezierFlight, StaggerFactorsOfTwoGroupsSpaceTheFlights) {
    // Two groups of three: the board hands the tiles 2, 1, 0 and 2.3, 1.3, 0.3.
    auto c = CanvasUnits();
    // The expected times fit 0.8 * (1 + 0.15 * factor): factor 2 gives 0.8 * 1.3 = 1.04. One whole
    // step of the factor is therefore 0.12 s, and the second group trails the first by 0.036 s.
    Vector3 from{0, 0}, to{0, 800};  // 800 units: distance factor 0.8
    struct Case {
        float factor, seconds;
    } cases[] = {{2, 1.04f}, {1, 0.92f}, {0, 0.8f}, {2.3f, 1.076f}, {1.3f, 0.956f}, {0.3f, 0.836f}};
    for (const auto& k : cases)
        EXPECT_NEAR(BezierFlight::ButterflyDuration(from, to, c, k.factor), k.seconds, 1e-4f)
            << k.factor;
    // Twice as far lasts twice as long.
    EXPECT_NEAR(BezierFlight::ButterflyDuration(from, {0, 1600}, c, 0), 1.6f, 1e-4f);
}

// With no distance there is no direction to bow from, so both handles stay on the point. The time
// is zero even with a stagger factor of 3.
TEST(BezierFlight, ZeroLengthFlightLandsAtOnceWithoutBowing) {
    auto c = CanvasUnits();
    Vector3 at{40, 60};
    EXPECT_EQ(BezierFlight::ButterflyDuration(at, at, c, 3), 0.0f);
    BezierPath p = BezierFlight::ButterflyPath(at, at, c);
    EXPECT_EQ(p.p1, at);
    EXPECT_EQ(p.p2, at);
}

// The offset is rounded to a whole number, odd giving 1 and even -1. Halves go to the even
// neighbour: 500.5 becomes 500 and 501.5 becomes 502, so both give -1.
TEST(BezierFlight, ParityOfTheDrawnOffsetPicksTheSide) {
    struct Case {
        float drawn, sign;
    } cases[] = {{501.2f, 1}, {500.4f, -1}, {500.5f, -1}, {501.5f, -1}, {699.9f, -1}, {203, 1}};
    for (const auto& c : cases) EXPECT_EQ(BezierFlight::ParitySign(c.drawn), c.sign) << c.drawn;
}

TEST(BezierFlight, UpwardFlightBowsSidewaysToBothSides) {
    auto c = CanvasUnits();
    Random::InitState(11);
    Vector3 from{0, 0}, to{0, 1000};  // side = (1, 0) at full length
    // The first handle lies 500 to 700 to the side of the start, the second 200 to 400 to the side
    // of the end. The side follows the parity of the first offset, and 40 of 200 is a loose floor
    // that only demands that both sides really occur.
    int left = 0, right = 0;
    for (int i = 0; i < 200; ++i) {
        BezierPath p = BezierFlight::ButterflyPath(from, to, c);
        float sx = std::fabs(p.p1.x), fx = std::fabs(p.p2.x);
        ASSERT_GE(sx, 500 - 1e-3f);
        ASSERT_LE(sx, 700 + 1e-3f);
        ASSERT_GE(fx, 200 - 1e-3f);
        ASSERT_LE(fx, 400 + 1e-3f);
        ASSERT_NEAR(p.p1.y, 0, 1e-3f);  // no sideways component along y for a vertical flight
        ASSERT_NEAR(p.p2.y, 1000, 1e-3f);
        ASSERT_EQ(p.p1.x > 0, BezierFlight::ParitySign(sx) > 0);
        (p.p1.x > 0 ? right : left)++;
    }
    EXPECT_GT(left, 40);
    EXPECT_GT(right, 40);
}

TEST(BezierFlight, GrassCurveBowsToTheRightOfTravel) {
    struct Case {
        Vector3 from, to;
    } cases[] = {{{0, 0}, {100, 0}}, {{0, 0}, {0, 100}}, {{50, 50}, {-50, -50}}};
    for (const auto& k : cases) {
        BezierPath p = BezierFlight::GrassPath(k.from, k.to, 80, 80, 0.8f, 0.8f);
        Vector2 dir = Vector2(k.to) - Vector2(k.from);
        // For travel along +x, dir is (100, 0) and this is (0, -100), so a curve bowing right dips
        // below the line. The first handle is measured from the start and the second from the end.
        Vector2 right{dir.y, -dir.x};  // clockwise normal
        EXPECT_GT(Vector2::Dot(Vector2(p.p1) - Vector2(k.from), right), 0);
        EXPECT_GT(Vector2::Dot(Vector2(p.p2) - Vector2(k.to), right), 0);
        // Handles are 0.8 of the straight distance.
        EXPECT_NEAR((Vector2(p.p1) - Vector2(k.from)).magnitude(), 0.8f * dir.magnitude(), 1e-3f);
    }
}

// Angles are in degrees and grow counter-clockwise from straight up, so right is -90. Without
// movement there is no direction, and the last argument is returned unchanged.
TEST(BezierFlight, HeadingPointsTheTopAlongTravel) {
    EXPECT_NEAR(BezierFlight::Heading({0, 0}, {0, 5}, 33), 0, 1e-4f);    // up
    EXPECT_NEAR(BezierFlight::Heading({0, 0}, {5, 0}, 33), -90, 1e-4f);  // right
    EXPECT_NEAR(BezierFlight::Heading({0, 0}, {-5, 0}, 33), 90, 1e-4f);  // left
    EXPECT_EQ(BezierFlight::Heading({3, 3}, {3, 3}, 33), 33);            // resting keeps it
}

TEST(ButterflySettings, AuthoredFileReadsAndUnknownEaseKeepsDefault) {
    ButterfliesEffectConfig c = ButterfliesEffectConfig::Load();
    EXPECT_GT(c.Duration(), 0);
    // These two figures are pinned to the authored file, so retuning them there means changing
    // them here too.
    EXPECT_FLOAT_EQ(c.CountEffect(), 0.3f);
    EXPECT_FLOAT_EQ(c.LengthEffectFactor(), 0.001f);

    // An unknown ease name must not spoil the rest: the ease falls back to OutQuad while addInTime
    // from the same object is still read.
    ButterfliesEffectConfig d = nlohmann::json::parse(R"({"easeType":"Wobbly","addInTime":0.5})")
                                    .get<ButterfliesEffectConfig>();
    EXPECT_EQ(d.EaseType(), Ease::OutQuad);
    EXPECT_FLOAT_EQ(d.AddInTime(), 0.5f);
}
}  // namespace
