#pragma once
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "progress/Grid.h"

// The autoplayer's choice of a drop on plain grids: which piece, how many quarter turns,
// and where, preferring the drop that clears the most tiles.
namespace DropPlanner {

struct Piece {
    IntGrid grid;            // tile values in the piece's current orientation
    bool canRotate = false;  // a turn is possible (balance, or the piece already turned)
};

struct Plan {
    int slot = -1;
    int turns = 0;  // quarter turns clockwise before the drop
    engine::Vector2Int anchor;
    int cleared = 0;
    int score = 0;
};

// Tiles a drop of `piece` at `anchor` would clear (groups of 3 or more that touch it).
int SimulateClear(const IntGrid& board, const IntGrid& piece, engine::Vector2Int anchor);

// The best drop: turns only when no piece fits as it stands. Slots with an empty grid are
// skipped. None when nothing fits at all.
std::optional<Plan> Choose(const IntGrid& board, const std::vector<Piece>& pieces);

// Every drop Choose weighs, rated the same way: the drops of the pieces as they stand, or,
// when none fits, those after one to three turns. Empty when nothing fits at all.
std::vector<Plan> LegalDrops(const IntGrid& board, const std::vector<Piece>& pieces);

// A weaker player: with probability `slipRate` it overlooks the best drop and takes any
// legal one (uniformly, through the engine's generator), else it plays as Choose does.
std::optional<Plan> ChooseWithSlips(const IntGrid& board, const std::vector<Piece>& pieces,
                                    float slipRate);

}  // namespace DropPlanner
