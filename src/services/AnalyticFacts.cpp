#include "services/AnalyticFacts.h"

#include "core/GoalManager.h"
#include "core/InGameState.h"
#include "engine/core/Application.h"
#include "progress/DifficultyManager.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"

AnalyticFacts AnalyticFacts::Read() {
    AnalyticFacts f;
    if (UserDataManager::IsAlive())
        if (const UserDataModel* profile = UserDataManager::instance->DataModel()) {
            f.level = profile->level;
            f.matchCount = profile->matchCount;
            f.playTimeThisMatch = profile->playTimeThisMatch;
        }
    if (GoalManager::IsAlive()) {
        f.curLevel = GoalManager::instance->CurLevel();
        f.scoreGoal = GoalManager::instance->ScoreGoal();
    }
    if (ScoreManager::IsAlive()) {
        f.score = ScoreManager::instance->Score();
        f.scoreMatchCount = ScoreManager::instance->MatchCount();
    }
    if (InGameState::IsAlive()) {
        const InGameState& s = *InGameState::instance;
        f.isReset = s.IsReset();
        f.isGameOver = static_cast<int>(s.IsGameOver());
        f.moveCount = s.MoveCount();
        f.rotateUsed = s.RotateUsed();
    }
    if (DifficultyManager::IsAlive())
        f.curIndexLevel = DifficultyManager::instance->CurIndexLevel();
    f.online = Application::internetReachability() != NetworkReachability::NotReachable;
    return f;
}
