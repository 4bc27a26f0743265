#pragma once
#include "tutorial/TutorialMatch.h"

// The tutorial's view of the running match: the board, the tray, the score and combo
// displays, the profile, the saved match, the remote settings and analytics, each through
// its manager. Missing managers read as nothing there.
class MatchTutorialLink : public TutorialMatch {
  public:
    // Authored: what "the score panel" and "the combo banner" lift. Unset, the score
    // manager's and the combo banner's own objects are lifted.
    engine::GameObject* scorePanel = nullptr;
    engine::GameObject* comboBanner = nullptr;

    int CurrentLevel() const override;
    int StoredTutorialStep() const override;
    void StoreTutorialStep(int step) override;
    void SaveMatch() override;
    int FreeRotateOpenGame() const override;
    int FreeRotatePerMatch() const override;
    void GrantRotates(int amount) override;
    void LogTutorial(int n) override;

    void CreateTile(int row, int col, int value, float duration, float delay) override;
    void FreeCell(int row, int col) override;
    void PlayEffect(int row, int col, bool isPlay) override;
    engine::Vector3 HolderComPos(int row, int col) const override;
    std::vector<engine::GameObject*> GetTilesVacant(
        engine::GameObject*& effectGrass) const override;
    engine::GameObject* Board() const override;

    void CreateGroup(const std::vector<IntGrid>& pieces) override;
    engine::GameObject* Piece(int slot) const override;
    engine::GameObject* RotateButton(int slot) const override;
    engine::Vector3 GroupPos(int slot, bool isRotate) const override;

    engine::GameObject* ScorePanel() const override;
    engine::Vector3 ScoreTextPos() const override;
    engine::Vector3 GoalPos() const override;
    engine::GameObject* ComboBanner() const override;
};
