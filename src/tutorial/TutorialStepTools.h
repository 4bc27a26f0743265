#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"
#include "tutorial/TutorialInGame.h"

// Small pieces the scripted steps are written in. Cells are (row, column) of the board.
namespace TutorialStepTools {

struct TileAt {
    int row = 0, col = 0, value = 0;
};

// The average of the cells' world positions.
engine::Vector3 Middle(const TutorialInGame& t, std::initializer_list<engine::Vector2Int> cells);
// Starts or stops the cells' highlight. Turning it on also empties any of them that
// grass has reached since the board was laid out, so the taught drop always fits.
void Highlight(TutorialInGame& t, std::initializer_list<engine::Vector2Int> cells, bool on);
// The tiles pop in one after another, `createTileDelayPerUnit` apart.
void PlaceTiles(TutorialInGame& t, std::initializer_list<TileAt> tiles);
// Every tile pops in after the same delay.
void PlaceTilesTogether(TutorialInGame& t, std::initializer_list<TileAt> tiles, float delay);
// The piece the step is about and the one anchor at which its drop is accepted.
void TakePiece(TutorialInGame& t, int slot, int row, int col);
void Lift(TutorialInGame& t, engine::GameObject* obj, int order);
void Drop(TutorialInGame& t, engine::GameObject* obj);
void Bubble(TutorialInGame& t, const std::string& text, engine::Vector3 at, engine::Vector3 offset,
            TutorialInGame::Pos pointer, bool animated = true);
void HideBubble(TutorialInGame& t, bool animated = true);
// The time the scripted tiles of a step take to appear, plus a beat.
float TilesShownAfter(const TutorialInGame& t, int tileCount);

}  // namespace TutorialStepTools
