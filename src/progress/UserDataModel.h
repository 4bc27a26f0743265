#pragma once
#include <cstdint>

#include "engine/io/JsonRecord.h"
#include "progress/BaseUserDataModel.h"

// The player's profile ("userData.dat").
class UserDataModel : public BaseUserDataModel {
  public:
    static constexpr const char* kSaveTypeName = "UserDataModel";

    int rotateItem = 0;      // rotates owned beyond the match's free ones
    int moveCountTotal = 0;  // drops since the first play
    int tutorialStep = 0;
    int matchCount = 1;  // number of the current match
    bool isSfxOn = true;
    bool isRated = false;
    int gameoverCount = 0;
    bool isVibrateOn = true;
    int coin = 0;
    int level = -1;  // 0-based; -1 before the first level is set
    int losingALvlCount = 0;
    int64_t timeStampStartLvl = 0;  // seconds since 1970-01-01 UTC
    float screenDPI = 0;            // 0 = not yet recorded
    bool isNewMatch = true;
    int playTimeThisMatch = 0;

    FD_JSON_FIELDS(rotateItem, moveCountTotal, tutorialStep, matchCount, isSfxOn, isRated,
                   gameoverCount, isVibrateOn, coin, level, losingALvlCount, timeStampStartLvl,
                   screenDPI, isNewMatch, playTimeThisMatch)
};
