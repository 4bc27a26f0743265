#include "core/CreateGroupZone.h"

#include "core/GoalManager.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/InGameState.h"
#include "core/TutorialGate.h"
#include "progress/RowInt.h"
#include "progress/SaveGameManager.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticManager.h"

using namespace engine;

namespace {

bool HasTile(const IntGrid& g) {
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (g(r, c) > 0) return true;
    return false;
}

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
        SaveGameManager::IsAlive() ? SaveGameManager::instance->SavedMatch() : nullptr;
    if (saved) {
        RestoreSavedPieces(*saved);
        if (groupRemain > 0) {
            CheckAllGroup();
            return;
        }
        // Nothing to play with would leave the match stuck for good: deal a new set.
        CreateGroups();
        for (GroupTiles* g : groupTilesInfo) g->PreCheckOnBoard(true);
        return;
    }
    if (UserDataManager::IsAlive()) {
        UserDataModel* profile = UserDataManager::instance->DataModel();
        if (profile && profile->isNewMatch) {
            UserDataManager::instance->SetNewMatch(false);
            if (AnalyticManager::IsAlive()) AnalyticManager::instance->LogMatchStart();
        }
    }
    if (TutorialGate::ScriptsMatch()) return;  // the tutorial hands out the pieces
    CreateGroups();
    for (GroupTiles* g : groupTilesInfo) g->PreCheckOnBoard(true);
}

void CreateGroupZone::RestoreSavedPieces(const SaveGameModel& saved) {
    groupRemain = 0;
    const std::vector<GroupSerialize> none;
    const auto& infos = saved.listGroup ? saved.listGroup->groupsInfo : none;
    // The board has checked the saved pieces' sizes already; the bound here only keeps a
    // record that reached us some other way from sizing an allocation.
    const GridBounds bounds = HolderBar::IsAlive() ? GridBounds{HolderBar::instance->RowNumber(),
                                                                HolderBar::instance->ColNumber()}
                                                   : GridBounds{};
    for (size_t i = 0; i < groupTilesInfo.size(); ++i) {
        IntGrid grid;
        int rotate = 0;
        if (i < infos.size()) {
            grid = RowInt::Deserialize(infos[i].groupArr ? &*infos[i].groupArr : nullptr, bounds)
                       .value_or(IntGrid{});
            rotate = infos[i].curRotate;
        }
        // A slot is active only with a tile in it; a short or empty record leaves it empty.
        if (!HasTile(grid)) grid = IntGrid{};
        groupTilesInfo[i]->CreateGroup(grid, grid.empty() ? 0 : rotate);
        if (groupTilesInfo[i]->IsActive()) groupRemain += 1;
    }
}

void CreateGroupZone::CreateGroups() {
    groupRemain = countGroupCreate;
    for (GroupTiles* g : groupTilesInfo) g->CreateGroup();
}

void CreateGroupZone::RefreshGroups() {
    groupRemain -= 1;
    if (groupRemain <= 0 && !TutorialGate::ScriptsMatch()) CreateGroups();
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
    if (ScoreBelowGoal()) InGameState::instance->SetIsGameOver(MatchEnd::OutOfSpace);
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
