/*
 * Adapts the tutorial's requests to the match's singletons. Each call looks its manager up afresh
 * and holds no state between calls, so managers may come and go. When one is absent, commands do
 * nothing and queries answer with a neutral value: null, an empty list, a zero vector, or a fixed
 * default. The two authored objects take precedence over what the managers offer.
 */
#include "tutorial/MatchTutorialLink.h"

#include "core/CreateGroupZone.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/HolderTile.h"
#include "core/InGameState.h"
#include "core/RotateBtn.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progress/BonusInfo.h"
#include "progress/DifficultyManager.h"
#include "progress/PoolElem.h"
#include "progress/RemoteConfigManager.h"
#include "progress/SaveGameManager.h"
#include "progress/ScoreManager.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticManager.h"

using namespace engine;

namespace {

// Needs both the manager and its loaded data, so callers may dereference DataModel() without a
// check of their own.
UserDataManager* Profile() {
    return UserDataManager::IsAlive() && UserDataManager::instance->DataModel()
               ? UserDataManager::instance
               : nullptr;
}

// Null covers three cases alike: no tray, a slot number outside the tray, and a slot that holds no
// piece.
GroupTiles* Slot(int slot) {
    if (!CreateGroupZone::IsAlive()) return nullptr;
    const auto& slots = CreateGroupZone::instance->GroupTilesInfo();
    return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[slot] : nullptr;
}

Vector3 PositionOf(const GameObject* go) {
    return go ? go->transform()->position() : Vector3{};
}

}  // namespace

int MatchTutorialLink::CurrentLevel() const {
    // The manager counts levels from 0 and the segment table from 1, so index 3 is reported as
    // level 4. Without the manager the answer is the first level.
    return DifficultyManager::IsAlive() ? DifficultyManager::instance->CurIndexLevel() + 1 : 1;
}

int MatchTutorialLink::StoredTutorialStep() const {
    UserDataManager* p = Profile();
    // Without a profile 0 is returned, which lies below every segment's first step, so each
    // segment then counts as unseen.
    return p ? p->DataModel()->tutorialStep : 0;
}

void MatchTutorialLink::StoreTutorialStep(int step) {
    if (UserDataManager* p = Profile()) p->SetTutStep(step);
}

void MatchTutorialLink::SaveMatch() {
    if (SaveGameManager::IsAlive()) SaveGameManager::instance->SaveGame();
}

int MatchTutorialLink::FreeRotateOpenGame() const {
    return RemoteConfigManager::IsAlive() ? RemoteConfigManager::instance->FreeRotateOpenGame()
                                          : 30;
}

int MatchTutorialLink::FreeRotatePerMatch() const {
    return InGameState::MAX_ROTATE_PER_MATCH;
}

void MatchTutorialLink::GrantRotates(int amount) {
    UserDataManager* p = Profile();
    // Leaving on zero also skips the shop effect, so an empty gift shows nothing.
    if (!p || amount == 0) return;
    // A gift: the rotate displays count up to the new balance.
    p->tempRotateClaimed += amount;
    p->RotateChangeAmount(amount, true);
    p->ShopEffect();
}

void MatchTutorialLink::LogTutorial(int n) {
    if (AnalyticManager::IsAlive()) AnalyticManager::instance->LogTutorial(n);
}

void MatchTutorialLink::CreateTile(int row, int col, int value, float duration, float delay) {
    // Coordinates without a holder are dropped here, before the cell is cleared.
    if (!HolderBar::IsAlive() || !HolderBar::instance->HolderAt(row, col)) return;
    // The cell is emptied first, so a scripted tile replaces whatever stood there.
    FreeCell(row, col);
    HolderBar::instance->CreateTile(row, col, value, duration, delay);
}

void MatchTutorialLink::FreeCell(int row, int col) {
    if (HolderBar::IsAlive()) HolderBar::instance->ClearCell(row, col);
}

void MatchTutorialLink::PlayEffect(int row, int col, bool isPlay) {
    if (HolderBar::IsAlive()) HolderBar::instance->PlayEffect(row, col, isPlay);
}

Vector3 MatchTutorialLink::HolderComPos(int row, int col) const {
    return HolderBar::IsAlive() ? HolderBar::instance->HolderComPos(row, col) : Vector3{};
}

std::vector<GameObject*> MatchTutorialLink::GetTilesVacant(GameObject*& effectGrass) const {
    std::vector<GameObject*> out;
    // The out parameter is reset before the early return, so a caller never keeps an effect from a
    // previous call. It stays null when the board reports no effect.
    effectGrass = nullptr;
    if (!HolderBar::IsAlive()) return out;
    PoolElem* effect = nullptr;
    for (HolderTile* cell : HolderBar::instance->GetTilesVacant(effect))
        out.push_back(cell->gameObject());
    if (effect) effectGrass = effect->gameObject();
    return out;
}

GameObject* MatchTutorialLink::Board() const {
    return HolderBar::IsAlive() ? HolderBar::instance->gameObject() : nullptr;
}

void MatchTutorialLink::CreateGroup(const std::vector<IntGrid>& pieces) {
    if (CreateGroupZone::IsAlive()) CreateGroupZone::instance->CreateGroup(pieces);
}

GameObject* MatchTutorialLink::Piece(int slot) const {
    GroupTiles* g = Slot(slot);
    return g ? g->gameObject() : nullptr;
}

GameObject* MatchTutorialLink::RotateButton(int slot) const {
    GroupTiles* g = Slot(slot);
    // Null both when the slot has no piece and when its piece carries no rotate button.
    return g && g->btnRotate ? g->btnRotate->gameObject() : nullptr;
}

Vector3 MatchTutorialLink::GroupPos(int slot, bool isRotate) const {
    return CreateGroupZone::IsAlive() ? CreateGroupZone::instance->GroupPos(slot, isRotate)
                                      : Vector3{};
}

GameObject* MatchTutorialLink::ScorePanel() const {
    // The authored object wins even while a score manager is alive.
    if (scorePanel) return scorePanel;
    return ScoreManager::IsAlive() ? ScoreManager::instance->gameObject() : nullptr;
}

Vector3 MatchTutorialLink::ScoreTextPos() const {
    if (!ScoreManager::IsAlive()) return {};
    Text* t = ScoreManager::instance->TxtScore();
    // If the score text is missing, the manager's own position stands in, so the bubble still
    // points near the score.
    return t ? t->transform()->position() : PositionOf(ScoreManager::instance->gameObject());
}

Vector3 MatchTutorialLink::GoalPos() const {
    if (!ScoreManager::IsAlive()) return {};
    GameObject* goal = ScoreManager::instance->ObjGoal();
    // Falls back to the score manager's object when there is no goal object.
    return PositionOf(goal ? goal : ScoreManager::instance->gameObject());
}

GameObject* MatchTutorialLink::ComboBanner() const {
    if (comboBanner) return comboBanner;
    return BonusInfo::IsAlive() ? BonusInfo::instance->gameObject() : nullptr;
}
