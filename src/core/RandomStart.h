#pragma once
#include "progress/Grid.h"

// The mirrored random start of a new board: grass blobs anywhere, starting tiles off the
// outer ring, each written with its mirror image (left-right or through the centre).
struct RandomStart {
    int vacantTile = 0;           // the level's `Vacant_tile`: grass cells, in pairs
    int occupied = 0;             // starting tiles from the table, in pairs
    int colorCount = 0;           // the level's `Color_count`
    bool isShowTutorial = false;  // a tutorial board gets grass but no starting tiles

    // Writes into `arrData` (the parsed shape). Stops early instead of failing when the
    // counts ask for more cells than the board has room for.
    void Fill(IntGrid& arrData) const;
};
