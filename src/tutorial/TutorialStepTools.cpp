/*
 * Turns the short calls of the scripted steps into work on the controller and the match it links
 * to. Tiles, highlights and cell positions go through t.match, while lifting, bubbles and the
 * accepted drop go through the controller itself. PlaceTiles and TilesShownAfter share one timing
 * rule, so a step gives the second the number of tiles it gave the first.
 */
#include "tutorial/TutorialStepTools.h"

using namespace engine;

namespace TutorialStepTools {

Vector3 Middle(const TutorialInGame& t, std::initializer_list<Vector2Int> cells) {
    Vector3 sum;
    for (Vector2Int c : cells) sum += t.match->HolderComPos(c.x, c.y);
    // An empty list skips the division by zero.
    return cells.size() ? sum / static_cast<float>(cells.size()) : sum;
}

void Highlight(TutorialInGame& t, std::initializer_list<Vector2Int> cells, bool on) {
    for (Vector2Int c : cells) {
        if (on) t.match->FreeCell(c.x, c.y);
        t.match->PlayEffect(c.x, c.y, on);
    }
}

void PlaceTiles(TutorialInGame& t, std::initializer_list<TileAt> tiles) {
    // Raised before use, so the first tile waits one unit and the fourth waits four.
    int n = 0;
    for (const TileAt& tile : tiles)
        t.match->CreateTile(tile.row, tile.col, tile.value, t.createTileDur,
                            t.createTileDelayPerUnit * static_cast<float>(++n));
}

void PlaceTilesTogether(TutorialInGame& t, std::initializer_list<TileAt> tiles, float delay) {
    for (const TileAt& tile : tiles)
        t.match->CreateTile(tile.row, tile.col, tile.value, t.createTileDur, delay);
}

void TakePiece(TutorialInGame& t, int slot, int row, int col) {
    t.groupTileCanDrag = slot;
    t.rowAccept = row;
    t.colAccept = col;
}

void Lift(TutorialInGame& t, GameObject* obj, int order) {
    t.SetParentForComponent(true, obj, order);
}

void Drop(TutorialInGame& t, GameObject* obj) {
    t.SetParentForComponent(false, obj, 0);
}

void Bubble(TutorialInGame& t, const std::string& text, Vector3 at, Vector3 offset,
            TutorialInGame::Pos pointer, bool animated) {
    t.SetupContent(true, at, offset, animated, text, pointer);
}

void HideBubble(TutorialInGame& t, bool animated) {
    t.SetupContent(false, {}, {}, animated, "", TutorialInGame::Pos::NONE);
}

// The last of four tiles starts after four units and needs createTileDur more; delayEachAnim is
// the beat on top.
float TilesShownAfter(const TutorialInGame& t, int tileCount) {
    return t.createTileDur + static_cast<float>(tileCount) * t.createTileDelayPerUnit +
           t.delayEachAnim;
}

}  // namespace TutorialStepTools
