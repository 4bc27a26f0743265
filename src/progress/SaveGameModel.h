#pragma once
#include <limits>
#include <optional>
#include <string>

#include "engine/io/JsonRecord.h"
#include "progress/BaseUserDataModel.h"
#include "progress/GroupsSerialize.h"
#include "progress/RowInt.h"
#include "progress/UserDataModel.h"

// The unfinished match ("saveGame.dat").
class SaveGameModel : public BaseUserDataModel {
  public:
    static constexpr const char* kSaveTypeName = "SaveGameModel";
    static constexpr int kTraySlots = 3;
    static constexpr int kMaxCount = 1000000000;  // far beyond any match, far below overflow
    // Each turned piece in the tray may have borrowed one rotate ahead of its drop.
    static constexpr int kMinFreeRotate = -kTraySlots;
    static constexpr int kMaxFreeRotate = 1000;

    bool isSave = false;  // holds a match that can be resumed
    RowInt holderArr;     // the board's cell values
    std::optional<GroupsSerialize> listGroup = GroupsSerialize{};  // the tray
    int freeRotate = 5;
    int score = 0;
    int matchCount = 0;  // scoring drops in the match
    int moveCount = 0;
    int rotateUsed = 0;
    // Added later, so older files lack them: the profile's level the match belongs to (a
    // match of another level is not resumed) and the goal in force.
    std::optional<int> level;
    std::optional<int> goal;

    FD_JSON_FIELDS(isSave, holderArr, listGroup, freeRotate, score, matchCount, moveCount,
                   rotateUsed, level, goal)

    template <class Range>
    void SavedRanges(Range& range) {
        range("freeRotate", freeRotate, kMinFreeRotate, kMaxFreeRotate);
        range("score", score, 0, kMaxCount);
        range("matchCount", matchCount, 0, kMaxCount);
        range("moveCount", moveCount, 0, kMaxCount);
        range("rotateUsed", rotateUsed, 0, kMaxCount);
        range("level", level, -1, UserDataModel::kLastLevel);
        range("goal", goal, 1, std::numeric_limits<int>::max());
        if (!listGroup) return;
        for (size_t i = 0; i < listGroup->groupsInfo.size(); ++i)
            range("listGroup.groupsInfo[" + std::to_string(i) + "].curRotate",
                  listGroup->groupsInfo[i].curRotate, 0, 3);
    }
};
