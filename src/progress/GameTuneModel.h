#pragma once
#include "engine/io/JsonRecord.h"
#include "platform/PlayerModelService.h"
#include "progress/BaseUserDataModel.h"

// The player-modelling profile ("gameTuneData.dat") and its provider to the service.
class GameTuneModel : public BaseUserDataModel, public ProfileProvider {
  public:
    static constexpr const char* kSaveTypeName = "GameTuneModel";

    int matchCount = 1;  // number of the last finished match
    float moveNumberAvg = 0;
    float matchesAvg = 0;  // scoring drops per match
    float timePassAvg = 0;

    // The averages, then level, rotateItem and gameoverCount from the player's profile.
    UserAttributes GetUserAttributes() const override;

    FD_JSON_FIELDS(matchCount, moveNumberAvg, matchesAvg, timePassAvg)
};
