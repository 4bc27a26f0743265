/*
 * Tests the life of single tweens: delay, start, loops, pause, restart, completion, kill and
 * destruction of the target. Each test creates tweens on fresh rects, advances the engine by
 * chosen amounts and checks values, handle state and callback counts. Handles can outlive their
 * tweens, and several tests rely on a dead one being harmless. The frame in which a tween first
 * advances also matters, since tweens made inside callbacks wait for the next one. Callbacks
 * capture locals by reference, so those locals must outlive the frames that run them.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "support/TweenFixture.h"

using namespace engine;

namespace {

using TweenTiming = TweenFixture;

Tween LinearX(RectTransform* r, float to, float d) {
    return TweenAnchorPosX(r, to, d).SetEase(Ease::Linear);
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayEnds) {
    RectTransform* r = NewRect();
    bool started = false;
    LinearX(r, 100, 1).SetDelay(0.5f).OnStart([&] { started = true; });
    Run(0.25f);
    EXPECT_FALSE(started);
    r->SetAnchoredPosition({40, 0});  // moved while the tween waits
    // This frame ends exactly when the delay does: the tween starts and reads 40, but has no time
    // left to move.
    Run(0.25f);
    EXPECT_TRUE(started);
    EXPECT_EQ(r->anchoredPosition().x, 40);
    Run(0.5f);
    // Half way from the 40 read at the start to 100: 40 + 60 x 0.5 = 70.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 70);
}

TEST_F(TweenTiming, AFrameThatOvershootsTheDelaySpendsTheRestOnTheTween) {
    RectTransform* r = NewRect();
    LinearX(r, 100, 0.5f).SetDelay(0.125f);
    Engine::Frame(0.25f);
    // Of the 0.25 s frame, 0.125 s goes to the delay and 0.125 s to the 0.5 s tween, which is a
    // quarter of the way.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 25);
}

TEST_F(TweenTiming, DelayIsCountedOnceBeforeTheFirstLoop) {
    RectTransform* r = NewRect();
    int steps = 0;
    bool done = false;
    Tween t = LinearX(r, 100, 0.5f)
                  .SetDelay(0.25f)
                  .SetLoops(3)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { done = true; });
    // Duration counts the loops, 3 x 0.5, but not the delay. Passing false gives a single cycle.
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    EXPECT_FLOAT_EQ(t.Delay(), 0.25f);
    EXPECT_EQ(t.Loops(), 3);
    Run(0.875f);  // delay, one cycle, a quarter of the second
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 25);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // Elapsed leaves out the delay: 0.875 - 0.25 = 0.625.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.625f);
    Run(0.8125f);  // 1.6875: just before the end
    EXPECT_FALSE(done);
    Run(0.0625f);
    EXPECT_TRUE(done);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(r->anchoredPosition().x, 100);
}

// One loop setting, sampled at one moment.
struct LoopCase {
    int loops;
    LoopType type;
    float at;        // seconds played
    float expected;  // x of a 0 -> 100 linear tween of 0.5 s
};

TEST_F(TweenTiming, LoopsRestartOrPlayBackwardsAlongTheSameCurve) {
    // At a cycle's end the value rests on that end and does not wrap: two restart cycles finish at
    // 100, two yoyo cycles at 0 and three at 100. After 1.625 s the endless ones are 0.125 s into
    // the fourth cycle, which yoyo plays backwards: 100 - 25 = 75.
    const LoopCase cases[] = {
        {2, LoopType::Restart, 0.625f, 25}, {2, LoopType::Restart, 1.0f, 100},
        {2, LoopType::Yoyo, 0.625f, 75},    {2, LoopType::Yoyo, 0.75f, 50},
        {2, LoopType::Yoyo, 1.0f, 0},       {3, LoopType::Yoyo, 1.5f, 100},
        {-1, LoopType::Yoyo, 1.625f, 75},   {-1, LoopType::Restart, 1.625f, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) +
                     (c.type == LoopType::Yoyo ? " yoyo at " : " restart at ") +
                     std::to_string(c.at));
        RectTransform* r = NewRect();
        LinearX(r, 100, 0.5f).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_FLOAT_EQ(r->anchoredPosition().x, c.expected);
        // The endless cases would otherwise keep running into the next one.
        Engine::Shutdown();
    }
}

TEST_F(TweenTiming, YoyoReturnsAlongTheEaseNotItsMirror) {
    RectTransform* r = NewRect();
    TweenAnchorPosX(r, 100, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Run(1.25f);  // backwards at 0.75 of the curve
    // 0.75 squared is 0.5625. Easing the way back afresh would give 100 x (1 - 0.25 squared) =
    // 93.75 instead.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 56.25f);
}

TEST_F(TweenTiming, EndlessLoopDurationIsInfiniteAndCompleteLeavesItAlone) {
    RectTransform* r = NewRect();
    int completes = 0;
    Tween t = LinearX(r, 100, 0.5f).SetLoops(-1).OnComplete([&] { ++completes; });
    // An endless tween has no end to jump to, so Complete does nothing, and Kill(true) kills
    // without moving the value or calling OnComplete.
    EXPECT_TRUE(std::isinf(t.Duration()));
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    Run(0.25f);
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
    t.Kill(true);  // cannot complete: just killed
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTiming, CallbacksOfAFrameRunValueThenUpdateThenStepThenCompleteThenKill) {
    RectTransform* r = NewRect();
    std::vector<std::string> log;
    LinearX(r, 100, 0.25f)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] {
            // Logging x shows that the new value is already written when OnUpdate runs.
            log.push_back("update " + std::to_string(static_cast<int>(r->anchoredPosition().x)));
        })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    // Two frames of 0.125 s: the first starts the tween and the second ends it, so the closing
    // callbacks all fall in one frame.
    Run(0.25f, 0.125f);
    const std::vector<std::string> want = {"start", "update 50", "update 100",
                                           "step",  "complete",  "kill"};
    EXPECT_EQ(log, want);
}

// A way to end a tween and what it should leave behind. The lambdas in the table capture nothing,
// so they convert to the plain function pointer.
struct EndCase {
    const char* name;
    void (*act)(Tween&);
    float x;  // where the 0 -> 100 linear tween stands afterwards
    int completes;
    int kills;
};

TEST_F(TweenTiming, KillCompleteAndKillWithComplete) {
    const EndCase cases[] = {
        {"Kill", [](Tween& t) { t.Kill(); }, 50, 0, 1},
        {"Complete", [](Tween& t) { t.Complete(); }, 100, 1, 1},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 100, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* r = NewRect();
        int completes = 0, kills = 0;
        Tween t = LinearX(r, 100, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Run(0.5f);
        c.act(t);
        EXPECT_FALSE(t.IsActive());
        Run(1);
        // Were the dead handle still live, this would raise the complete or kill counts checked
        // below.
        t.Kill(true);  // a dead handle does nothing
        EXPECT_FLOAT_EQ(r->anchoredPosition().x, c.x);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, c.kills);
        Engine::Shutdown();
    }
}

TEST_F(TweenTiming, CompleteOnAYoyoEndsWhereTheLastCycleEnds) {
    RectTransform* r = NewRect();
    Tween t = LinearX(r, 100, 1).SetLoops(2, LoopType::Yoyo).SetDelay(5);
    // Completes while the 5 s delay is still running. The second yoyo cycle ends back at the
    // start, hence 0.
    t.Complete();
    EXPECT_EQ(r->anchoredPosition().x, 0);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, AStaleHandleDoesNotReachTheTweenThatReusedItsRecord) {
    RectTransform* r = NewRect();
    Tween old = LinearX(r, 100, 1);
    old.Kill();
    // The new tween may take over the killed one's record, so a handle must be able to tell the
    // two apart.
    Tween fresh = LinearX(r, 100, 1);
    old.Kill();
    old.Pause();
    // If the stale handle reached the new tween, this callback would fire when that tween
    // completes below.
    old.OnComplete([] { FAIL(); });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Run(1.0625f);
    EXPECT_EQ(r->anchoredPosition().x, 100);
}

TEST_F(TweenTiming, PauseHoldsTimeAndDelayAndPlayResumes) {
    RectTransform* r = NewRect();
    Tween t = LinearX(r, 100, 1).SetDelay(0.5f);
    t.Pause();
    // The pause is longer than the delay, so a delay that kept counting would show up as movement.
    Run(1);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(r->anchoredPosition().x, 0);
    t.Play();
    Run(0.75f);
    // 0.75 s after resuming: 0.5 s of delay, then a quarter of the tween.
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 25);
    t.Pause();
    Run(1);
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 25);
}

TEST_F(TweenTiming, RestartRewindsTheValueAndPlaysAgain) {
    RectTransform* r = NewRect();
    int starts = 0;
    Tween t = LinearX(r, 100, 1).OnStart([&] { ++starts; });
    Run(0.5f);
    t.Restart();
    // The value goes back at once, without waiting for a frame.
    EXPECT_EQ(r->anchoredPosition().x, 0);
    EXPECT_EQ(t.Elapsed(), 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 25);
    // OnStart belongs to the first start only; a restart does not fire it again.
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTiming, WithoutAutoKillACompletedTweenStaysAndCanBeRestarted) {
    RectTransform* r = NewRect();
    // Without this the finished tween would be killed and the handle could not restart it. The
    // tween then has to be killed explicitly, as at the end of this test.
    Tween t = LinearX(r, 100, 0.5f).SetAutoKill(false);
    Run(1);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    Run(0.25f);
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 50);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, UnscaledTweensAndDelayedCallsRunUnderTimeScaleZero) {
    RectTransform* scaled = NewRect();
    RectTransform* unscaled = NewRect();
    LinearX(scaled, 100, 0.5f);
    LinearX(unscaled, 100, 0.5f).SetUpdate(true);
    bool realCall = false, gameCall = false;
    Tweens::DelayedCall(0.25f, [&] { realCall = true; });
    // The last argument false puts the call on scaled time. By default a delayed call ignores the
    // time scale.
    Tweens::DelayedCall(
        0.25f, [&] { gameCall = true; }, false);
    Time::timeScale = 0;
    Run(1);
    EXPECT_EQ(scaled->anchoredPosition().x, 0);
    EXPECT_EQ(unscaled->anchoredPosition().x, 100);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(gameCall);
    Time::timeScale = 0.5f;
    // 0.5 s at half speed is 0.25 s of scaled time: just enough for the delayed call, and half of
    // the 0.5 s tween.
    Run(0.5f);
    EXPECT_TRUE(gameCall);
    EXPECT_FLOAT_EQ(scaled->anchoredPosition().x, 50);
}

TEST_F(TweenTiming, ADestroyedTargetEndsItsTweensSilently) {
    RectTransform* r = NewRect();
    RectTransform* other = NewRect();
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween a = LinearX(r, 100, 1).OnUpdate(count).OnComplete(count).OnKill(count);
    Tween paused = TweenScale(r, 2.0f, 1).OnKill(count);
    paused.Pause();
    float v = 0;
    // This tween has no target of its own; the link alone ties its life to the object.
    Tween linked =
        Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetLink(r->gameObject()).OnKill(count);
    LinearX(other, 100, 1);
    Run(0.25f);
    Object::Destroy(r->gameObject());
    Engine::Frame(0.0625f);  // destroyed at the end of this frame
    // The object is only removed at the end of that frame, so updates during it are legitimate.
    // Counting starts afresh here, after which no callback may run, OnKill included.
    calls = 0;
    const float vAtDeath = v;
    Run(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(v, vAtDeath);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(other->anchoredPosition().x, 100);
}

TEST_F(TweenTiming, TweenKillEndsOnlyTheTargetsTweens) {
    RectTransform* a = NewRect();
    RectTransform* b = NewRect();
    LinearX(a, 100, 1);
    TweenScale(a, 3.0f, 1);
    Tween other = LinearX(b, 100, 1);
    Run(0.5f);
    // Returns the number of tweens killed. Passing true completes them first, so both end values
    // are applied.
    EXPECT_EQ(KillTweensOf(a, true), 2);
    EXPECT_EQ(a->anchoredPosition().x, 100);
    EXPECT_EQ(a->localScale().x, 3);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(other.IsPlaying());
    // Only the tween on b is left to kill.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTiming, TweensStartedByACallbackBeginOnTheNextFrame) {
    RectTransform* a = NewRect();
    RectTransform* b = NewRect();
    Tween second;
    LinearX(a, 100, 0.25f).OnComplete([&] { second = LinearX(b, 100, 0.5f); });
    Run(0.25f);
    ASSERT_TRUE(second.IsActive());
    // The new tween exists in this frame but has used no time. The next 0.125 s frame moves it a
    // quarter of the way.
    EXPECT_EQ(second.Elapsed(), 0);
    EXPECT_EQ(b->anchoredPosition().x, 0);
    Engine::Frame(0.125f);
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, 25);
}

TEST_F(TweenTiming, ATweenResumedByACallbackAlsoWaitsForTheNextFrame) {
    RectTransform* a = NewRect();
    RectTransform* b = NewRect();
    Tween held = LinearX(b, 100, 0.5f);
    held.Pause();
    // Resuming must follow the same rule as creating, whatever the order in which the two tweens
    // are updated.
    LinearX(a, 100, 0.25f).OnComplete([&] { held.Play(); });  // created later, runs later
    Run(0.25f);
    EXPECT_EQ(b->anchoredPosition().x, 0);
    Engine::Frame(0.125f);
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, 25);
}

// The counterpart to the callback cases: a tween made before the frame's tween update gets that
// frame's full time.
TEST_F(TweenTiming, TweenCreatedInAnUpdateAdvancesThatSameFrame) {
    RectTransform* r = NewRect();
    LinearX(r, 100, 1);  // created before the frame, as in an Update
    Engine::Frame(0.25f);
    EXPECT_FLOAT_EQ(r->anchoredPosition().x, 25);
}

TEST_F(TweenTiming, ACallbackThatKillsItsOwnTweenIsSafe) {
    RectTransform* r = NewRect();
    // Declared before the tween is made, so that the callback can reach its own handle.
    Tween t;
    int updates = 0;
    t = LinearX(r, 100, 1).OnUpdate([&] {
        ++updates;
        t.Kill();
        LinearX(r, 0, 1);  // may reuse the record at once
    });
    Run(0.5f);
    // The replacement tween keeps running but must not inherit the old OnUpdate, or the count
    // would grow with each frame.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, ShutdownKillsEverythingWithoutCallbacks) {
    RectTransform* r = NewRect();
    bool called = false;
    LinearX(r, 100, 1).OnKill([&] { called = true; }).OnComplete([&] { called = true; });
    Tweens::DelayedCall(1, [&] { called = true; });
    Engine::Shutdown();
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    // Running on past all the durations shows that nothing was merely postponed.
    Run(2);
    EXPECT_FALSE(called);
}

}  // namespace
