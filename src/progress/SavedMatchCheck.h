#pragma once
#include <limits>
#include <string>

#include "progress/SaveGameModel.h"

// What a saved match must fit before anything of it is built: the board it is laid on
// and the tray's largest piece.
struct SavedMatchBounds {
    int boardRows = 0, boardCols = 0;  // the board's shape: the saved board is exactly this
    int pieceSide = 0;                 // a piece fits this square, in either orientation
    int maxTileValue = std::numeric_limits<int>::max();  // the palette's last tile value
};

// Why the saved match cannot be resumed on this board and tray; empty when it can. Only
// the record's own sizes are read, so no grid of a hostile size is ever made.
std::string CheckSavedMatch(const SaveGameModel& saved, const SavedMatchBounds& bounds);
