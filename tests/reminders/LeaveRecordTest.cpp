#include <gtest/gtest.h>

#include <climits>

#include "reminders/LocalClock.h"
#include "reminders/LocalNotificationModel.h"
#include "support/ReminderFixture.h"

using namespace engine;

namespace {

TEST(LeaveRecord, FirstLeaveEverCountsForItsHourAndStartsADay) {
    PinnedZone zone(kBerlin);
    // January 1st shares its day of the year with the stored zero: still a new day.
    for (int64_t when : {LocalAt(2027, 6, 14, 21, 37), LocalAt(2027, 1, 1, 8, 5)}) {
        LocalNotificationModel m;
        EXPECT_TRUE(m.OnPauseAppAt(when, 0));
        const int hour = LocalClock::LocalHour(when);
        for (int h = 0; h < 24; ++h) EXPECT_EQ(m.hourOffCount[h], h == hour ? 1 : 0) << h;
        EXPECT_EQ(m.fiveMinuteNotifyInDay, 0);
        EXPECT_EQ(m.dayOnlineCount, 1);
    }
}

TEST(LeaveRecord, StoresLocalWallClockReadAsUtc) {
    PinnedZone zone(kBerlin);
    LocalNotificationModel m;
    const int64_t summer = LocalAt(2027, 6, 14, 21, 37);  // UTC+2
    m.OnPauseAppAt(summer, 0);
    EXPECT_EQ(m.lastTimeOff, summer + 2 * 3600);
    const int64_t winter = LocalAt(2027, 12, 14, 21, 37);  // UTC+1
    m.OnPauseAppAt(winter, 30);
    EXPECT_EQ(m.lastTimeOff, winter + 3600 + 30);
}

TEST(LeaveRecord, GapsDecideWhatCounts) {
    PinnedZone zone(kUtc);
    const int64_t start = LocalAt(2027, 6, 14, 9, 0);
    struct Step {
        int64_t after;  // seconds after the leave before
        int five;
        int hour9;
        int hour10;
    } steps[] = {
        {0, 0, 1, 0},     // 09:00:00, the day's first leave
        {299, 0, 1, 0},   // 09:04:59, too soon to count
        {300, 1, 1, 0},   // 09:09:59, counts, but not for its hour
        {899, 2, 1, 0},   // 09:24:58, counts, still not for its hour
        {900, 3, 2, 0},   // 09:39:58, counts for hour 9 too
        {3000, 4, 2, 1},  // 10:29:58
    };
    LocalNotificationModel m;
    int64_t t = start;
    for (const Step& s : steps) {
        t += s.after;
        m.OnPauseAppAt(t, 0);
        EXPECT_EQ(m.fiveMinuteNotifyInDay, s.five) << LocalText(t);
        EXPECT_EQ(m.hourOffCount[9], s.hour9) << LocalText(t);
        EXPECT_EQ(m.hourOffCount[10], s.hour10) << LocalText(t);
        EXPECT_EQ(m.dayOnlineCount, 1) << LocalText(t);
    }
}

TEST(LeaveRecord, DaysCompareByDayOfTheYear) {
    PinnedZone zone(kBerlin);
    LocalNotificationModel m;
    m.OnPauseAppAt(LocalAt(2027, 6, 14, 10, 0), 0);
    m.OnPauseAppAt(LocalAt(2027, 6, 14, 11, 0), 0);
    ASSERT_EQ(m.fiveMinuteNotifyInDay, 1);
    // Local midnight starts a day, whatever UTC says (23:30 UTC is already tomorrow here).
    m.OnPauseAppAt(LocalAt(2027, 6, 15, 0, 30), 0);
    EXPECT_EQ(m.dayOnlineCount, 2);
    EXPECT_EQ(m.fiveMinuteNotifyInDay, 0);
    m.OnPauseAppAt(LocalAt(2027, 6, 15, 1, 0), 0);
    // The same day of the year two years on counts as the same day.
    m.OnPauseAppAt(LocalAt(2029, 6, 15, 9, 0), 0);
    EXPECT_EQ(m.dayOnlineCount, 2);
    EXPECT_EQ(m.fiveMinuteNotifyInDay, 2);
}

TEST(LeaveRecord, ClockSetBackCountsNothingAndMovesOn) {
    PinnedZone zone(kBerlin);
    LocalNotificationModel m;
    const int64_t t = LocalAt(2027, 6, 14, 10, 0);
    m.OnPauseAppAt(t, 0);
    const auto hours = m.hourOffCount;
    m.OnPauseAppAt(t - 7200, 0);  // two hours back, same day
    EXPECT_EQ(m.hourOffCount, hours);
    EXPECT_EQ(m.fiveMinuteNotifyInDay, 0);
    EXPECT_EQ(m.lastTimeOff, t - 7200 + 2 * 3600);
    m.lastTimeOff = -5;  // a file that says so
    m.OnPauseAppAt(t, 0);
    EXPECT_EQ(m.hourOffCount, hours);
}

TEST(LeaveRecord, CountersReadFromAFileDoNotOverflow) {
    PinnedZone zone(kUtc);
    LocalNotificationModel m;
    m.hourOffCount[10] = INT_MAX;
    m.dayOnlineCount = INT_MAX;
    m.fiveMinuteNotifyInDay = 255;
    m.lastTimeOff = LocalAt(2027, 6, 14, 9, 0);
    m.OnPauseAppAt(LocalAt(2027, 6, 14, 10, 0), 0);
    EXPECT_EQ(m.hourOffCount[10], INT_MAX);
    EXPECT_EQ(m.fiveMinuteNotifyInDay, 0);  // wraps, as the record says it does
    m.OnPauseAppAt(LocalAt(2027, 6, 15, 10, 0), 0);
    EXPECT_EQ(m.dayOnlineCount, INT_MAX);
}

}  // namespace
