/*
 * Drives coroutines through hand-stepped engine frames and checks when they start, resume and
 * stop. A component starts them with StartCoroutine, which runs the routine up to its first wait;
 * later parts run inside Engine::Frame. Routines report through the shared log or through pointers
 * to the test's locals, which the test compares between frames. The fixture empties the log before
 * a test and shuts the engine down after it, so frame numbers and clocks begin afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Marker and NextFrameThenEnd both append here, so the order of entries is the order in which they
// ran.
std::vector<std::string> log;

// Records where in the frame a routine resumes, relative to Update and LateUpdate.
struct Marker : Behaviour {
    void Update() override { log.push_back("U" + std::to_string(Time::frameCount)); }
    void LateUpdate() override { log.push_back("L" + std::to_string(Time::frameCount)); }
};

struct Host : Behaviour {};

Routine NextFrameThenEnd() {
    log.push_back("r0");
    co_await NextFrame{};
    log.push_back("r" + std::to_string(Time::frameCount));
    co_await WaitForEndOfFrame{};
    log.push_back("e" + std::to_string(Time::frameCount));
}

class Routines : public ::testing::Test {
  protected:
    void SetUp() override { log.clear(); }
    void TearDown() override { Engine::Shutdown(); }
};

TEST_F(Routines, WaitsResumeBetweenUpdateAndLateUpdateAndEndOfFrameAfter) {
    GameObject::Create("m")->AddComponent<Marker>();
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    // Gives the U1 and L1 entries, so the routine starts with the frame count already at 1.
    Engine::Frame(0.01);  // frame 1: Marker starts
    host->StartCoroutine(NextFrameThenEnd());
    EXPECT_EQ(log.back(), "r0") << "runs synchronously to its first wait";
    Engine::Frame(0.01);  // frame 2
    // The end-of-frame wait begins in the middle of frame 2 and is over in that same frame, hence
    // e2 and not e3.
    EXPECT_EQ(log, (std::vector<std::string>{"U1", "L1", "r0", "U2", "r2", "L2", "e2"}));
}

// Both kinds of wait report the realtime clock, so their end times can be compared. The caller's
// -1 stays in place until the wait is over.
Routine SecondsWaiter(float s, bool realtime, double* resumedAt) {
    if (realtime)
        co_await WaitForSecondsRealtime(s);
    else
        co_await WaitForSeconds(s);
    *resumedAt = Time::realtimeSinceStartup;
}

TEST_F(Routines, GameTimeWaitsFreezeUnderTimeScaleZeroRealtimeDoNot) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    double game = -1, real = -1;
    host->StartCoroutine(SecondsWaiter(0.5f, false, &game));
    host->StartCoroutine(SecondsWaiter(0.5f, true, &real));
    // Set before the first frame, so the ten frames add nothing to game time while realtime
    // reaches 1.0.
    Time::timeScale = 0;
    for (int i = 0; i < 10; ++i) Engine::Frame(0.1);
    EXPECT_LT(game, 0) << "game time stood still";
    EXPECT_NEAR(real, 0.5, 1e-6) << "resumes on the first frame at or after its time";
    Time::timeScale = 1;
    for (int i = 0; i < 6; ++i) Engine::Frame(0.1);
    // The whole 0.5 s was still to run after the freeze: 1.0 + 5 * 0.1 = 1.5. The sixth frame
    // comes after the routine has resumed.
    EXPECT_NEAR(game, 1.5, 1e-6);
}

TEST_F(Routines, ZeroSecondWaitStillEndsOnTheNextFrame) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    double at = -1;
    // Moves the clock to 0.1 before the start, so 0.2 below means exactly one frame later.
    Engine::Frame(0.1);
    host->StartCoroutine(SecondsWaiter(0, false, &at));
    EXPECT_LT(at, 0);
    Engine::Frame(0.1);
    EXPECT_NEAR(at, 0.2, 1e-6);
}

Routine UntilFlag(bool* flag, int* resumes) {
    // The lambda copies the pointer, not the flag, so it sees changes the test makes later.
    co_await WaitUntil([flag] { return *flag; });
    ++*resumes;
}

Routine Forever(int* ticks) {
    while (true) {
        ++*ticks;
        co_await NextFrame{};
    }
}

TEST_F(Routines, StopsWhenObjectDeactivatedOrDestroyed) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int ticks = 0;
    host->StartCoroutine(Forever(&ticks));
    Engine::Frame(0.01);
    Engine::Frame(0.01);
    // One tick from StartCoroutine itself and one from each of the two frames.
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(false);
    Engine::Frame(0.01);
    EXPECT_EQ(ticks, 3);
    host->gameObject()->SetActive(true);
    Engine::Frame(0.01);
    EXPECT_EQ(ticks, 3) << "deactivation ends routines for good";

    host->StartCoroutine(Forever(&ticks));
    Object::Destroy(host->gameObject());
    Engine::Frame(0.01);
    // Sampled after the frame that follows Destroy, so the test does not depend on whether the
    // routine still ticks in that frame.
    int after = ticks;
    Engine::Frame(0.01);
    EXPECT_EQ(ticks, after);
    // Catches a routine that no longer ticks but is still held by the scheduler.
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(Routines, WaitUntilAndStopCoroutine) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    bool flag = false;
    int resumes = 0;
    host->StartCoroutine(UntilFlag(&flag, &resumes));
    auto stopped = host->StartCoroutine(UntilFlag(&flag, &resumes));
    Engine::Frame(0.01);
    // Has to come before the flag is raised; both routines share flag and counter, so a count of 1
    // means the handle stopped its own routine and left the other waiting.
    host->StopCoroutine(stopped);
    flag = true;
    Engine::Frame(0.01);
    EXPECT_EQ(resumes, 1);
}

Routine Child(std::vector<std::string>* out) {
    out->push_back("child start");
    co_await NextFrame{};
    out->push_back("child end");
}

Routine Parent(std::vector<std::string>* out) {
    co_await Child(out);
    out->push_back("parent after child");
}

TEST_F(Routines, ParentResumesWhenChildFinishes) {
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> out;
    host->StartCoroutine(Parent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"child start"}));
    Engine::Frame(0.01);
    // The parent goes on in the frame in which its child ends, with no extra frame between them.
    EXPECT_EQ(out, (std::vector<std::string>{"child start", "child end", "parent after child"}));
}
}  // namespace
