/*
 * Checks the rules behind a forced ad directly on AdManager: the lifetime floor, the moves and
 * seconds since the last ad, and the flag for scoring drops. The fixture boots with no moves and
 * leaves the remote fetch open, so the initial settings hold until a test calls RemoteDone().
 * Tests then report drops through the lifetime count, move `now` and ask CheckShowForceAd(). The
 * last tests check how the remote values replace the initial ones.
 */
#include "support/AdsFixture.h"

using namespace engine;

// The rules of when a forced ad may show, on the initial settings unless said otherwise.
class Schedule : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        Boot(0);
    }
    // `sinceLastAd` drops (at least one) that end at `lifetime`.
    void Moves(int lifetime, int sinceLastAd) {
        // Each call sets the lifetime count and also counts one drop since the last ad. Moves(150,
        // 5) reports 146 to 150, which leaves a lifetime of 150 and five drops.
        for (int i = 1; i <= sinceLastAd; ++i)
            ads->MoveCountSinceFirstPlay(lifetime - sinceLastAd + i);
    }
};

// One row of the rule table: the state before the question, and in `due` the expected answer.
struct ForceCase {
    const char* name;
    int lifetime;
    int sinceLastAd;
    int secondsSinceLastAd;
    bool isMatch;
    bool matchAllowed;
    bool due;
};
// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

// Schedule is already a test class, so the parameter comes in through the interface alone;
// TestWithParam would bring a second Test base.
class ForceRule : public Schedule, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceRule, DecidesFromMovesTimeAndTheMatchFlag) {
    const ForceCase& c = GetParam();
    ads->isShowForceAdMatch = c.matchAllowed;
    Moves(c.lifetime, c.sinceLastAd);
    // The clock has run since Boot() and no ad has closed, so these seconds are the whole time
    // since the last ad.
    now += c.secondsSinceLastAd;
    EXPECT_EQ(ads->CheckShowForceAd(c.isMatch), c.due);
}

// The rows stand on both sides of the limits: 149 and 150 moves in all, 29 and 30 seconds, 4 and 5
// moves, 299 and 300 seconds.
INSTANTIATE_TEST_SUITE_P(
    InitialSettings, ForceRule,
    ::testing::Values(
        // Below 150 lifetime moves nothing is ever due.
        ForceCase{"FloorBlocksAMoment", 149, 149, 100000, false, true, false},
        ForceCase{"FloorBlocksAScoringDrop", 149, 149, 100000, true, true, false},
        // Other moments: 30 s and 5 moves since the last ad.
        ForceCase{"MomentDue", 150, 5, 30, false, true, true},
        ForceCase{"MomentTooSoon", 150, 5, 29, false, true, false},
        ForceCase{"MomentTooFewMoves", 150, 4, 30, false, true, false},
        // A scoring drop ignores the moves since the last ad: only the flag and 300 s.
        ForceCase{"ScoringDue", 150, 1, 300, true, true, true},
        ForceCase{"ScoringTooSoon", 150, 50, 299, true, true, false},
        ForceCase{"ScoringNotAllowed", 150, 50, 300, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Schedule, BelowTheFloorEveryCallerActionRunsAtOnceAndNoAdShows) {
    RemoteDone();
    NetworkUp();
    Interstitial()->Loaded();
    Frames(1);
    // The floor is read after the remote values arrived, so it is 80 and the player stands at 79.
    // Twenty moves, a very long wait and a loaded ad leave the floor as the only obstacle.
    Moves(ads->minMoveToShowForce1stPlay - 1, 20);
    now += 100000;
    int ran = 0;
    for (const char* reason : {"Score", "GameOver", "Pause", "Reset", "Off"})
        ads->ShowForceAd(1, reason, [&] { ++ran; });
    EXPECT_EQ(ran, 5);
    Run(1);
    EXPECT_EQ(Interstitial()->shows, 0);
    EXPECT_FALSE(PopupOpen(PUType::LOADING_AD));
}

TEST_F(Schedule, TheClockOfTheLastAdStartsWithTheApp) {
    // A returning player's first moment still waits its full interval.
    Moves(500, 10);
    // The drops do not touch the clock: it still holds the time of the boot, so 29 seconds are too
    // few and 30 are enough.
    EXPECT_EQ(ads->LastAdTimeStamp(), now);
    now += 29;
    EXPECT_FALSE(ads->CheckShowForceAd(false));
    now += 1;
    EXPECT_TRUE(ads->CheckShowForceAd(false));
}

TEST_F(Schedule, TheLifetimeCountStopsAtTenThousandAndReachesTheProfile) {
    ads->MoveCountSinceFirstPlay(9999);
    ads->MoveCountSinceFirstPlay(10000);
    ads->MoveCountSinceFirstPlay(10001);
    ads->MoveCountSinceFirstPlay(ads->MoveCountSinceFirstPlay() + 1);
    EXPECT_EQ(ads->MoveCountSinceFirstPlay(), AdManager::MAX);
    EXPECT_EQ(user->DataModel()->moveCountTotal, AdManager::MAX);
    // The last two calls no longer raise the lifetime count, but all four still count as drops
    // since the last ad.
    EXPECT_EQ(ads->MoveCountSinceLastAd(), 4);
}

TEST_F(Schedule, TheRemoteValuesInForceReplaceTheInitialOnesEvenAfterAFailedFetch) {
    EXPECT_EQ(ads->minMoveToShowForce1stPlay, 150);
    EXPECT_TRUE(ads->isShowForceAdMatch);
    RemoteDone(false);  // the fetch fails: the remote defaults are what is in force
    EXPECT_TRUE(ads->isLoadedRemote);
    EXPECT_EQ(ads->timeToShowAd, 180);
    EXPECT_EQ(ads->minMoveToShowForce1stPlay, 80);
    EXPECT_FALSE(ads->isShowForceAdMatch);
    EXPECT_EQ(ads->minMoveShowBanner, 20);
    EXPECT_TRUE(ads->isShowForceAdPauseApp);
    EXPECT_EQ(ads->timePauseApp, 30);
}

TEST_F(Schedule, FetchedValuesAreCopiedAllAtOnce) {
    remote->nextValues = {{"timeToShowNextForceAd", 60},     {"minMoveToShowForceFirstPlay", 10},
                          {"minMoveToShowForceNextAd", 2},   {"isShowForcePauseApp", false},
                          {"minTimeShowMatchedForceAd", 90}, {"isShowForceMatch", true}};
    RemoteDone();
    EXPECT_EQ(ads->timeToShowAd, 60);
    EXPECT_EQ(ads->minMoveToShowForce1stPlay, 10);
    EXPECT_EQ(ads->minMoveToShowForce2Ads, 2);
    EXPECT_FALSE(ads->IsShowForceAdPauseApp());
    Moves(10, 2);
    now += 60;
    // Ten moves, two since the last ad and 60 seconds meet each fetched limit exactly.
    EXPECT_TRUE(ads->CheckShowForceAd(false));
    now += 30;
    // Asking does not restart the clock, so 60 and 30 add up to the 90 seconds a scoring drop
    // needs here.
    EXPECT_TRUE(ads->CheckShowForceAd(true));
}
