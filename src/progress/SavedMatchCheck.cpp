/*
 * Decides whether a saved match fits the board and tray, returning the first problem found as
 * text, or an empty string. The board's shape is compared before its cells, then the pieces are
 * checked slot by slot. CheckRows does the cell work for both.
 */
#include "progress/SavedMatchCheck.h"

#include "engine/core/Debug.h"

using namespace engine;

namespace {

// Every row as long as the first, no wider than `maxCols`, values in [lo, hi].
std::string CheckRows(const RowInt& grid, size_t maxCols, int lo, int hi) {
    // The first row sets the width that the others must match. A grid without rows has width 0 and
    // passes.
    const size_t cols = grid.ColCount();
    if (cols > maxCols) return StrCat("rows of ", cols, " cells, more than ", maxCols);
    for (size_t r = 0; r < grid.rows.size(); ++r) {
        const auto& row = grid.rows[r].cols;
        if (row.size() != cols) return StrCat("row ", r, " has ", row.size(), " cells, not ", cols);
        for (size_t c = 0; c < row.size(); ++c)
            if (row[c] < lo || row[c] > hi)
                return StrCat("cell (", r, ", ", c, ") holds ", row[c], ", outside ", lo, "..", hi);
    }
    return {};
}

}  // namespace

std::string CheckSavedMatch(const SaveGameModel& saved, const SavedMatchBounds& bounds) {
    const RowInt& board = saved.holderArr;
    if (board.RowCount() != static_cast<size_t>(bounds.boardRows) ||
        board.ColCount() != static_cast<size_t>(bounds.boardCols))
        return StrCat("the saved board is ", board.RowCount(), " x ", board.ColCount(),
                      ", the board is ", bounds.boardRows, " x ", bounds.boardCols);
    // Board cells may be as low as -1, while cells of a piece start at 0.
    if (std::string why = CheckRows(board, bounds.boardCols, -1, bounds.maxTileValue); !why.empty())
        return "the saved board: " + why;
    if (!saved.listGroup) return {};
    const auto& slots = saved.listGroup->groupsInfo;
    // A negative side becomes 0, so a piece with any rows is then refused.
    const size_t side = static_cast<size_t>(std::max(bounds.pieceSide, 0));
    for (size_t i = 0; i < slots.size() && i < SaveGameModel::kTraySlots; ++i) {
        if (!slots[i].groupArr) continue;
        const RowInt& piece = *slots[i].groupArr;
        // With a side of 3, a 2 x 3 piece passes, 4 rows are refused here, and a row of 4 cells is
        // refused by CheckRows.
        std::string why = piece.RowCount() > side
                              ? StrCat(piece.RowCount(), " rows, more than ", side)
                              : CheckRows(piece, side, 0, bounds.maxTileValue);
        if (!why.empty()) return StrCat("the saved piece in slot ", i, ": ", why);
    }
    return {};
}
