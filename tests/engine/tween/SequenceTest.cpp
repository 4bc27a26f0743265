/*
 * Tests sequences, which place tweens, pauses and callbacks on one shared timeline and drive them
 * together. The tests build a timeline, advance it by fixed steps, and compare positions and
 * callback logs with the expected state at that moment. They also cover looping, nesting,
 * ownership of added tweens, early completion and destroyed targets. Step times are binary
 * fractions, which keeps the sums exact at segment borders.
 */
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/RectTransform.h"
#include "support/TweenFixture.h"

using namespace engine;

namespace {

using Sequences = TweenFixture;

// Linear easing makes the position proportional to time, so expected values can be read straight
// off the timeline.
Tween LinearX(RectTransform* r, float to, float d) {
    return TweenAnchorPosX(r, to, d).SetEase(Ease::Linear);
}
Tween LinearY(RectTransform* r, float to, float d) {
    return TweenAnchorPosY(r, to, d).SetEase(Ease::Linear);
}

// Timeline: a.x runs 0 to 0.5, a.y 0 to 0.25, b.x 0.5 to 1 and c.x 0.25 to 0.75. At 0.75 s b is
// therefore half way and c has just arrived.
TEST_F(Sequences, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
    RectTransform* a = NewRect();
    RectTransform* b = NewRect();
    RectTransform* c = NewRect();
    Sequence s = Tweens::Sequence()
                     .Append(LinearX(a, 100, 0.5f))
                     .Join(LinearY(a, 100, 0.25f))   // with the x move
                     .Append(LinearX(b, 100, 0.5f))  // after the longest so far
                     .Insert(0.25f, LinearX(c, 100, 0.5f));
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Run(0.25f);
    EXPECT_FLOAT_EQ(a->anchoredPosition().x, 50);
    EXPECT_FLOAT_EQ(a->anchoredPosition().y, 100);
    EXPECT_EQ(b->anchoredPosition().x, 0);
    EXPECT_EQ(c->anchoredPosition().x, 0);
    Run(0.5f);
    EXPECT_EQ(a->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, 50);
    EXPECT_EQ(c->anchoredPosition().x, 100);
    Run(0.25f);
    EXPECT_EQ(b->anchoredPosition().x, 100);
    // A finished sequence is killed by default, so its handle goes inactive.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, LaterTweensReadTheirStartWhenTheTimelineReachesThem) {
    RectTransform* r = NewRect();
    Tweens::Sequence().Append(LinearX(r, 100, 0.5f)).Append(LinearX(r, 0, 0.5f));
    Run(0.75f, 0.125f);
    // The second tween starts from the 100 left by the first. Had it read its start when it was
    // created, it would run from 0 to 0 and x would be 0 here.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
    Run(0.25f, 0.125f);
    EXPECT_EQ(r->anchoredPosition().x, 0);
}

TEST_F(Sequences, IntervalsCallbacksAndNestedDelaysShiftTheTimeline) {
    RectTransform* r = NewRect();
    std::vector<std::string> log;
    // The returned closure refers to the log in this test and copies only the pointer to a string
    // literal, so it stays valid after note returns.
    auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    Sequence s = Tweens::Sequence()
                     .Append(LinearX(r, 100, 0.5f).SetDelay(0.25f))
                     .AppendInterval(0.25f)
                     .AppendCallback(note("appended"))
                     .InsertCallback(0.125f, note("inserted"))
                     .InsertCallback(0, note("at zero"))
                     .OnComplete(note("done"));
    // 0.25 delay + 0.5 tween + 0.25 interval = 1 s. The nested delay takes up room on the
    // timeline.
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Run(0.25f);
    EXPECT_EQ(r->anchoredPosition().x, 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
    Run(0.4375f);
    // At 0.9375 s the appended callback is still ahead. The other two ran by their time, not in
    // the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"at zero", "inserted"}));
    Run(0.0625f);
    // A callback at the very end still runs, and does so before the sequence's own OnComplete.
    EXPECT_EQ(log, (std::vector<std::string>{"at zero", "inserted", "appended", "done"}));
}

TEST_F(Sequences, RestartLoopsRewindTheChildrenAndRefireCallbacks) {
    RectTransform* r = NewRect();
    int zeroCalls = 0, steps = 0;
    Tweens::Sequence()
        .Append(LinearX(r, 100, 0.5f))
        .InsertCallback(0, [&] { ++zeroCalls; })
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    Run(0.625f);
    // 0.625 s is 0.125 s into the second cycle: a quarter of the way from 0 again, with the
    // callback at zero fired a second time.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 25);
    EXPECT_EQ(zeroCalls, 2);
    Run(1);
    EXPECT_EQ(r->anchoredPosition().x, 100);
    EXPECT_EQ(zeroCalls, 3);
    EXPECT_EQ(steps, 3);
}

TEST_F(Sequences, YoyoPlaysTheTimelineBackwards) {
    RectTransform* r = NewRect();
    Tweens::Sequence()
        .Append(LinearX(r, 100, 0.5f))
        .Append(LinearY(r, 100, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    Run(1.25f);  // back half way: y at 50, x still at 100
    EXPECT_EQ(r->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(r->anchoredPosition().y, 50);
    Run(0.5f);
    // At 1.75 s the timeline has run back to 0.25 s, so y is fully undone and x is half way.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
    EXPECT_EQ(r->anchoredPosition().y, 0);
    Run(0.25f);
    EXPECT_EQ(r->anchoredPosition().x, 0);
}

TEST_F(Sequences, NestedTweensAreDrivenByTheSequenceAndDieWithIt) {
    RectTransform* r = NewRect();
    Tween child = LinearX(r, 100, 1);
    Sequence s = Tweens::Sequence().Append(child).SetDelay(0.25f);
    // Once added, the child ignores Kill and Pause through its own handle; only the sequence
    // controls it.
    child.Kill();  // the sequence owns it now
    child.Pause();
    Run(0.75f);
    // 0.75 s less the sequence's 0.25 s delay leaves half of the child's 1 s.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
    EXPECT_TRUE(child.IsActive());
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    Run(1);
    // Killing the sequence leaves the value where it stood.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
}

TEST_F(Sequences, CompleteJumpsEveryChildToItsEnd) {
    RectTransform* a = NewRect();
    RectTransform* b = NewRect();
    int inner = 0, completes = 0;
    Sequence s = Tweens::Sequence()
                     .Append(LinearX(a, 100, 1))
                     .Append(LinearX(b, 100, 1))
                     .AppendCallback([&] { ++inner; })
                     .OnComplete([&] { ++completes; });
    Run(0.5f);
    // The second tween has not begun at 0.5 s, yet it must also land on its end value.
    s.Complete();
    EXPECT_EQ(a->anchoredPosition().x, 100);
    EXPECT_EQ(b->anchoredPosition().x, 100);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(inner, 0);  // inner callbacks are skipped by a jump
}

TEST_F(Sequences, AChildWhoseTargetIsDestroyedDropsOutAndTheRestPlays) {
    RectTransform* gone = NewRect();
    RectTransform* kept = NewRect();
    bool done = false;
    Tweens::Sequence().Append(LinearX(gone, 100, 0.5f)).Join(LinearX(kept, 100, 1)).OnComplete([&] {
        done = true;
    });
    Run(0.25f);
    // The destroyed target's tween is removed from the timeline without ending the sequence, which
    // still completes at 1 s.
    Object::Destroy(gone->gameObject());
    Run(1);
    EXPECT_EQ(kept->anchoredPosition().x, 100);
    EXPECT_TRUE(done);
}

TEST_F(Sequences, ItemsCannotBeAddedOnceItPlays) {
    RectTransform* r = NewRect();
    Sequence s = Tweens::Sequence().Append(LinearX(r, 100, 0.5f));
    // One frame is enough to lock the sequence against further items.
    Engine::Frame(0.0625f);
    Tween late = LinearY(r, 100, 0.5f);
    int warnings = 0;
    Debug::SetSink([&](LogType type, const std::string&) { warnings += type == LogType::Warning; });
    s.Append(late);
    // The sink refers to a local counter, so it is removed before the test ends.
    Debug::SetSink(nullptr);
    EXPECT_EQ(warnings, 1);
    // The refused tween must not lengthen the sequence.
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Run(0.5f);
    EXPECT_EQ(r->anchoredPosition().y, 100);  // it ran on its own
}

TEST_F(Sequences, NestedSequencesPlayInsideTheirParent) {
    RectTransform* r = NewRect();
    Sequence inner =
        Tweens::Sequence().Append(LinearX(r, 100, 0.25f)).Append(LinearY(r, 100, 0.25f));
    Tweens::Sequence().AppendInterval(0.5f).Append(inner);
    // The inner sequence starts at 0.5 s, so x runs 0.5 to 0.75 and y 0.75 to 1.
    Run(0.75f);
    EXPECT_EQ(r->anchoredPosition().x, 100);
    EXPECT_EQ(r->anchoredPosition().y, 0);
    Run(0.125f);
    EXPECT_FLOAT_EQ(r->anchoredPosition().y, 50);
}

}  // namespace
