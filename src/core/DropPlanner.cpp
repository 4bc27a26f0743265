#include "core/DropPlanner.h"

#include <deque>

#include "core/BoardRules.h"

namespace DropPlanner {

namespace {

IntGrid Place(const IntGrid& board, const IntGrid& piece, Vector2Int a) {
    IntGrid b = board;
    for (int i = 0; i < piece.rows(); ++i)
        for (int j = 0; j < piece.cols(); ++j)
            if (piece(i, j) > 0) b(a.x + i, a.y + j) = piece(i, j);
    return b;
}

// Same-colour edge contacts of the placed tiles: a drop that builds pairs sets up clears.
int Contacts(const IntGrid& placed, const IntGrid& piece, Vector2Int a) {
    int n = 0;
    for (int i = 0; i < piece.rows(); ++i)
        for (int j = 0; j < piece.cols(); ++j) {
            const int v = piece(i, j);
            if (v <= 0) continue;
            const int r = a.x + i, c = a.y + j;
            const Vector2Int nb[] = {{r + 1, c}, {r - 1, c}, {r, c + 1}, {r, c - 1}};
            for (auto p : nb) {
                const int pi = p.x - a.x, pj = p.y - a.y;
                const bool inPiece = piece.Contains(pi, pj) && piece(pi, pj) > 0;
                if (!inPiece && placed.Contains(p.x, p.y) && placed(p.x, p.y) == v) ++n;
            }
        }
    return n;
}

void Consider(const IntGrid& board, const IntGrid& grid, int slot, int turns,
              std::optional<Plan>& best) {
    for (int r = 0; r <= board.rows() - grid.rows(); ++r)
        for (int c = 0; c <= board.cols() - grid.cols(); ++c) {
            if (!BoardRules::FitsAt(board, grid, r, c)) continue;
            const Vector2Int a{r, c};
            const int cleared = SimulateClear(board, grid, a);
            const int score = cleared * 100 + Contacts(Place(board, grid, a), grid, a) * 10 - turns;
            if (!best || score > best->score) best = Plan{slot, turns, a, cleared, score};
        }
}

}  // namespace

int SimulateClear(const IntGrid& board, const IntGrid& piece, Vector2Int a) {
    IntGrid b = Place(board, piece, a);
    BoolGrid seen(b.rows(), b.cols(), 0);
    int cleared = 0;
    for (int i = 0; i < piece.rows(); ++i)
        for (int j = 0; j < piece.cols(); ++j) {
            if (piece(i, j) <= 0) continue;
            const int r = a.x + i, c = a.y + j;
            std::deque<Vector2Int> group;
            const int n = BoardRules::CountNeighborhood(b, b(r, c), r, c, seen, group);
            if (n < 3) continue;
            cleared += n;
            for (auto cell : group) b(cell.x, cell.y) = 0;
        }
    return cleared;
}

std::optional<Plan> Choose(const IntGrid& board, const std::vector<Piece>& pieces) {
    std::optional<Plan> best;
    for (int s = 0; s < static_cast<int>(pieces.size()); ++s)
        if (!pieces[s].grid.empty()) Consider(board, pieces[s].grid, s, 0, best);
    if (best) return best;
    for (int s = 0; s < static_cast<int>(pieces.size()); ++s) {
        const Piece& p = pieces[s];
        if (p.grid.empty() || !p.canRotate || p.grid.rows() + p.grid.cols() == 2) continue;
        IntGrid g = p.grid;
        for (int turns = 1; turns <= 3; ++turns) {
            g = RotatedClockwise(g);
            Consider(board, g, s, turns, best);
        }
    }
    return best;
}

}  // namespace DropPlanner
