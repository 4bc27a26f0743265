#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GoalConfig.h"
#include "core/Grid.h"
#include "core/TileShapArr.h"
#include "progress/GameStatEntity.h"
#include "progress/LastColorDiscountConfig.h"

// The five level tables in the simulator's order, from the friendliest to the hardest.
enum class SimTable { VeryEasy = 0, Easy, Medium, Hard, VeryHard };
constexpr int kSimTableCount = 5;
const char* SimTableName(SimTable t);  // "very_easy", ... as in the player-modelling answers

// Everything a simulated match reads: the authored tables the match scene reads, with the
// remote settings at their defaults (no remote table overrides an authored one).
struct SimTables {
    std::array<GameStatDriven, kSimTableCount> levels;  // by SimTable
    std::vector<TileShapArr> shapes;                    // bucket k - 1: shapes of k tiles
    std::vector<LastColorDiscountConfig> discounts;
    std::vector<GoalConfig> goals;
    IntGrid board;                // the authored board shape: 0 a cell, -1 a hole
    std::map<int, int> occupied;  // a level's Vacant_tile -> starting tiles
    std::vector<int> matchPoint;  // points of a group by its size, from 3 tiles up
    int freeRotatePerMatch = 5;

    // Reads assets/data; none, with the first problem in *error, when a table is missing
    // or cannot drive a match.
    static std::optional<SimTables> Load(std::string* error);
    // Levels in the shortest table (each table has one entry per level).
    int LevelCount() const;
};
