/*
 * Covers the life of an event in AnalyticManager, from the waiting list to the service. Until
 * Initialization succeeds, logged events collect in listWaitEvents; it then sends them in order,
 * followed by OpenGame, and later events go straight out. The tests also fix what happens when the
 * service refuses an event or isn't there, and how the user id is kept between starts.
 */
#include "platform/InstallId.h"
#include "support/AnalyticsTestSupport.h"

using namespace engine;

using Params = std::vector<AnalyticsParameter>;

TEST_F(AnalyticsTest, EventsBeforeReadinessAreFlushedInOrderThenOpenGame) {
    auto* m = MakeManager({.level = 4, .matchCount = 9});
    // The first and third events are of the same kind with different values, so if they shared
    // stored parameters, the first would arrive with -20 instead of 50.
    m->LogCoinChange(50, "Revive");
    m->LogTutorial(3);
    m->LogCoinChange(-20, "BuyRotate");
    EXPECT_TRUE(service->events.empty());
    ASSERT_EQ(m->listWaitEvents.size(), 3u);

    m->Initialization();

    EXPECT_TRUE(m->isInitSuccess);
    EXPECT_TRUE(m->listWaitEvents.empty());
    EXPECT_TRUE(service->collectionEnabled);
    EXPECT_EQ(service->Names(),
              (std::vector<std::string>{"CoinChange", "Tutorial3", "CoinChange", "OpenGame"}));
    // Each waiting event kept its own parameters although the builders share one map.
    EXPECT_EQ(service->events[0].Value("Amount"), "50");
    EXPECT_EQ(service->events[0].Value("Source"), "Revive");
    EXPECT_EQ(service->events[2].Value("Amount"), "-20");
    EXPECT_EQ(service->events[2].Value("Source"), "BuyRotate");
    // The level is sent plus one: level 4 and match 9 give "5_9".
    EXPECT_EQ(service->events[3].parameters, (Params{{"Level_Matchnumber", "5_9"}}));

    // Ready now: the next event goes at once.
    m->LogTutorial(0);
    EXPECT_EQ(service->events.back().name, "Tutorial0");
}

TEST_F(AnalyticsTest, UserIdIsTheInstallIdKeptInTheDataFolder) {
    auto* m = MakeManager();
    m->Initialization();
    std::string first = service->userId;
    EXPECT_TRUE(InstallId::LooksValid(first)) << first;
    EXPECT_EQ(InstallId::LoadOrCreate(dir.string()), first);  // the same on the next start

    // A damaged id file gives a fresh, valid id rather than sending the damage.
    std::ofstream(dir / InstallId::kFileName) << "not an id";
    // The temporary stream above has already closed and written its text by now, so this call
    // meets the damaged file.
    std::string again = InstallId::LoadOrCreate(dir.string());
    EXPECT_TRUE(InstallId::LooksValid(again));
    EXPECT_NE(again, first);
}

TEST_F(AnalyticsTest, AFailingWaitingEventIsReportedAndTheFlushGoesOn) {
    auto* m = MakeManager();
    m->LogTutorial(1);
    m->LogTutorial(2);
    m->LogTutorial(3);
    service->failOn = "Tutorial2";
    m->Initialization();
    // The refused event's place is taken by a LogDebug event that names it under "function" and
    // carries the service's message under "log". Tutorial3 and OpenGame still follow.
    ASSERT_EQ(service->Names(),
              (std::vector<std::string>{"Tutorial1", "LogDebug", "Tutorial3", "OpenGame"}));
    const auto& debug = service->events[1];
    EXPECT_EQ(debug.Value("type"), "4");
    EXPECT_EQ(debug.Value("function"), "Tutorial2");
    EXPECT_EQ(debug.Value("className"), "AnalyticManager");
    EXPECT_EQ(debug.Value("feature"), "LogAnalytic");
    EXPECT_EQ(debug.Value("log"), "service refused Tutorial2");
}

TEST_F(AnalyticsTest, ASendFailureIsLoggedAndLaterEventsStillGo) {
    auto* m = MakeManager();
    m->Initialization();
    service->failOn = "Tutorial5";
    m->LogTutorial(5);
    m->LogTutorial(6);
    EXPECT_TRUE(Logged("Log event failllllllllllllllTutorial5 | service refused Tutorial5"));
    EXPECT_EQ(service->events.back().name, "Tutorial6");
}

TEST_F(AnalyticsTest, WithoutAServiceEventsKeepWaiting) {
    AnalyticsServices::Install(nullptr);
    auto* m = MakeManager();
    m->LogTutorial(1);
    m->Initialization();
    EXPECT_FALSE(m->isInitSuccess);
    // One waiting event means that Tutorial1 wasn't dropped and that OpenGame wasn't queued behind
    // it.
    EXPECT_EQ(m->listWaitEvents.size(), 1u);
}

TEST_F(AnalyticsTest, OpenGameGoesOncePerRun) {
    auto* m = MakeManager();
    m->Initialization();
    m->Initialization();
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"OpenGame"}));
}

TEST_F(AnalyticsTest, AbsentValuesAreLeftOut) {
    auto* m = MakeManager();
    m->Initialization();
    AnalyticParams p;
    p.Set("a", 1);
    // AnalyticParams does store a key with an absent value; it is left out only when the event is
    // sent.
    p.Set("gone", AnalyticValue());
    p.Set("b", 2.5f);
    m->LogEventFirebase("Custom", p);
    EXPECT_EQ(service->events.back().parameters, (Params{{"a", "1"}, {"b", "2.5"}}));
}
