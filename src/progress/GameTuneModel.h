#pragma once
#include <limits>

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

    static constexpr float kMaxAverage = 1e9f;
    template <class Range>
    void SavedRanges(Range& range) {
        range("matchCount", matchCount, 1, std::numeric_limits<int>::max());
        range("moveNumberAvg", moveNumberAvg, 0.f, kMaxAverage);
        range("matchesAvg", matchesAvg, 0.f, kMaxAverage);
        range("timePassAvg", timePassAvg, 0.f, kMaxAverage);
    }
};
