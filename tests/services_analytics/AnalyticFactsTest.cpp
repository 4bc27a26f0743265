/*
 * Checks that analytic facts follow the live profile and network state, and that the first
 * OpenGame event carries them.
 */
#include "AnalyticsTestSupport.h"
#include "progress/UserDataManager.h"

TEST_F(AnalyticsTest, FactsComeFromTheLiveProfileAndTheNetwork) {
    EXPECT_EQ(AnalyticFacts::Read().matchCount, 0) << "no profile yet";
    GameObject::Create("UserDataManager")->AddComponent<UserDataManager>();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // A snapshot: it stays offline after the network returns below.
    AnalyticFacts f = AnalyticFacts::Read();
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(f.level, -1);
    EXPECT_EQ(f.matchCount, 1) << "a new player's first match";
    EXPECT_FALSE(f.online);
    EXPECT_TRUE(AnalyticFacts::Read().online);

    // A new player's first start: "OpenGame" with level 0 and match 1.
    auto* go = GameObject::Create("AnalyticManager");
    go->AddComponent<AnalyticManager>()->Initialization();
    // Level and match joined by an underscore; level -1 is sent as 0.
    EXPECT_EQ(service->events.back().Value("Level_Matchnumber"), "0_1");
}
