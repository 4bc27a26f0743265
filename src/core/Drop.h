#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GroupTiles;

// The board's answer for a dragged piece where it is now: the piece, the board cell under
// the piece's cell (0, 0), and whether a release there places it. The match controller
// runs the drop from this value alone.
struct Drop {
    engine::Weak<GroupTiles> piece;
    engine::Vector2Int anchor{0, 0};
    bool accepted = false;
};
