#pragma once
#include <array>
#include <vector>

#include "engine/io/JsonRecord.h"

// The working form of one level: piece-size shares (TCB) and, per piece size, the shares
// of 1..size distinct colours (CRB).
struct GameStatModel {
    int Level = 0;
    int Tile_count_max = 0;
    int Color_count = 0;
    int Vacant_tile = 0;
    std::vector<float> TCB;                 // 5 entries: pieces of 1..5 tiles
    std::array<std::vector<float>, 5> CRB;  // CRB[k][j]: j + 1 colours in a piece of k + 1 tiles
};

// One level of an authored level table.
struct GameStatEntity {
    int Level = 0;
    int Tile_count_max = 0;
    int Color_count = 0;
    float TCB_1 = 0, TCB_2 = 0, TCB_3 = 0, TCB_4 = 0, TCB_5 = 0;
    float TCB_2_100 = 0, TCB_2_50 = 0;
    float TCB_3_100 = 0, TCB_3_67 = 0, TCB_3_34 = 0;
    float TCB_4_100 = 0, TCB_4_75 = 0, TCB_4_50 = 0;
    float TCB_5_100 = 0, TCB_5_80 = 0, TCB_5_60 = 0;
    int Vacant_tile = 0;

    GameStatModel ParseToModel() const;

    FD_JSON_FIELDS(Level, Tile_count_max, Color_count, TCB_1, TCB_2, TCB_3, TCB_4, TCB_5, TCB_2_100,
                   TCB_2_50, TCB_3_100, TCB_3_67, TCB_3_34, TCB_4_100, TCB_4_75, TCB_4_50,
                   TCB_5_100, TCB_5_80, TCB_5_60, Vacant_tile)
};

// An authored level table: entry 0 is level 1.
struct GameStatDriven {
    std::vector<GameStatEntity> gameStatEntitys;
    FD_JSON_FIELDS(gameStatEntitys)
};
