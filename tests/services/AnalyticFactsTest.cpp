/*
 * Checks that AnalyticFacts::Read gathers its values from the components alive at the moment of
 * the call. The tests create the owners, change them through their own fields and methods, and
 * read the facts again. A missing owner gives zeros, both before it is created and after the
 * engine has shut down.
 */
#include "core/GoalManager.h"
#include "core/InGameState.h"
#include "progress/DifficultyManager.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"
#include "support/AnalyticsTestSupport.h"

using namespace engine;

TEST_F(AnalyticsTest, FactsComeFromTheLiveProfileAndTheNetwork) {
    EXPECT_EQ(AnalyticFacts::Read().matchCount, 0) << "no profile yet";
    GameObject::Create("UserDataManager")->AddComponent<UserDataManager>();
    // The network state is sampled inside Read: `f` stays offline although the setting changes
    // right after it, and only the second Read sees the connection.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    AnalyticFacts f = AnalyticFacts::Read();
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(f.level, -1);
    EXPECT_EQ(f.matchCount, 1) << "a new player's first match";
    EXPECT_FALSE(f.online);
    EXPECT_TRUE(AnalyticFacts::Read().online);

    // A new player's first start: "OpenGame" with level 0 and match 1.
    auto* go = GameObject::Create("AnalyticManager");
    // Built without MakeManager, so the event describes the live profile. The level is sent plus
    // one: -1 becomes 0.
    go->AddComponent<AnalyticManager>()->Initialization();
    EXPECT_EQ(service->events.back().Value("Level_Matchnumber"), "0_1");
}

TEST_F(AnalyticsTest, EveryPartOfTheFactsComesFromItsLiveOwner) {
    auto* difficulty = GameObject::Create("Difficulty")->AddComponent<DifficultyManager>();
    auto* score = GameObject::Create("Score")->AddComponent<ScoreManager>();
    auto* goal = GameObject::Create("Goal")->AddComponent<GoalManager>();
    auto* game = GameObject::Create("Game")->AddComponent<InGameState>();
    // The values differ from field to field, so facts taken from the wrong owner or member would
    // show.
    difficulty->curIndexLevel = 6;
    score->score = 120;
    score->matchCount = 4;
    goal->curLevel = 7;
    goal->ScoreGoal(300);
    game->DecreaseRotateOnRotate();
    game->SetIsGameOver(MatchEnd::OutOfSpace);

    const AnalyticFacts f = AnalyticFacts::Read();
    EXPECT_EQ(f.curIndexLevel, 6);
    EXPECT_EQ(f.score, 120);
    EXPECT_EQ(f.scoreMatchCount, 4);
    EXPECT_EQ(f.curLevel, 7);
    EXPECT_EQ(f.scoreGoal, 300);
    // OutOfSpace reads as -1, the state that LogMatchEnd reports as "Lose".
    EXPECT_EQ(f.isGameOver, -1);
    EXPECT_EQ(f.rotateUsed, 1);

    // An owner that has gone reads as zeros again.
    Engine::Shutdown();
    const AnalyticFacts gone = AnalyticFacts::Read();
    EXPECT_EQ(gone.score, 0);
    EXPECT_EQ(gone.scoreGoal, 0);
    EXPECT_EQ(gone.isGameOver, 0);
    EXPECT_EQ(gone.curIndexLevel, 0);
}
