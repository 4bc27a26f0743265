/*
 * Answers questions about plain grids and never changes the board. AnchorFromPoint turns a
 * position into a cell, FitsAt judges a piece there, and CountNeighborhood collects equal
 * neighbours for ClearGroups, leaving its marks in the caller's grid.
 */
#include "core/BoardRules.h"

using namespace engine;

namespace BoardRules {

bool IsIndexValid(int row, int col, int maxRow, int maxCol) {
    return row >= 0 && col >= 0 && row < maxRow && col < maxCol;
}

bool FitsAt(const IntGrid& board, const IntGrid& piece, int row, int col) {
    for (int i = 0; i < piece.rows(); ++i)
        for (int j = 0; j < piece.cols(); ++j) {
            if (piece(i, j) <= 0) continue;
            const int r = row + i, c = col + j;
            if (!board.Contains(r, c) || board(r, c) != 0) return false;
        }
    return true;
}

std::optional<Vector2Int> FirstFit(const IntGrid& board, const IntGrid& piece) {
    // These bounds keep the piece's whole rectangle on the board; FitsAt alone would let its empty
    // cells hang over the edge.
    for (int r = 0; r <= board.rows() - piece.rows(); ++r)
        for (int c = 0; c <= board.cols() - piece.cols(); ++c)
            if (FitsAt(board, piece, r, c)) return Vector2Int{r, c};
    return std::nullopt;
}

Vector2Int AnchorFromPoint(Vector2 p, Vector2 cell00, float tileXSize, float tileYSize) {
    // Rows grow downwards, y upwards, hence the minus: cell00.y 500, p.y 260 and tileYSize 100
    // give 2.4, so row 2.
    const int row = Mathf::RoundToInt(-(p.y - cell00.y) / tileYSize);
    const int col = Mathf::RoundToInt((p.x - cell00.x) / tileXSize);
    return {row, col};
}

int CountNeighborhood(const IntGrid& board, int value, int row, int col, BoolGrid& isCheck,
                      CellList& listNeighbors) {
    if (!board.Contains(row, col)) return 0;
    // Marks outlive one fill. In ClearGroups a placed cell already emptied reads 0, and its mark
    // stops a fill of the empty area.
    if (board(row, col) != value || isCheck(row, col)) return 0;
    isCheck(row, col) = 1;
    listNeighbors.push_back({row, col});
    // Sequenced one by one: the order fixes the group's cell order.
    int n = 1;
    n += CountNeighborhood(board, value, row + 1, col, isCheck, listNeighbors);
    n += CountNeighborhood(board, value, row - 1, col, isCheck, listNeighbors);
    n += CountNeighborhood(board, value, row, col + 1, isCheck, listNeighbors);
    n += CountNeighborhood(board, value, row, col - 1, isCheck, listNeighbors);
    return n;
}

}  // namespace BoardRules
