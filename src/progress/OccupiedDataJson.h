#pragma once
#include <vector>

#include "engine/io/JsonRecord.h"
#include "progress/OccupiedCountConfig.h"

// The remote form of the starting-tile table.
struct OccupiedDataJson {
    std::vector<OccupiedData> occupiedDatas;
    FD_JSON_FIELDS(occupiedDatas)
};
