#include "reminders/LocalNotificationModel.h"

#include <limits>

#include "engine/core/Time.h"
#include "reminders/LocalClock.h"

using namespace engine;

namespace {
// Counters read from a file may already sit at the top.
void Increment(int& counter) {
    if (counter < std::numeric_limits<int>::max()) ++counter;
}
}  // namespace

bool LocalNotificationModel::OnPauseApp(int bonusSecond) {
    return OnPauseAppAt(WallClock::NowSeconds(), bonusSecond);
}

bool LocalNotificationModel::OnPauseAppAt(int64_t utcNow, int bonusSecond) {
    const int64_t v = LocalClock::LocalSecondsAsUtc(utcNow) + bonusSecond;
    // A stored time after now (the clock went back) gives a negative gap: nothing counts.
    const bool gapKnown = lastTimeOff >= 0;
    const int64_t d = gapKnown ? v - lastTimeOff : 0;
    if (gapKnown && d >= kCountedLeave) {
        ++fiveMinuteNotifyInDay;
        if (d >= kHourLeave) {
            if (int h = LocalClock::HourOf(v); h >= 0) Increment(hourOffCount[h]);
        }
    }
    // Days compare by day of the year alone; the very first leave starts a day of its own.
    const bool firstLeave = lastTimeOff == EPOCH_START_TIME;
    const int lastDay = LocalClock::DayOfYearOf(lastTimeOff);
    if (firstLeave || lastDay < 0 || lastDay != LocalClock::DayOfYearOf(v)) {
        fiveMinuteNotifyInDay = 0;
        Increment(dayOnlineCount);
    }
    lastTimeOff = v;
    return true;
}
