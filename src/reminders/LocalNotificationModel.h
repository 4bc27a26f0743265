#pragma once
#include <array>
#include <cstdint>

#include "engine/io/JsonRecord.h"
#include "progress/BaseUserDataModel.h"

// The player's leaving habits ("userAdvInformation.dat"): when the game last went to the
// background, and how often and at what hour the player leaves.
class LocalNotificationModel : public BaseUserDataModel {
  public:
    static constexpr const char* kSaveTypeName = "LocalNotificationModel";
    static constexpr int64_t EPOCH_START_TIME = 0;  // 1970-01-01 00:00
    static constexpr int64_t kCountedLeave = 300;   // a leave this long after the last counts
    static constexpr int64_t kHourLeave = 900;      // and this long, for its hour

    // Local wall-clock time of the last leave, seconds since 1970-01-01 00:00 read as UTC.
    int64_t lastTimeOff = 0;
    // Counted leaves today after the day's first (wraps after 255).
    uint8_t fiveMinuteNotifyInDay = 0;
    // Leaves that fell on another day of the year than the one before.
    int dayOnlineCount = 0;
    // Leaves per local hour that came at least 900 s after the one before.
    std::array<int, 24> hourOffCount{};

    // The player leaves now, plus `bonusSecond`; always true.
    bool OnPauseApp(int bonusSecond);
    // The same at a given instant (UTC seconds).
    bool OnPauseAppAt(int64_t utcNow, int bonusSecond);

    FD_JSON_FIELDS(lastTimeOff, fiveMinuteNotifyInDay, dayOnlineCount, hourOffCount)
};
