/*
 * Rates drops by trying them on copies of the board. EachDrop walks the pieces and their turns,
 * EachFit the anchors, and every fitting drop reaches the caller's visitor as a Plan. Choose keeps
 * the best of them and LegalDrops keeps them all, so both see the same drops in the same order.
 * ChooseWithSlips picks between the two.
 */
#include "core/DropPlanner.h"

#include "core/BoardRules.h"
#include "engine/core/Random.h"

using namespace engine;

namespace DropPlanner {

namespace {

// Writes without a bounds check, so the anchor must already have passed FitsAt.
void PlaceOn(IntGrid& b, const IntGrid& piece, Vector2Int a) {
    for (int i = 0; i < piece.rows(); ++i)
        for (int j = 0; j < piece.cols(); ++j)
            if (piece(i, j) > 0) b(a.x + i, a.y + j) = piece(i, j);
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
                // The piece is already on this grid, so its own tiles are left out. A board tile
                // that touches two tiles of the piece counts twice.
                if (!inPiece && placed.Contains(p.x, p.y) && placed(p.x, p.y) == v) ++n;
            }
        }
    return n;
}

// Scratch reused across the drops of one decision, so weighing a board allocates little.
struct Scratch {
    IntGrid placed, cleared;
    BoolGrid seen;
    BoardRules::CellList cells, group;
};

// Expects the piece to be on b already, and empties the cleared groups there. The marks are wiped
// or resized first, because ClearGroups needs them clear and board-sized.
int ClearedOn(IntGrid& b, const IntGrid& piece, Vector2Int a, Scratch& s) {
    if (s.seen.rows() != b.rows() || s.seen.cols() != b.cols())
        s.seen = BoolGrid(b.rows(), b.cols(), 0);
    else
        s.seen.Fill(0);
    s.cells.clear();
    for (int i = 0; i < piece.rows(); ++i)
        for (int j = 0; j < piece.cols(); ++j)
            if (piece(i, j) > 0) s.cells.push_back({a.x + i, a.y + j});
    int cleared = 0;
    BoardRules::ClearGroups(b, s.cells, s.seen, s.group, [&](int, const BoardRules::CellList& g) {
        cleared += static_cast<int>(g.size());
    });
    return cleared;
}

// Calls visit(plan) for every anchor where the grid fits.
template <class Visit>
void EachFit(const IntGrid& board, const IntGrid& grid, int slot, int turns, Scratch& s,
             Visit&& visit) {
    for (int r = 0; r <= board.rows() - grid.rows(); ++r)
        for (int c = 0; c <= board.cols() - grid.cols(); ++c) {
            if (!BoardRules::FitsAt(board, grid, r, c)) continue;
            const Vector2Int a{r, c};
            s.placed = board;
            PlaceOn(s.placed, grid, a);
            const int contacts = Contacts(s.placed, grid, a);
            // A second copy, since ClearedOn empties cells while the contacts are counted on the
            // full board.
            s.cleared = s.placed;
            const int cleared = ClearedOn(s.cleared, grid, a, s);
            // Three tiles cleared, two contacts and one turn score 300 + 20 - 1 = 319. With at
            // most three turns, the penalty only separates drops that are otherwise equal.
            visit(Plan{slot, turns, a, cleared, cleared * 100 + contacts * 10 - turns});
        }
}

// Every drop as Choose weighs them: unturned pieces first; turns only when none fits.
template <class Visit>
void EachDrop(const IntGrid& board, const std::vector<Piece>& pieces, Visit&& visit) {
    Scratch s;
    bool any = false;
    auto mark = [&](const Plan& p) {
        any = true;
        visit(p);
    };
    for (int k = 0; k < static_cast<int>(pieces.size()); ++k)
        if (!pieces[k].grid.empty()) EachFit(board, pieces[k].grid, k, 0, s, mark);
    if (any) return;
    for (int k = 0; k < static_cast<int>(pieces.size()); ++k) {
        const Piece& p = pieces[k];
        // Rows plus columns equal 2 only for a single-cell piece, which looks the same after any
        // turn.
        if (p.grid.empty() || !p.canRotate || p.grid.rows() + p.grid.cols() == 2) continue;
        IntGrid g = p.grid;
        for (int turns = 1; turns <= 3; ++turns) {
            // Each pass turns the grid of the pass before, so g always matches the turns count
            // handed on.
            g = RotatedClockwise(g);
            EachFit(board, g, k, turns, s, visit);
        }
    }
}

}  // namespace

// Works on its own copy, so the caller's board stays as it was; the piece must fit at the anchor.
int SimulateClear(const IntGrid& board, const IntGrid& piece, Vector2Int a) {
    Scratch s;
    IntGrid b = board;
    PlaceOn(b, piece, a);
    return ClearedOn(b, piece, a, s);
}

std::optional<Plan> Choose(const IntGrid& board, const std::vector<Piece>& pieces) {
    std::optional<Plan> best;
    EachDrop(board, pieces, [&](const Plan& p) {
        // A strict comparison keeps the first of equal scores: the lower slot, then fewer turns,
        // the upper row and the left column.
        if (!best || p.score > best->score) best = p;
    });
    return best;
}

std::vector<Plan> LegalDrops(const IntGrid& board, const std::vector<Piece>& pieces) {
    std::vector<Plan> out;
    EachDrop(board, pieces, [&](const Plan& p) { out.push_back(p); });
    return out;
}

std::optional<Plan> ChooseWithSlips(const IntGrid& board, const std::vector<Piece>& pieces,
                                    float slipRate) {
    if (Random::value() >= slipRate) return Choose(board, pieces);
    std::vector<Plan> all = LegalDrops(board, pieces);
    if (all.empty()) return std::nullopt;
    // The score plays no part here, so a slip can still land on the best drop.
    return all[Random::Range(0, static_cast<int>(all.size()))];
}

}  // namespace DropPlanner
