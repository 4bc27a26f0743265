/*
 * Tops the colour list up to the tile count, then draws from it without replacement for the filled
 * cells.
 */
#include "core/PieceColours.h"

#include "engine/core/Random.h"

using namespace engine;

IntGrid ColourPiece(const BoolGrid& shape, int tileCount, std::vector<int>& colours) {
    // Taken before the list grows, so repeats come from the colours handed in; an empty list stays
    // empty.
    const int n = static_cast<int>(colours.size());
    while (n > 0 && tileCount > static_cast<int>(colours.size()))
        colours.push_back(colours[Random::Range(0, n)]);
    IntGrid values(shape.rows(), shape.cols(), 0);
    for (int r = 0; r < shape.rows(); ++r)
        for (int c = 0; c < shape.cols(); ++c) {
            if (!shape(r, c) || colours.empty()) continue;
            const int x = Random::Range(0, static_cast<int>(colours.size()));
            // 0 marks a cell without a tile, so colour 2 is stored as 3.
            values(r, c) = colours[x] + 1;
            colours.erase(colours.begin() + x);
        }
    return values;
}
