#pragma once
#include <vector>

#include "engine/io/JsonRecord.h"

// A remote "difficulties" entry: kept and shown, read by nothing in the game.
struct Difficulty {
    int scoreBelow = 0;
    std::vector<int> shapeRate = std::vector<int>(4, 0);
    int types = 0;
    int duplicateItem = 2;
    FD_JSON_FIELDS(scoreBelow, shapeRate, types, duplicateItem)
};

struct DifficultiesJSon {
    std::vector<Difficulty> difficultiesData;
    FD_JSON_FIELDS(difficultiesData)
};
