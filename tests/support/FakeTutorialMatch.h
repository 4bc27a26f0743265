#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tutorial/TutorialMatch.h"

// The match as the tutorial sees it, recorded: plain objects stand for the board, the
// tray's pieces and rotate buttons, the score panel and the combo banner; every call that
// changes the game is written down.
class FakeTutorialMatch : public TutorialMatch {
  public:
    struct Tile {
        // The defaulted comparison is exact for duration and delay too, so an expected tile needs
        // the very same float values.
        int row, col, value;
        float duration, delay;
        bool operator==(const Tile&) const = default;
    };

    int level = 1;
    int stored = 0;
    // Every stored step in call order, repeats included, while stored holds just the latest;
    // setting stored directly adds nothing here.
    std::vector<int> storedHistory;
    int saves = 0;
    int freeRotateOpenGame = 30;
    int freeRotatePerMatch = 5;
    // Sum of all granted amounts, not the number of grants.
    int granted = 0;
    std::vector<int> logged;
    std::vector<Tile> tiles;
    std::vector<engine::Vector2Int> freed;
    // Cells whose effect is on now, unlike tiles and freed, which keep the whole history.
    std::vector<engine::Vector2Int> glowing;
    // One entry per CreateGroup call, each holding the full list of grids passed in.
    std::vector<std::vector<IntGrid>> handed;
    std::vector<engine::GameObject*> grass;
    engine::GameObject* grassEffect = nullptr;

    engine::GameObject* board = nullptr;
    engine::GameObject* pieces[3] = {};
    engine::GameObject* rotateButtons[3] = {};
    engine::GameObject* scorePanel = nullptr;
    engine::GameObject* comboBanner = nullptr;
    // Both points lie inside the ScorePanel box, which spans x 160 to 920 and y 1542 to 1738.
    engine::Vector3 scoreText{540, 1650, 0};
    engine::Vector3 goal{780, 1620, 0};

    // The stand-ins, laid out roughly where the match has them (world = canvas units).
    explicit FakeTutorialMatch(engine::RectTransform* parent) {
        board = Box("Board", parent, {540, 960}, {1000, 1000});
        for (int i = 0; i < 3; ++i) {
            // Slots are 340 apart, so the centres are at x = 200, 540 and 880, with each rotate
            // button 170 below its piece.
            pieces[i] = Box(("Piece" + std::to_string(i)).c_str(), parent, {200.f + 340 * i, 260},
                            {300, 240});
            rotateButtons[i] = Box(("Rotate" + std::to_string(i)).c_str(), parent,
                                   {200.f + 340 * i, 90}, {90, 90});
        }
        scorePanel = Box("ScorePanel", parent, {540, 1640}, {760, 196});
        comboBanner = Box("ComboBanner", parent, {540, 1100}, {1000, 200});
    }

    int CurrentLevel() const override { return level; }
    int StoredTutorialStep() const override { return stored; }
    void StoreTutorialStep(int step) override {
        stored = step;
        storedHistory.push_back(step);
    }
    void SaveMatch() override { ++saves; }
    int FreeRotateOpenGame() const override { return freeRotateOpenGame; }
    int FreeRotatePerMatch() const override { return freeRotatePerMatch; }
    void GrantRotates(int amount) override { granted += amount; }
    void LogTutorial(int n) override { logged.push_back(n); }

    void CreateTile(int row, int col, int value, float duration, float delay) override {
        tiles.push_back({row, col, value, duration, delay});
    }
    void FreeCell(int row, int col) override { freed.push_back({row, col}); }
    void PlayEffect(int row, int col, bool isPlay) override {
        // Removing first keeps a cell in the list at most once: playing twice leaves one entry,
        // and stopping a cell that does not glow changes nothing.
        std::erase(glowing, engine::Vector2Int{row, col});
        if (isPlay) glowing.push_back({row, col});
    }
    // Board cell (r, c) centred 120 units apart from the board's top-left cell.
    engine::Vector3 HolderComPos(int row, int col) const override {
        // Rows go down while y goes up. Cell (0, 0) is at (120, 1380) and cell (7, 7) at (960,
        // 540), so the middle of an 8 x 8 board is (540, 960), the centre of the Board box.
        return {120.f + 120 * col, 1380.f - 120 * row, 0};
    }
    std::vector<engine::GameObject*> GetTilesVacant(
        engine::GameObject*& effectGrass) const override {
        // Written on every call, so the caller's pointer becomes null when no grassEffect is set.
        effectGrass = grassEffect;
        return grass;
    }
    engine::GameObject* Board() const override { return board; }

    void CreateGroup(const std::vector<IntGrid>& list) override { handed.push_back(list); }
    engine::GameObject* Piece(int slot) const override { return pieces[slot]; }
    engine::GameObject* RotateButton(int slot) const override { return rotateButtons[slot]; }
    engine::Vector3 GroupPos(int slot, bool isRotate) const override {
        // The slot indexes arrays of three without a check, so it must be 0 to 2.
        engine::GameObject* go = isRotate ? rotateButtons[slot] : pieces[slot];
        return go->transform()->position();
    }

    engine::GameObject* ScorePanel() const override { return scorePanel; }
    engine::Vector3 ScoreTextPos() const override { return scoreText; }
    engine::Vector3 GoalPos() const override { return goal; }
    engine::GameObject* ComboBanner() const override { return comboBanner; }

    static engine::GameObject* Box(const char* name, engine::RectTransform* parent,
                                   engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // With zero anchors and a centred pivot, center is measured from the parent's lower-left
        // corner to the middle of the box.
        go->transform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
        return go;
    }
};
