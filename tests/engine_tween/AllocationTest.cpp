/*
 * Replaces the global new and delete with versions that count, then checks that running tweens and
 * reusing finished ones touch the heap not at all. A test prepares everything first, switches
 * counting on around the frames to be measured, switches it off and only then looks at the total.
 */
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/RectTransform.h"

// Counts every allocation of this test binary while `counting` is on.
namespace {
// Both are atomic because any thread may allocate, and both are initialised at compile time, so
// they are ready for allocations made before main.
std::atomic<bool> counting{false};
// Nothing sets it back to zero between tests, so a check sees the total of all counted stretches
// so far. The one deliberate allocation therefore comes after the last check for zero.
std::atomic<long> allocations{0};
}  // namespace

// Counting replacements of the global allocator; gcc cannot see that they pair up.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like running out of memory, so at least one byte
    // is asked for.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n) {
    // The array forms pass on to the single ones, so a call is counted once.
    return operator new(n);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    // Releases count too, so a frame that only frees memory also fails the test. Deleting null
    // does nothing and is left out.
    if (counting && p) ++allocations;
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}

namespace {

using TweenAllocations = TweenFixture;

TEST_F(TweenAllocations, SteadyFramesOf200RunningTweensAllocateNothing) {
    std::vector<RectTransform*> rects;
    float sink = 0;
    for (int i = 0; i < 200; ++i) rects.push_back(NewRect());
    // Five kinds of tween on 40 rectangles each make 200. The shortest lasts 3 seconds and the
    // measured stretch is 30 / 60 = 0.5 seconds, so none of them ends while counting.
    for (int i = 0; i < 40; ++i) {
        DOAnchorPos(rects[i], {100, 200}, 5).SetLoops(-1, LoopType::Yoyo);
        DOScale(rects[40 + i], 1.5f, 3).SetEase(Ease::OutBack).SetDelay(0.05f);
        DOLocalRotateZ(rects[80 + i], 90, 4).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
        DOPunchScale(rects[120 + i], {0.2f, 0.2f, 0}, 4);
        DOVirtual::Float(0, 1, 4, [&sink](float v) { sink += v; })
            .SetUpdate(true)
            .SetTarget(rects[160 + i]);
    }
    DOTween::Sequence()
        .Append(DOAnchorPosX(rects[0], 10, 2))
        .AppendCallback([&sink] { sink = 0; })
        .Join(DOScale(rects[1], 2.0f, 2));
    Engine::Frame(1.0 / 60);  // first frame: start values read
    ASSERT_GE(DOTween::TotalPlayingTweens(), 200);

    counting = true;
    for (int i = 0; i < 30; ++i) Engine::Frame(1.0 / 60);
    // Off before the checks, since the test framework may allocate itself.
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // Shows that the tweens really ran, so the zero above is not that of idle frames.
    EXPECT_GT(sink, 0);
}

TEST_F(TweenAllocations, RecycledRecordsServeNewTweensWithoutGrowingThePool) {
    RectTransform* r = NewRect();
    DOTween::SetTweensCapacity(64);
    // As many as the second batch below, so there is a finished record for each new tween.
    for (int i = 0; i < 8; ++i) DOScale(r, 2.0f, 0.1f);
    Run(0.25f);  // all done and recycled
    counting = true;
    // A shortcut with plain values: no closure, no record, no list growth.
    for (int i = 0; i < 8; ++i) DOAnchorPosX(r, 3.0f * i, 0.1f);
    Run(0.25f);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);

    // The counter itself works: a closure too large for std::function's buffer allocates.
    counting = true;
    double a = 1, b = 2, c = 3;
    // Three captured doubles take 24 bytes, more than the 16 that libstdc++ keeps inside a
    // std::function.
    DOVirtual::Float(0, 1, 1, [a, b, c](float) { (void)(a + b + c); });
    counting = false;
    EXPECT_GT(allocations.load(), 0);
}

}  // namespace
