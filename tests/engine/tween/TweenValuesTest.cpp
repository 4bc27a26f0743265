/*
 * Starts tweens on fresh rects or plain variables, steps the engine through whole frames with the
 * fixture's Run, and reads the value back. A table runs each transform shortcut past its end under
 * a moved and turned parent, so local, anchored and world targets cannot be confused. The tests
 * after it stop part way to pin the shape of an ease, or cover relative ends, rotation turns, zero
 * duration and a null target. End values are compared exactly where the tween must store the end
 * itself, and with a tolerance where the value is read through a transform.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/RectTransform.h"
#include "support/TweenFixture.h"

using namespace engine;

namespace {

using TweenValues = TweenFixture;

// One row of the table: start launches the tween on the rect it is given, and check reads that
// same rect once the frames have run. The name only labels a failure.
struct EndCase {
    const char* name;
    std::function<void(RectTransform*)> start;
    std::function<void(RectTransform*)> check;
};

TEST_F(TweenValues, EveryTransformShortcutEndsExactlyOnItsValue) {
    const EndCase cases[] = {
        {"TweenScale v3",
         [](RectTransform* r) {
             TweenScale(r, Vector3{0.3f, 1.7f, 1}, 0.3f);
         },
         [](RectTransform* r) {
             EXPECT_EQ(r->localScale(), (Vector3{0.3f, 1.7f, 1}));
         }},
        {"TweenScale f", [](RectTransform* r) { TweenScale(r, 0.7f, 0.3f); },
         [](RectTransform* r) {
             EXPECT_EQ(r->localScale(), (Vector3{0.7f, 0.7f, 0.7f}));
         }},
        {"TweenScaleX", [](RectTransform* r) { TweenScaleX(r, 0.1f, 0.3f); },
         [](RectTransform* r) {
             // A single-axis tween must leave the other axes at their starting scale of 1.
             EXPECT_EQ(r->localScale(), (Vector3{0.1f, 1, 1}));
         }},
        {"TweenScaleY", [](RectTransform* r) { TweenScaleY(r, 0.1f, 0.3f); },
         [](RectTransform* r) {
             EXPECT_EQ(r->localScale(), (Vector3{1, 0.1f, 1}));
         }},
        {"TweenAnchorPos",
         [](RectTransform* r) {
             TweenAnchorPos(r, {12.3f, -4.5f}, 0.3f);
         },
         [](RectTransform* r) {
             EXPECT_EQ(r->anchoredPosition(), (Vector2{12.3f, -4.5f}));
         }},
        {"TweenAnchorPosX", [](RectTransform* r) { TweenAnchorPosX(r, 0.7f, 0.3f); },
         [](RectTransform* r) {
             // The 5 is the start position set in the loop below, so it shows that y was not
             // written.
             EXPECT_EQ(r->anchoredPosition(), (Vector2{0.7f, 5}));
         }},
        {"TweenAnchorPosY", [](RectTransform* r) { TweenAnchorPosY(r, 0.7f, 0.3f); },
         [](RectTransform* r) {
             EXPECT_EQ(r->anchoredPosition(), (Vector2{5, 0.7f}));
         }},
        {"TweenSizeDelta",
         [](RectTransform* r) {
             TweenSizeDelta(r, {30, 40}, 0.3f);
         },
         [](RectTransform* r) {
             EXPECT_EQ(r->sizeDelta(), (Vector2{30, 40}));
         }},
        {"TweenLocalMove",
         [](RectTransform* r) {
             TweenLocalMove(r, {1.1f, 2.2f, 0}, 0.3f);
         },
         [](RectTransform* r) {
             EXPECT_FLOAT_EQ(r->localPosition().x, 1.1f);
             EXPECT_FLOAT_EQ(r->localPosition().y, 2.2f);
         }},
        {"TweenLocalMoveX", [](RectTransform* r) { TweenLocalMoveX(r, -3.3f, 0.3f); },
         [](RectTransform* r) {
             EXPECT_FLOAT_EQ(r->localPosition().x, -3.3f);
             // The rect starts at 5 on both axes, and the axis that is not tweened must still read
             // 5 in local space.
             EXPECT_FLOAT_EQ(r->localPosition().y, 5);
         }},
        {"TweenLocalMoveY", [](RectTransform* r) { TweenLocalMoveY(r, -3.3f, 0.3f); },
         [](RectTransform* r) {
             EXPECT_FLOAT_EQ(r->localPosition().x, 5);
             EXPECT_FLOAT_EQ(r->localPosition().y, -3.3f);
         }},
        {"TweenMove",
         [](RectTransform* r) {
             TweenMove(r, {300, 400, 0}, 0.3f);
         },
         [](RectTransform* r) {
             // World position goes through the turned parent and back, so the result is held to a
             // tolerance instead of exact equality.
             EXPECT_NEAR(r->position().x, 300, 1e-3f);
             EXPECT_NEAR(r->position().y, 400, 1e-3f);
         }},
        {"TweenMoveY", [](RectTransform* r) { TweenMoveY(r, 400, 0.3f); },
         [](RectTransform* r) { EXPECT_NEAR(r->position().y, 400, 1e-3f); }},
        {"TweenLocalRotateZ", [](RectTransform* r) { TweenLocalRotateZ(r, 33.3f, 0.3f); },
         [](RectTransform* r) { EXPECT_FLOAT_EQ(r->localRotationZ(), 33.3f); }},
        {"TweenRotateZ", [](RectTransform* r) { TweenRotateZ(r, 50, 0.3f); },
         [](RectTransform* r) { EXPECT_NEAR(r->worldRotationZ(), 50, 1e-4f); }},
        {"TweenLocalRotate",
         [](RectTransform* r) {
             // The angle is expected back as -20, not wrapped to 340.
             TweenLocalRotate(r, {0, 0, -20}, 0.3f);
         },
         [](RectTransform* r) { EXPECT_FLOAT_EQ(r->localRotationZ(), -20); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = NewRect("parent");
        parent->SetAnchoredPosition({100, 50});
        // The turned parent makes world and local angles differ: the TweenRotateZ case needs a
        // local 40 to read 50 in world space.
        parent->SetLocalRotationZ(10);
        RectTransform* r = NewRect("r", parent);
        r->SetAnchoredPosition({5, 5});
        c.start(r);
        Run(0.5f, 0.1f);  // frames that do not divide the duration
        c.check(r);
        // Reaching the end is not enough: the finished tween must also no longer count as running
        // on its target.
        EXPECT_FALSE(Tweens::IsTweening(r));
        // Shutting down inside the loop gives the next row a new parent and rect, with no tween
        // carried over.
        Engine::Shutdown();
    }
}

// Half way through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so 75 of 100, while Linear gives 50.
TEST_F(TweenValues, DefaultEaseIsOutQuadAndLinearIsEven) {
    RectTransform* a = NewRect();
    RectTransform* b = NewRect();
    TweenAnchorPosX(a, 100, 1);
    TweenAnchorPosX(b, 100, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(a->anchoredPosition().x, 75);
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, 50);
}

TEST_F(TweenValues, GenericToAndValueTweensLandExactlyOnTheEnd) {
    // Values whose difference does not round-trip in float: a + (b - a) * 1 != b.
    float last = 0;
    int updates = 0;
    // OutBack here and InBack below leave the range between start and end on the way, so the last
    // value has to be the end itself and not the result of the ease formula.
    Tweens::Float(0.1f, 0.7f, 0.3f, [&](float v) {
        last = v;
        ++updates;
    }).SetEase(Ease::OutBack);
    float prop = 0.1f;
    // The start value is not passed in: it comes from the getter, here 0.1.
    Tweens::To([&] { return prop; }, [&](float v) { prop = v; }, 0.7f, 0.3f).SetEase(Ease::InBack);
    Color col = Color::black();
    Tweens::To([&] { return col; }, [&](Color c) { col = c; }, Color(0.3f, 0.6f, 0.9f, 0.2f), 0.3f);
    Run(0.5f, 0.1f);
    EXPECT_EQ(last, 0.7f);
    EXPECT_EQ(prop, 0.7f);
    EXPECT_EQ(col, Color(0.3f, 0.6f, 0.9f, 0.2f));
    // A lower bound, because rounding in the summed 0.1 s steps may cost one more frame before 0.3
    // s is reached.
    EXPECT_GE(updates, 3);
}

TEST_F(TweenValues, ValueTweenMidPointFollowsTheEase) {
    // -1 lies outside 10 to 20, so a callback that never ran would show.
    float v = -1;
    Tweens::Float(10, 20, 1, [&](float x) { v = x; }).SetEase(Ease::InQuad);
    Run(0.5f);
    // InQuad at half time is 0.25, and 10 + 10 * 0.25 = 12.5.
    EXPECT_FLOAT_EQ(v, 12.5f);
}

TEST_F(TweenValues, AuthoredCurveEaseIsScaledToTheCurvesLength) {
    RectTransform* r = NewRect();
    // Smoothstep over two seconds of curve time, played over one second.
    TweenAnchorPosX(r, 100, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 2, 1));
    Run(0.25f);
    // A quarter of the duration is curve time 0.5 of 2, again a quarter: 3 * 0.25^2 - 2 * 0.25^3 =
    // 0.15625. Reading the curve at 0.25 without scaling would give only about 4.3.
    EXPECT_NEAR(r->anchoredPosition().x, 15.625f, 1e-4f);
    Run(1);
    EXPECT_EQ(r->anchoredPosition().x, 100);
}

TEST_F(TweenValues, RelativeEndIsAnOffsetFromTheStart) {
    RectTransform* r = NewRect();
    r->SetAnchoredPosition({20, 0});
    // The end becomes 20 + 50 = 70; taken as an absolute end it would be 50.
    TweenAnchorPosX(r, 50, 0.25f).SetRelative();
    Run(0.5f);
    EXPECT_EQ(r->anchoredPosition().x, 70);
}

TEST_F(TweenValues, FastRotationTakesTheShortWayAndBeyond360KeepsTurns) {
    RectTransform* a = NewRect();
    a->SetLocalRotationZ(350);
    // From 350 to 10 the short way is +20 degrees, so the angle passes 360 at half time and stops
    // at 370. The stored angle is not wrapped back to 10.
    TweenLocalRotateZ(a, 10, 1).SetEase(Ease::Linear);
    RectTransform* b = NewRect();
    // FastBeyond360 keeps both full turns, where the short way from 0 to 720 would be no turn at
    // all.
    TweenLocalRotateZ(b, 720, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(a->localRotationZ(), 360);
    EXPECT_FLOAT_EQ(b->localRotationZ(), 360);
    Run(0.5f);
    EXPECT_FLOAT_EQ(a->localRotationZ(), 370);
    EXPECT_FLOAT_EQ(b->localRotationZ(), 720);
}

TEST_F(TweenValues, ZeroDurationLandsOnTheFirstFrame) {
    RectTransform* r = NewRect();
    bool done = false;
    TweenScale(r, 2.0f, 0).OnComplete([&] { done = true; });
    // One explicit frame instead of Run, so both the value and the callback must arrive on the
    // very first step.
    Engine::Frame(0.016f);
    EXPECT_TRUE(done);
    EXPECT_EQ(r->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenValues, NullTargetGivesAnInactiveHandle) {
    // The chained setters must work on a handle that has no tween behind it, and the callback must
    // not fire, neither from Complete nor from the frames that follow.
    Tween t = TweenScale(nullptr, 2.0f, 1).SetDelay(1).OnComplete([] { FAIL(); });
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    Run(1);
}

}  // namespace
