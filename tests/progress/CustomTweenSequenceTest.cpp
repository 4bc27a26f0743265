/*
 * Checks how a tween sequence holds, starts and times the tweens given to it by Join and Append.
 * The tests build short linear moves, hand them over, call Play and then step the engine frame by
 * frame, comparing elapsed times and the moment onComplete runs. Engine state is global, so it is
 * shut down after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "progress/CustomTweenSequence.h"

using namespace engine;

namespace {

class TweenSequence : public ::testing::Test {
  protected:
    void TearDown() override { Engine::Shutdown(); }
    // The default step of 1/16 s is exact in binary, so summed frame times hit values such as 0.25
    // without drift. Adding 0.5 rounds the frame count to the nearest whole number: 0.25 s gives 4
    // frames.
    static void Run(float seconds, float dt = 0.0625f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Engine::Frame(dt);
    }
    RectTransform* NewRect() { return GameObject::Create("r")->transform(); }
    Tween LinearX(float d) { return TweenAnchorPosX(NewRect(), 100, d).SetEase(Ease::Linear); }
};

TEST_F(TweenSequence, JoinedTweensAreHeldUntilPlay) {
    CustomTweenSequence seq;
    Tween a = LinearX(0.5f).SetDelay(0.25f);
    seq.Join(a);
    Run(1);
    EXPECT_EQ(a.Elapsed(), 0);
    EXPECT_FALSE(a.IsPlaying());
    seq.Play();
    Run(0.25f);  // the delay counts from Play
    EXPECT_EQ(a.Elapsed(), 0);
    Run(0.25f);
    EXPECT_FLOAT_EQ(a.Elapsed(), 0.25f);
}

TEST_F(TweenSequence, TweensJoinedAfterAnAppendStartWithTheNextAppendedOne) {
    CustomTweenSequence seq;
    Tween a = LinearX(1), b = LinearX(0.3f), c = LinearX(1), d = LinearX(1);
    bool bOwn = false;
    b.OnComplete([&] { bOwn = true; });
    seq.Join(a);
    seq.Append(b);
    seq.Join(c);
    seq.Append(d);
    seq.Play();
    int frames = 0;
    // The 0.05 s steps carry b past its 0.3 s, and the cap of 100 frames keeps the loop finite
    // should b never end. a lasts 1 s, so it must still be playing at each check.
    while (b.IsActive() && frames < 100) {
        EXPECT_TRUE(a.IsPlaying());
        EXPECT_FALSE(c.IsPlaying());
        EXPECT_FALSE(d.IsPlaying());
        Engine::Frame(0.05);
        ++frames;
    }
    EXPECT_TRUE(bOwn);  // b's own completion still runs
    EXPECT_TRUE(c.IsPlaying());
    EXPECT_TRUE(d.IsPlaying());
    // c and d show exactly 0.25 s here, so they began at zero in the frame that completed b.
    Run(0.25f);
    EXPECT_FLOAT_EQ(c.Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(d.Elapsed(), 0.25f);
}

TEST_F(TweenSequence, EndTimesAddDurationsWithLoopsDelaysAndPreviousAppends) {
    CustomTweenSequence seq;
    Tween a = LinearX(0.5f).SetDelay(0.25f);
    Tween b = LinearX(0.25f).SetDelay(0.125f);
    Tween c = LinearX(0.5f).SetDelay(0.25f);
    Tween d = LinearX(0.25f).SetLoops(3);
    seq.Join(a);
    EXPECT_FLOAT_EQ(seq.longestTweenDuration, 0.75f);
    seq.Append(b);
    EXPECT_FLOAT_EQ(seq.prevDuraion, 0.375f);
    EXPECT_EQ(seq.longestTween, a);
    // c starts when b ends, so its end is 0.375 + 0.25 + 0.5 = 1.125, which passes the 0.75 of a.
    seq.Join(c);
    EXPECT_FLOAT_EQ(seq.longestTweenDuration, 1.125f);
    EXPECT_EQ(seq.longestTween, c);
    // Three loops of 0.25 s make 0.75, added to the 0.375 at which b ends.
    seq.Append(d);
    EXPECT_FLOAT_EQ(seq.prevDuraion, 1.125f);
    EXPECT_EQ(seq.longestTween, c);  // 1.125 is not greater than 1.125
    EXPECT_EQ(seq.tweens.size(), 4u);
    EXPECT_EQ(seq.firstPlayTween.size(), 2u);
    EXPECT_EQ(seq.lastAppendTween, d);
}

struct LongestCase {
    const char* name;
    float joined;    // duration of the tween joined with the first appended one
    float appended;  // duration of the first appended one
    float doneAt;    // when onComplete runs
};

TEST_F(TweenSequence, OnCompleteRunsWhenTheLastEndingTweenCompletes) {
    const LongestCase cases[] = {
        {"joined ends last", 1.0f, 0.25f, 1.0f},
        {"appended ends last", 0.25f, 0.75f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CustomTweenSequence seq;
        float doneAt = -1, t = 0;
        seq.onComplete = [&] { doneAt = t; };
        seq.Join(LinearX(c.joined));
        seq.Append(LinearX(c.appended));
        seq.Play();
        for (int i = 0; i < 40; ++i) {
            // The clock moves before the frame, so a callback inside that frame reads the time at
            // its end.
            t += 0.0625f;
            Engine::Frame(0.0625);
        }
        EXPECT_FLOAT_EQ(doneAt, c.doneAt);
        Engine::Shutdown();
    }
}

TEST_F(TweenSequence, AChainOfInstantTweensStillReportsItsEnd) {
    CustomTweenSequence seq;
    bool done = false;
    seq.onComplete = [&] { done = true; };
    // A zero-length tween must still complete through a frame, or code waiting for onComplete
    // would hang.
    seq.Append(LinearX(0));
    seq.Play();
    Engine::Frame(0.016);
    EXPECT_TRUE(done);
}

TEST_F(TweenSequence, PlayWithoutTweensDoesNothing) {
    CustomTweenSequence seq;
    seq.onComplete = [] { FAIL(); };
    seq.Play();
    Run(0.5f);
}

}  // namespace
