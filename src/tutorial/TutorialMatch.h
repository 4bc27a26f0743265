#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "progress/Grid.h"

namespace engine {
class GameObject;
}  // namespace engine

// What the tutorial reads and does in the match around it: the level and the stored
// progress, the board's cells, the tray's pieces, the score panel, saves and analytics.
// The game's own link is MatchTutorialLink; tests hand the controller a fake.
class TutorialMatch {
  public:
    virtual ~TutorialMatch() = default;

    // Progress.
    virtual int CurrentLevel() const = 0;  // as the player sees it, 1-based
    virtual int StoredTutorialStep() const = 0;
    virtual void StoreTutorialStep(int step) = 0;  // written and saved at once
    virtual void SaveMatch() = 0;
    // The opening rotates the turning segment grants (a remote setting).
    virtual int FreeRotateOpenGame() const = 0;
    virtual int FreeRotatePerMatch() const = 0;
    virtual void GrantRotates(int amount) = 0;
    virtual void LogTutorial(int n) = 0;

    // Board. A scripted tile lands on its cell whatever the cell held before.
    virtual void CreateTile(int row, int col, int value, float duration, float delay) = 0;
    // Empties a cell the taught drop needs (grass or a tile on it goes).
    virtual void FreeCell(int row, int col) = 0;
    virtual void PlayEffect(int row, int col, bool isPlay) = 0;
    virtual engine::Vector3 HolderComPos(int row, int col) const = 0;
    // The grass cells' objects in row-major order, and the latest grass effect's object.
    virtual std::vector<engine::GameObject*> GetTilesVacant(
        engine::GameObject*& effectGrass) const = 0;
    virtual engine::GameObject* Board() const = 0;

    // Tray.
    virtual void CreateGroup(const std::vector<IntGrid>& pieces) = 0;
    virtual engine::GameObject* Piece(int slot) const = 0;
    virtual engine::GameObject* RotateButton(int slot) const = 0;
    virtual engine::Vector3 GroupPos(int slot, bool isRotate) const = 0;

    // Score and combo banner.
    virtual engine::GameObject* ScorePanel() const = 0;
    virtual engine::Vector3 ScoreTextPos() const = 0;
    virtual engine::Vector3 GoalPos() const = 0;
    virtual engine::GameObject* ComboBanner() const = 0;
};
