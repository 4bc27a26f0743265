#pragma once
#include <optional>

#include "engine/io/JsonRecord.h"
#include "progress/BaseUserDataModel.h"
#include "progress/GroupsSerialize.h"
#include "progress/RowInt.h"

// The unfinished match ("saveGame.dat").
class SaveGameModel : public BaseUserDataModel {
  public:
    static constexpr const char* kSaveTypeName = "SaveGameModel";

    bool isSave = false;  // holds a match that can be resumed
    RowInt holderArr;     // the board's cell values
    std::optional<GroupsSerialize> listGroup = GroupsSerialize{};  // the tray
    int freeRotate = 5;
    int score = 0;
    int matchCount = 0;  // scoring drops in the match
    int moveCount = 0;
    int rotateUsed = 0;

    FD_JSON_FIELDS(isSave, holderArr, listGroup, freeRotate, score, matchCount, moveCount,
                   rotateUsed)
};
