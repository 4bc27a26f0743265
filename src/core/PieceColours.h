#pragma once
#include <vector>

#include "core/Grid.h"

// The tile values of a new piece: every distinct colour handed out is used once, the rest
// of the tiles repeat random ones of them, and the colours land on the shape's cells in
// random order. `colours` holds 0-based colour indices and is used up.
IntGrid ColourPiece(const BoolGrid& shape, int tileCount, std::vector<int>& colours);
