#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "progress/Grid.h"

// The placement and matching rules on plain grids. Board values: -1 grass or hole,
// 0 empty, v > 0 a tile. Piece values: 0 no tile, v > 0 a tile. A cell is (x = row, y = col).
namespace BoardRules {

// Cells in the order they were found. A vector, so scratch lists that are cleared and
// filled again keep their storage (a drop asks no heap once warm).
using CellList = std::vector<engine::Vector2Int>;

bool IsIndexValid(int row, int col, int maxRow, int maxCol);

// Every tile of the piece lands on an empty board cell when piece cell (0, 0) sits on
// board cell (row, col).
bool FitsAt(const IntGrid& board, const IntGrid& piece, int row, int col);

// The first anchor that fits, rows first, then columns; none when the piece fits nowhere.
std::optional<engine::Vector2Int> FirstFit(const IntGrid& board, const IntGrid& piece);

// The anchor cell under a point: `p` is the centre of the piece's top-left tile cell and
// `cell00` the centre of board cell (0, 0), both in the board parent's space (y up).
// Halves round to the even neighbour.
engine::Vector2Int AnchorFromPoint(engine::Vector2 p, engine::Vector2 cell00, float tileXSize,
                                   float tileYSize);

// Flood fill over edge neighbours of one value. Marks and queues the cells it reaches in
// depth-first pre-order (down, up, right, left) and returns how many it reached.
int CountNeighborhood(const IntGrid& board, int value, int row, int col, BoolGrid& isCheck,
                      CellList& listNeighbors);

// The groups of 3 or more that a drop clears: a flood fill from each placed cell in turn
// (`placed` is used up), each group emptied on the board as soon as it is found, so later
// fills do not see it. onGroup(value, group) runs for every group, in the order found, with
// its cells in fill order. `seen` must be all clear and board-sized; `group` is scratch.
template <class OnGroup>
void ClearGroups(IntGrid& board, CellList& placed, BoolGrid& seen, CellList& group,
                 OnGroup&& onGroup) {
    for (const engine::Vector2Int cell : placed) {
        group.clear();
        const int v = board(cell.x, cell.y);
        if (CountNeighborhood(board, v, cell.x, cell.y, seen, group) < 3) continue;
        for (const engine::Vector2Int& g : group) board(g.x, g.y) = 0;
        onGroup(v, group);
    }
    placed.clear();
}

}  // namespace BoardRules
