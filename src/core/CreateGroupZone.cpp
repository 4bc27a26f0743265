#include "core/CreateGroupZone.h"

#include "core/GoalManager.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "progress/RowInt.h"
#include "progress/SaveGameManager.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticManager.h"

namespace {

bool ScoreBelowGoal() {
    // Without a goal (no level set up), no score has reached it.
    if (!GoalManager::IsAlive()) return true;
    const int score = ScoreManager::IsAlive() ? ScoreManager::instance->Score() : 0;
    return score < GoalManager::instance->ScoreGoal();
}

}  // namespace

void CreateGroupZone::Awake() {
    MonoSingleton::Awake();
    if (instance != this) return;
    countGroupCreate = static_cast<int>(groupTilesInfo.size());
}

void CreateGroupZone::Start() {
    const SaveGameModel* saved =
        SaveGameManager::IsAlive() ? SaveGameManager::instance->DataModel() : nullptr;
    if (saved && saved->isSave) {
        groupRemain = 0;
        if (saved->listGroup) {
            const auto& infos = saved->listGroup->groupsInfo;
            for (size_t i = 0; i < infos.size() && i < groupTilesInfo.size(); ++i) {
                const auto& info = infos[i];
                IntGrid grid = info.groupArr ? RowInt::Deserialize(*info.groupArr) : IntGrid{};
                groupTilesInfo[i]->CreateGroup(grid, info.curRotate);
                if (groupTilesInfo[i]->IsActive()) groupRemain += 1;
            }
        }
        CheckAllGroup();
        return;
    }
    if (UserDataManager::IsAlive()) {
        UserDataModel* profile = UserDataManager::instance->DataModel();
        if (profile && profile->isNewMatch) {
            UserDataManager::instance->SetNewMatch(false);
            if (AnalyticManager::IsAlive()) AnalyticManager::instance->LogMatchStart();
        }
    }
    CreateGroups();
    for (GroupTiles* g : groupTilesInfo) g->PreCheckOnBoard(true);
}

void CreateGroupZone::CreateGroups() {
    groupRemain = countGroupCreate;
    for (GroupTiles* g : groupTilesInfo) g->CreateGroup();
}

void CreateGroupZone::RefreshGroups() {
    groupRemain -= 1;
    if (groupRemain <= 0) CreateGroups();
    CheckAllGroup();
}

void CreateGroupZone::CheckAllGroup() {
    for (GroupTiles* g : groupTilesInfo)
        if (g->IsActive()) g->PreCheckOnBoard(HolderBar::instance->CheckCanPutGroupOnBoard(g));
}

void CreateGroupZone::CheckGameOver() {
    for (GroupTiles* g : groupTilesInfo)
        if (g->IsActive() && HolderBar::instance->CheckCanPutGroupOnBoard(g)) return;
    // Below the goal the match is lost; at or above it the level was already cleared.
    if (ScoreBelowGoal()) InGameState::instance->set_IsGameOver(-1);
}

void CreateGroupZone::CreateGroup(const std::vector<IntGrid>& arrValue) {
    groupRemain = static_cast<int>(arrValue.size());
    for (size_t i = 0; i < arrValue.size() && i < groupTilesInfo.size(); ++i) {
        groupTilesInfo[i]->CreateGroup(arrValue[i], 0);
        groupTilesInfo[i]->PreCheckOnBoard(true);
    }
}

void CreateGroupZone::RestartGame() {
    for (GroupTiles* g : groupTilesInfo) g->RestartGame();
    Start();
}

Vector3 CreateGroupZone::GroupPos(int id, bool isRotate) const {
    if (id < 0 || id >= static_cast<int>(groupTilesInfo.size())) return {};
    return groupTilesInfo[id]->GetStartPos(isRotate);
}

bool CreateGroupZone::IsIdle() const {
    if (InGameState::IsAlive() &&
        (InGameState::instance->IsDrag() || InGameState::instance->IsEndDrag()))
        return false;
    for (GroupTiles* g : groupTilesInfo)
        if (g->IsActive() && !g->IsAnimationEnd()) return false;
    return true;
}
