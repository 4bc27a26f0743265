#pragma once

// What the running tutorial step waits for. The numbers are fixed: they appear in the dump.
enum class NextStepCondition : int {
    NONE = 0,            // the step advances itself by a timer
    PUT_ON_BOARD = 1,    // a successful drop
    ROTATE = 2,          // a turn of a piece
    START_GAME = 3,      // never raised; no step waits for it
    BTN_TUT_CLICK = 4,   // a tap on the tutorial's continue button
    PREPARE_STAGE = 5,   // the next level has been prepared after a cleared level
    GRASS_GENERATE = 6,  // a board cell has turned into grass
};

const char* ToString(NextStepCondition condition);
