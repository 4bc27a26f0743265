#pragma once
#include <vector>

#include "core/OccupiedCountConfig.h"
#include "engine/io/JsonRecord.h"

// The remote form of the starting-tile table.
struct OccupiedDataJson {
    std::vector<OccupiedData> occupiedDatas;
    FD_JSON_FIELDS(occupiedDatas)
};
