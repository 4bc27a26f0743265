/*
 * Checks that running tweens, and creating simple ones from a warmed pool, never touches the heap.
 * Each test does its setup first, then brackets the measured work with HeapCounter::Start and Stop
 * and expects zero allocations and frees. Anything that may allocate, such as building the tweens
 * or filling vectors, has to stay outside that bracket.
 */
#include <vector>

#include "HeapCounter.h"
#include "engine/core/RectTransform.h"
#include "support/TweenFixture.h"

using namespace engine;

namespace {

using TweenAllocations = TweenFixture;

TEST_F(TweenAllocations, SteadyFramesOf200RunningTweensAllocateNothing) {
    std::vector<RectTransform*> rects;
    float sink = 0;
    for (int i = 0; i < 200; ++i) rects.push_back(NewRect());
    // Five kinds of tween get 40 rects each, which makes the 200. All last 3 s or more, so none
    // finishes in the measured half second. The scale tweens wait 0.05 s, about three frames, so
    // their start falls inside the measured part.
    for (int i = 0; i < 40; ++i) {
        TweenAnchorPos(rects[i], {100, 200}, 5).SetLoops(-1, LoopType::Yoyo);
        TweenScale(rects[40 + i], 1.5f, 3).SetEase(Ease::OutBack).SetDelay(0.05f);
        TweenLocalRotateZ(rects[80 + i], 90, 4).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
        TweenPunchScale(rects[120 + i], {0.2f, 0.2f, 0}, 4);
        Tweens::Float(0, 1, 4, [&sink](float v) { sink += v; })
            .SetUpdate(true)
            .SetTarget(rects[160 + i]);
    }
    Tweens::Sequence()
        .Append(TweenAnchorPosX(rects[0], 10, 2))
        .AppendCallback([&sink] { sink = 0; })
        .Join(TweenScale(rects[1], 2.0f, 2));
    Engine::Frame(1.0 / 60);  // first frame: start values read
    ASSERT_GE(Tweens::TotalPlayingTweens(), 200);

    HeapCounter::Start();
    for (int i = 0; i < 30; ++i) Engine::Frame(1.0 / 60);
    HeapCounts counts = HeapCounter::Stop();
    EXPECT_EQ(counts.allocations, 0);
    EXPECT_EQ(counts.frees, 0);
    // Shows that the setter closures really ran.
    EXPECT_GT(sink, 0);
}

TEST_F(TweenAllocations, RecycledRecordsServeNewTweensWithoutGrowingThePool) {
    RectTransform* r = NewRect();
    Tweens::SetTweensCapacity(64);
    for (int i = 0; i < 8; ++i) TweenScale(r, 2.0f, 0.1f);
    // 0.25 s outlasts the 0.1 s tweens, so their records are free again before counting starts.
    Run(0.25f);  // all done and recycled
    HeapCounter::Start();
    // A shortcut with plain values: no closure, no record, no list growth.
    for (int i = 0; i < 8; ++i) TweenAnchorPosX(r, 3.0f * i, 0.1f);
    Run(0.25f);
    HeapCounts counts = HeapCounter::Stop();
    EXPECT_EQ(counts.allocations, 0);
    EXPECT_EQ(counts.frees, 0);

    // The counter itself works: a closure too large for std::function's buffer allocates.
    HeapCounter::Start();
    double a = 1, b = 2, c = 3;
    // The closure carries three doubles. Without this check a counter stuck at zero would pass the
    // tests above.
    Tweens::Float(0, 1, 1, [a, b, c](float) { (void)(a + b + c); });
    EXPECT_GT(HeapCounter::Stop().allocations, 0);
}

}  // namespace
