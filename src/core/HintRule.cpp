/*
 * Works out the hint a player is shown and times when it appears. Suggest takes the planner's
 * chosen drop and plays it out on a copy of the board to list the cells it would cover and clear.
 * Clock separately counts the quiet time and reports when a hint should start or stop.
 */
#include "core/HintRule.h"

#include "core/BoardRules.h"

using namespace engine;

namespace HintRule {

std::optional<Suggestion> Suggest(const IntGrid& board,
                                  const std::vector<DropPlanner::Piece>& pieces) {
    const auto plan = DropPlanner::Choose(board, pieces);
    if (!plan) return std::nullopt;
    Suggestion s;
    s.plan = *plan;
    s.grid = pieces[plan->slot].grid;
    for (int t = 0; t < plan->turns; ++t) s.grid = RotatedClockwise(s.grid);

    IntGrid placed = board;
    BoardRules::CellList cells;
    for (int i = 0; i < s.grid.rows(); ++i)
        for (int j = 0; j < s.grid.cols(); ++j) {
            const int v = s.grid(i, j);
            if (v <= 0) continue;
            const Vector2Int at{plan->anchor.x + i, plan->anchor.y + j};
            placed(at.x, at.y) = v;
            cells.push_back(at);
            s.landing.push_back({at, v});
        }
    BoolGrid seen(board.rows(), board.cols(), 0);
    BoardRules::CellList group;
    // The same grouping call resolves a real drop in HolderBar, so the hint follows the game's own
    // matching.
    BoardRules::ClearGroups(placed, cells, seen, group,
                            [&](int value, const BoardRules::CellList& g) {
                                for (Vector2Int at : g) s.clearing.push_back({at, value});
                            });
    return s;
}

// Start and Stop are each returned once per change, and an interruption yields Stop only if a hint
// was showing.
Clock::Step Clock::Update(float dt, bool quiet) {
    if (!quiet) {
        idle = 0;
        shown = 0;
        if (!showing) return Step::None;
        showing = false;
        return Step::Stop;
    }
    if (showing) {
        shown += dt;
        if (shown < show) return Step::None;
        showing = false;
        idle = 0;
        return Step::Stop;
    }
    idle += dt;
    if (idle < pause) return Step::None;
    showing = true;
    shown = 0;
    return Step::Start;
}

void Clock::Skip() {
    showing = false;
    idle = 0;
    shown = 0;
}

}  // namespace HintRule
