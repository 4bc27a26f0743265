/*
 * Drives the level goal directly, without board or drops: a test picks a level, feeds scores to
 * GoalScore and checks what follows. Reaching the goal moves the level index on in
 * DifficultyManager, ends the match in InGameState and, on a rank level, raises onRankGranted.
 * StartAtLevel has to come first, since it sets the index that Start reads; NextMatch then loads
 * the following goal. The last test adds a profile on disk to check the coins owed with a clear.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GoalManager.h"
#include "core/InGameState.h"
#include "core/ThemeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/DifficultyManager.h"
#include "progress/UserDataManager.h"
#include "support/ProfileOnDisk.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
// The goal with the level index it reads, the rank table and the match controller; no
// frames run, so the managers' own start-up routines stay out of the way.
class Goals : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::InitState(3);
        GameObject* d = GameObject::Create("Difficulty");
        d->SetActive(false);
        difficulty = d->AddComponent<DifficultyManager>();
        d->SetActive(true);
        difficulty->gameStatChosen = difficulty->gameStats[2];  // the medium level table

        auto* theme = GameObject::Create("Theme")->AddComponent<ThemeManager>();
        // The number after the name is the level whose clearing grants the rank, the last one its
        // coins. With -1 the first rank is held from the start, so level 4 still shows Seed.
        theme->rankingConfigs.rankingConfigsData = {
            {-1, "rank_01", "Seed", 0}, {5, "rank_02", "Sprout", 50}, {12, "rank_03", "Bloom", 90}};
        state = GameObject::Create("State")->AddComponent<InGameState>();

        // The goal object stays inactive until its table, text and icons are assigned, so nothing
        // that runs on activation meets them unset.
        GameObject* g = GameObject::Create("Goal");
        g->SetActive(false);
        goal = g->AddComponent<GoalManager>();
        // Levels 1 to 5 draw a goal from 100 to 150, levels 6 to 10 one from 1000 to 90000.
        goal->goalConfigsDefault.goalConfigs = {{1, 5, 100, 150}, {6, 10, 1000, 90000}};
        goal->txtLevel = GameObject::Create("Level", g->transform())->AddComponent<Text>();
        goal->imgRankIcon = GameObject::Create("Next", g->transform())->AddComponent<Image>();
        goal->imgCurRankIcon = GameObject::Create("Held", g->transform())->AddComponent<Image>();
        g->SetActive(true);
        goal->onRankGranted.Add([this](const RankingConfig& r) {
            granted.push_back(r.name);
            gameOverWhenGranted = state->IsGameOver();
        });
    }
    void TearDown() override { Engine::Shutdown(); }

    void StartAtLevel(int level) {
        // Levels are counted from 1 here but stored from 0: level 3 is index 2.
        difficulty->curIndexLevel = level - 1;
        goal->Start();
    }
    // What the match controller does between matches.
    void NextMatch() {
        // The goal is loaded while the state still holds how the last match ended; the state
        // returns to Playing only afterwards.
        goal->LoadGoal();
        state->SetIsGameOver(MatchEnd::Playing);
    }

    DifficultyManager* difficulty = nullptr;
    InGameState* state = nullptr;
    GoalManager* goal = nullptr;
    std::vector<std::string> granted;
    MatchEnd gameOverWhenGranted = MatchEnd::Playing;
};

TEST_F(Goals, LevelTextAndGoalInForce) {
    StartAtLevel(3);
    EXPECT_EQ(goal->txtLevel->text(), "Level 3");
    EXPECT_GE(goal->ScoreGoal(), 100);
    EXPECT_LE(goal->ScoreGoal(), 150);
    EXPECT_EQ(goal->ScoreGoal(), goal->Goal());
    // With an argument ScoreGoal sets the goal, and a negative one is held at 0.
    goal->ScoreGoal(-20);
    EXPECT_EQ(goal->ScoreGoal(), 0);
}

TEST_F(Goals, ReachingTheGoalCompletesOnceAndMovesTheLevelOn) {
    StartAtLevel(2);
    const int target = goal->ScoreGoal();
    // One point short must not complete; the replay test covers the exact score.
    goal->GoalScore(target - 1);
    EXPECT_FALSE(goal->IsComplete());
    goal->GoalScore(target + 40);
    EXPECT_TRUE(goal->IsComplete());
    EXPECT_EQ(difficulty->CurIndexLevel(), 2);
    EXPECT_EQ(state->IsGameOver(), MatchEnd::LevelCleared);
    goal->GoalScore(target + 80);  // later drops of the same match change nothing
    EXPECT_EQ(difficulty->CurIndexLevel(), 2);
}

TEST_F(Goals, ReplayKeepsTheGoalAndACompletedLevelDrawsANewOne) {
    StartAtLevel(7);
    const int first = goal->ScoreGoal();
    state->SetIsGameOver(MatchEnd::OutOfSpace);  // lost
    NextMatch();
    EXPECT_EQ(goal->ScoreGoal(), first);
    goal->GoalScore(first);
    NextMatch();
    EXPECT_EQ(goal->CurLevel(), 8);
    // Relies on the fixed seed and the wide range of levels 6 to 10; a narrow range could draw the
    // same goal twice.
    EXPECT_NE(goal->ScoreGoal(), first);
    EXPECT_GE(goal->ScoreGoal(), 1000);
}

TEST_F(Goals, ResumedScoreAboveANewGoalWaitsForTheNextScoringDrop) {
    StartAtLevel(1);
    EXPECT_FALSE(goal->IsComplete());  // nothing checks the saved score at start
    // 200 is above the 150 that level 1 can draw at most, so it passes whichever goal came up.
    goal->GoalScore(200);
    EXPECT_TRUE(goal->IsComplete());
}

TEST_F(Goals, RankLevelShowsItsIconAndGrantsTheRankWithTheLevelClear) {
    StartAtLevel(4);
    EXPECT_FALSE(goal->imgRankIcon->gameObject()->activeSelf());
    EXPECT_EQ(goal->CurRankConfig().name, "Seed");
    // Clearing level 4 only leads to rank level 5, where the icon appears; the rank itself is
    // granted when level 5 is cleared.
    goal->GoalScore(goal->ScoreGoal());
    NextMatch();

    ASSERT_EQ(goal->CurLevel(), 5);
    EXPECT_TRUE(goal->imgRankIcon->gameObject()->activeSelf());
    EXPECT_EQ(goal->imgRankIcon->sprite()->name, "rank_02");
    goal->GoalScore(goal->ScoreGoal());
    EXPECT_EQ(granted, (std::vector<std::string>{"Sprout"}));
    // The field starts as Playing, so this holds only if the state was already LevelCleared when
    // the event was raised.
    EXPECT_EQ(gameOverWhenGranted,
              MatchEnd::LevelCleared);  // in the same drop as the level-clear banner
    EXPECT_EQ(goal->CurRankConfig().name, "Sprout");
    EXPECT_EQ(goal->NextRankConfig().name, "Bloom");
    NextMatch();
    EXPECT_FALSE(goal->imgRankIcon->gameObject()->activeSelf());
    EXPECT_EQ(goal->imgCurRankIcon->sprite()->name, "rank_02");
}

TEST_F(Goals, StartPastTheTableUsesTheNumberedLastRank) {
    StartAtLevel(13);
    EXPECT_EQ(goal->CurRankConfig().name, "Bloom1");
    EXPECT_EQ(goal->NextRankConfig().name, "Bloom 2");
    // 212 is the last table level, 12, plus a gap of 200; the coin test below shortens that gap to
    // 4.
    EXPECT_EQ(goal->NextRankConfig().levelRequirement, 212);
}

TEST_F(Goals, ARankReachedOwesItsCoinsInTheLevelChangeRepeatsOfTheLastRankToo) {
    const TempFolder folder;
    // Put back however the test ends: the writes land, the managers go, then the folder.
    struct DataPath {
        std::string before = Application::persistentDataPath();
        // Locals are destroyed in reverse order, so this runs while the folder, declared earlier,
        // still exists. TearDown shuts the engine down once more afterwards.
        ~DataPath() {
            FileWriteQueue::Shared().Flush();
            Engine::Shutdown();
            Application::SetPersistentDataPath(before);
        }
    } const dataPath;
    // Switched before UserDataManager is created, so the profile it writes is the userData.dat in
    // the temporary folder.
    Application::SetPersistentDataPath(folder.path());
    auto* user = GameObject::Create("User")->AddComponent<UserDataManager>();
    ThemeManager::instance->rankingConfigs.gapMaxRank = 4;  // the last rank again at 16, 20...
    struct Clear {
        int level, rankOwed;
    };
    const Clear clears[] = {{11, 0}, {12, 90}, {13, 0}, {15, 0}, {16, 90}, {17, 0}, {20, 90}};
    for (const Clear& c : clears) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        StartAtLevel(c.level);
        goal->GoalScore(goal->ScoreGoal());
        const UserDataModel written = ReadProfile(folder.File("userData.dat"));
        // Starting at level 12 sets index 11 and the clear moves it to 12, so the stored index
        // equals the number of the level just cleared.
        EXPECT_EQ(written.level, c.level);  // the level change...
        EXPECT_EQ(written.levelRewardOwed, 10);
        EXPECT_EQ(written.rankRewardOwed, c.rankOwed);  // ...carries the rank's coins
        // What the popups' claims do, before the next level.
        user->ClaimRankReward(user->RankRewardOwed(), "RankingClaimNormal");
        user->ClaimLevelReward(user->LevelRewardOwed(), "CompleteLvlClaimNormal");
        state->SetIsGameOver(MatchEnd::Playing);
    }
    // Levels 12, 16 and 20 in turn: the first grant has the plain name, the repeats are numbered
    // from 2.
    EXPECT_EQ(granted, (std::vector<std::string>{"Bloom", "Bloom 2", "Bloom 3"}));
    // Seven clears at 10 and three ranks at 90 make 70 + 270 = 340, so no reward is lost or paid
    // twice.
    EXPECT_EQ(user->DataModel()->coin, 7 * 10 + 3 * 90);
}
}  // namespace
