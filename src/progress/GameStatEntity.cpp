/*
 * Copies one authored level row into vectors indexed from zero.
 */
#include "progress/GameStatEntity.h"

using namespace engine;

GameStatModel GameStatEntity::ParseToModel() const {
    GameStatModel m;
    m.Level = Level;
    m.Tile_count_max = Tile_count_max;
    m.Color_count = Color_count;
    m.Vacant_tile = Vacant_tile;
    m.TCB = {TCB_1, TCB_2, TCB_3, TCB_4, TCB_5};
    m.CRB[0] = {1};
    m.CRB[1] = {TCB_2_50, TCB_2_100};
    m.CRB[2] = {TCB_3_34, TCB_3_67, TCB_3_100};
    // The leading zero keeps the indices aligned: 50% of four tiles is two colours, which belongs
    // at index 1.
    m.CRB[3] = {0, TCB_4_50, TCB_4_75, TCB_4_100};
    m.CRB[4] = {0, 0, TCB_5_60, TCB_5_80, TCB_5_100};
    return m;
}
