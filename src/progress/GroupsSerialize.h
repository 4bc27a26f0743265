#pragma once
#include <optional>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "progress/RowInt.h"

// One tray slot of a saved match: the piece's tile values (none for an empty slot) and
// how often it has been turned.
struct GroupSerialize {
    std::optional<RowInt> groupArr;
    int curRotate = 0;
    FD_JSON_FIELDS(groupArr, curRotate)
};

struct GroupsSerialize {
    std::vector<GroupSerialize> groupsInfo;
    FD_JSON_FIELDS(groupsInfo)
};
