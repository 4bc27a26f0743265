#pragma once
#include <array>
#include <functional>
#include <optional>

#include "progress/Grid.h"

// What the saved match is captured from: the board, the tray, the score and the match
// controller, read at the moment of the save. The match registers the function that
// reads them (SaveGameManager::SetMatchCapture); it fills the snapshot it is given, over
// what the last save left there, so the grids keep their storage and a save costs no heap,
// and answers false while no match controller is alive.
struct MatchSnapshot {
    struct TraySlot {
        bool active = false;  // a piece sits in the slot
        IntGrid tiles;        // its tile values
        int curRotate = 0;
    };
    bool ended = false;  // level cleared or out of space
    IntGrid board;
    std::array<TraySlot, 3> tray;
    int score = 0;
    int matchCount = 0;  // scoring drops
    int freeRotate = 0;
    int moveCount = 0;
    int rotateUsed = 0;
    std::optional<int> goal;  // the goal in force, when a goal is set up
};

using MatchCapture = std::function<bool(MatchSnapshot&)>;
