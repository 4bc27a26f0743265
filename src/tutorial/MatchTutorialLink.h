#pragma once
#include "tutorial/TutorialMatch.h"

// The tutorial's view of the running match: the board, the tray, the score and combo
// displays, the profile, the saved match, the remote settings and analytics, each through
// its manager. Missing managers read as nothing there.
class MatchTutorialLink : public TutorialMatch {
  public:
    // Authored: what "the score panel" and "the combo banner" lift. Unset, the score
    // manager's and the combo banner's own objects are lifted.
    GameObject* scorePanel = nullptr;
    GameObject* comboBanner = nullptr;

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
    Vector3 HolderComPos(int row, int col) const override;
    std::vector<GameObject*> GetTilesVacant(GameObject*& effectGrass) const override;
    GameObject* Board() const override;

    void CreateGroup(const std::vector<IntGrid>& pieces) override;
    GameObject* Piece(int slot) const override;
    GameObject* RotateButton(int slot) const override;
    Vector3 GroupPos(int slot, bool isRotate) const override;

    GameObject* ScorePanel() const override;
    Vector3 ScoreTextPos() const override;
    Vector3 GoalPos() const override;
    GameObject* ComboBanner() const override;
};
