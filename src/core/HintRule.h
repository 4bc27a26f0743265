#pragma once
#include <optional>
#include <vector>

#include "core/DropPlanner.h"
#include "engine/core/Math.h"
#include "progress/Grid.h"

// The drop a stuck player is shown: the planner's own pick, so it clears the most tiles
// and turns a piece only when nothing fits as it stands (and only a piece that may turn).
namespace HintRule {

struct Cell {
    engine::Vector2Int at;  // (row, column) on the board
    int value = 0;          // the tile value that lands there, or the cleared tile's
};

struct Suggestion {
    DropPlanner::Plan plan;
    IntGrid grid;                // the piece as it would land, turns applied
    std::vector<Cell> landing;   // cells the piece's tiles would cover
    std::vector<Cell> clearing;  // cells the drop would clear (landing ones included)
};

// None when no piece fits anywhere.
std::optional<Suggestion> Suggest(const IntGrid& board,
                                  const std::vector<DropPlanner::Piece>& pieces);

// When a hint shows: after `pause` seconds without a touch, for `show` seconds, then again
// after the same pause. Anything that blocks (a drag, a popup, the tutorial, hints off)
// holds the clock at zero, so the pause always counts from the last quiet moment.
class Clock {
  public:
    enum class Step { None, Start, Stop };
    float pause = 12;
    float show = 2;

    // `quiet`: nothing blocks and the player is not touching the board.
    Step Update(float dt, bool quiet);
    bool Showing() const { return showing; }
    // The hint had nothing to show: wait a whole pause again.
    void Skip();

  private:
    float idle = 0;
    float shown = 0;
    bool showing = false;
};

}  // namespace HintRule
