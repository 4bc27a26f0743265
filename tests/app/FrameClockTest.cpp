#include <gtest/gtest.h>

#include <vector>

#include "app/FrameClock.h"
#include "engine/core/Application.h"

using namespace engine;

namespace {

using Clock = FrameClock::Clock;
using std::chrono::duration;

// A clock that moves only when the test does work or the frame clock sleeps.
struct FakeTime {
    Clock::time_point t = Clock::time_point{} + std::chrono::seconds(100);
    std::vector<Clock::time_point> wakes;
    FrameClock::Source source() {
        return {[this] { return t; },
                [this](Clock::time_point until) {
                    if (until > t) t = until;
                    wakes.push_back(t);
                }};
    }
    void Work(double seconds) {
        t += std::chrono::duration_cast<Clock::duration>(duration<double>(seconds));
    }
};

double Seconds(Clock::duration d) {
    return duration<double>(d).count();
}

class FrameClockTest : public ::testing::Test {
  protected:
    void SetUp() override { Application::targetFrameRate = 60; }
    void TearDown() override { Application::targetFrameRate = 60; }
    // One frame of `work` seconds that presents for `present` seconds.
    std::vector<double> Run(FrameClock& clock, int frames, double work, double present = 0) {
        std::vector<double> starts;
        for (int i = 0; i < frames; ++i) {
            clock.NextDt();
            starts.push_back(Seconds(time.t.time_since_epoch()));
            time.Work(work);
            if (present > 0) {
                time.Work(present);
                clock.NotePresent(present);
            }
            clock.WaitForNextFrame();
        }
        return starts;
    }
    FakeTime time;
};

}  // namespace

TEST_F(FrameClockTest, FramesStartOnAFixedScheduleWhateverTheWorkTakes) {
    for (double work : {0.0004, 0.0031, 0.0149, 0.0163}) {
        time = FakeTime{};
        FrameClock fresh(0, false, time.source());
        auto starts = Run(fresh, 121, work);
        // 120 frames take exactly two seconds: no rounding of the sleep makes them faster.
        EXPECT_NEAR(starts.back() - starts.front(), 2.0, 1e-6) << "work " << work;
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 1e-6) << "work " << work;
    }
}

TEST_F(FrameClockTest, ALateFrameRestartsTheScheduleWithoutABurst) {
    FrameClock clock(0, false, time.source());
    Run(clock, 10, 0.002);
    clock.NextDt();
    time.Work(0.05);  // a frame of 50 ms
    clock.WaitForNextFrame();
    auto starts = Run(clock, 10, 0.002);
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 1e-6) << "frame " << i;
}

TEST_F(FrameClockTest, FollowsADisplayThatHoldsThePresent) {
    // A display a little faster than the target: the present returns on its refresh,
    // just before the schedule's deadline, and the next frame starts at once.
    FrameClock clock(0, false, time.source());
    const double refresh = 1 / 60.2;
    const double work = 0.003;
    std::vector<double> starts;
    for (int i = 0; i < 200; ++i) {
        clock.NextDt();
        starts.push_back(Seconds(time.t.time_since_epoch()));
        time.Work(work);
        time.Work(refresh - work);  // blocked in the present until the refresh
        clock.NotePresent(refresh - work);
        clock.WaitForNextFrame();
    }
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i] - starts[i - 1], refresh, 1e-6) << "frame " << i;
}

TEST_F(FrameClockTest, FixedStepsAndHeadlessRunsNeverSleep) {
    FrameClock fixed(0.0166, false, time.source());
    EXPECT_DOUBLE_EQ(fixed.NextDt(), 0.0166);
    Run(fixed, 5, 0.001);
    FrameClock headless(0, true, time.source());
    EXPECT_DOUBLE_EQ(headless.NextDt(), 1.0 / 60);
    Application::targetFrameRate = 0;
    FrameClock unpaced(0, false, time.source());
    Run(unpaced, 5, 0.001);
    EXPECT_TRUE(time.wakes.empty());
}
