/*
 * Runs a level's goal from the draw to the reward. Start picks the goal table and restores or
 * draws a goal, then LoadGoal publishes it to the score, the level text and the rank icons.
 * GoalScore compares a score with the goal and hands over to CompleteLevel, which records the
 * rewards and moves the level on. The completed state stays set until the next LoadGoal, which
 * then draws a new goal.
 */
#include "core/GoalManager.h"

#include "core/InGameState.h"
#include "core/ThemeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/DifficultyManager.h"
#include "progress/RemoteConfigManager.h"
#include "progress/SaveGameManager.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticFacts.h"

using namespace engine;

namespace {
RankingConfig HeldRank(int level) {
    return ThemeManager::IsAlive()
               ? ThemeManager::instance->RankingConfigs().GetRankingConfig(level)
               : RankingConfig{};
}
RankingConfig NextRank(int level) {
    return ThemeManager::IsAlive()
               ? ThemeManager::instance->RankingConfigs().GetNextRankingConfig(level)
               : RankingConfig{};
}
}  // namespace

std::string GoalManager::LevelText(int level) {
    return "Level " + std::to_string(level);
}

// The stored index counts from 0 and levels from 1, so index 4 is level 5; without a
// DifficultyManager it is level 1.
int GoalManager::LevelPlayed() {
    return (DifficultyManager::IsAlive() ? DifficultyManager::instance->CurIndexLevel() : 0) + 1;
}

void GoalManager::Awake() {
    MonoSingleton::Awake();
    if (instance != this) return;
    if (goalConfigsDefault.goalConfigs.empty()) goalConfigsDefault = GoalConfigs::Load();
    // This hook captures the object, so OnDestroy has to clear it. The analytics hook below
    // captures nothing and checks IsAlive on every call instead.
    ScoreManager::goalSource = [this] { return scoreGoal; };
    AnalyticFacts::fromGoal = [](AnalyticFacts& f) {
        if (!IsAlive()) return;
        f.curLevel = instance->CurLevel();
        f.scoreGoal = instance->ScoreGoal();
    };
}

void GoalManager::OnDestroy() {
    // Only the live instance clears the hook; a duplicate going away must not cut off the real
    // one.
    if (instance == this) ScoreManager::goalSource = nullptr;
    MonoSingleton::OnDestroy();
}

void GoalManager::Start() {
    const bool remote =
        RemoteConfigManager::IsAlive() && !RemoteConfigManager::instance->GoalConfigData().empty();
    goalConfigs =
        remote ? RemoteConfigManager::instance->GoalConfigData() : goalConfigsDefault.goalConfigs;
    const int level = LevelPlayed();
    curRankConfig = HeldRank(level);
    nextRankConfig = NextRank(level);
    // A resumed match keeps the goal it was played against; older saves carry none.
    const SaveGameModel* saved =
        SaveGameManager::IsAlive() ? SaveGameManager::instance->SavedMatch() : nullptr;
    if (saved && saved->goal)
        goal = *saved->goal;
    else
        GoalSet();
    LoadGoal();
}

void GoalManager::GoalSet() {
    goal = GoalConfigs::DrawGoal(goalConfigs, LevelPlayed());
}

void GoalManager::GoalScore(int curScore) {
    // With a goal of 150, a score of 149 leaves 1 and 150 completes. The flag keeps later scores
    // from paying the rewards again.
    if (!isComplete && goal - curScore <= 0) CompleteLevel();
}

void GoalManager::CompleteLevel() {
    isComplete = true;
    // Owed from this moment and written with the level change below: a crash before the
    // claim cannot lose them. A rank this level reaches owes its coins the same way.
    const bool grantsRank = nextRankConfig.levelRequirement == curLevel;
    if (UserDataManager::IsAlive()) {
        UserDataManager::instance->OweLevelReward(levelReward);
        if (grantsRank) UserDataManager::instance->OweRankReward(nextRankConfig.reward);
    }
    // Without a DifficultyManager no level change happens, so the profile is saved here to keep
    // the owed coins.
    if (DifficultyManager::IsAlive())
        DifficultyManager::instance->NextLevel();
    else if (UserDataManager::IsAlive())
        UserDataManager::instance->Save();
    if (InGameState::IsAlive()) InGameState::instance->SetIsGameOver(MatchEnd::LevelCleared);
    if (grantsRank) {
        onRankGranted.Invoke(nextRankConfig);
        // curLevel still holds the cleared level until LoadGoal runs, hence the + 1. Listeners
        // above have already been given the granted rank, which this step replaces.
        curRankConfig = HeldRank(curLevel + 1);
        nextRankConfig = NextRank(curLevel + 1);
    }
}

void GoalManager::LoadGoal() {
    // Must come before the flag is reset: only a completed level draws again, while a replay of an
    // unfinished one keeps its goal.
    if (isComplete) GoalSet();
    isComplete = false;
    ScoreGoal(goal);
    curLevel = LevelPlayed();
    ShowRankIcons();
    if (txtLevel) txtLevel->SetText(LevelText(curLevel));
    if (ScoreManager::IsAlive()) ScoreManager::instance->RefreshGoal();
}

void GoalManager::ShowRankIcons() {
    const Vector2 size{rankIconSize, rankIconSize};
    if (imgRankIcon) {
        const bool grants = curLevel == nextRankConfig.levelRequirement;
        imgRankIcon->gameObject()->SetActive(grants);
        if (grants) imgRankIcon->SetSprite(Sprites::Get(nextRankConfig.icon, size));
    }
    // With no icon named, the image keeps the sprite it already shows.
    if (imgCurRankIcon && !curRankConfig.icon.empty())
        imgCurRankIcon->SetSprite(Sprites::Get(curRankConfig.icon, size));
}
