#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "reminders/LocalClock.h"
#include "reminders/OfflineScheduleNotification.h"
#include "services/AndroidNotificationsPlatform.h"
#include "support/ReminderFixture.h"

using namespace engine;

namespace {

// The reminders on a recording service, from a model the test fills in.
class OfflineSchedule : public ::testing::Test {
  protected:
    void SetUp() override {
        WallClock::Set([this] { return now; });
        platform = std::make_unique<AndroidNotificationsPlatform>(service);
        platform->DefaultChannelId = kReminderChannelId;
        schedule = std::make_unique<OfflineScheduleNotification>(platform.get(),
                                                                 [this] { return &model; });
        schedule->SeedChoices(11);
    }
    void TearDown() override { WallClock::Reset(); }

    // The player leaves at `when`: the record first, then the reminders.
    void Leave(int64_t when) {
        now = when;
        model.OnPauseAppAt(when, 0);
        service->pending.clear();
        schedule->SetNotifyOfflineWhenExit();
    }
    std::string HalfDayAt() const {
        const PlatformNotification* n = service->Pending(OfflineScheduleNotification::kHalfDayId);
        return n ? LocalText(n->fireTime) : "none";
    }

    PinnedZone zone{kBerlin};
    int64_t now = 0;
    LocalNotificationModel model;
    std::shared_ptr<RecordingNotificationService> service =
        std::make_shared<RecordingNotificationService>();
    std::unique_ptr<AndroidNotificationsPlatform> platform;
    std::unique_ptr<OfflineScheduleNotification> schedule;
};

TEST_F(OfflineSchedule, FirstLeaveSchedulesBothReminders) {
    const int64_t t = LocalAt(2027, 6, 14, 21, 37, 12);
    Leave(t);
    ASSERT_EQ(service->pending.size(), 2u);
    const PlatformNotification* five = service->Pending(1);
    const PlatformNotification* half = service->Pending(2);
    ASSERT_TRUE(five && half);
    EXPECT_EQ(five->fireTime, t + 300);
    // The only hour on record is the one just left in: the same time a day later.
    EXPECT_EQ(half->fireTime, t + 86400);
    const auto& pool = schedule->allOfflineMessagesPool;
    const auto& icons = schedule->rnd_largeIkon;
    for (const PlatformNotification* n : {five, half}) {
        EXPECT_EQ(n->title, "Flitterdell");
        EXPECT_NE(std::find(pool.begin(), pool.end(), n->text), pool.end()) << n->text;
        EXPECT_NE(std::find(icons.begin(), icons.end(), n->largeIcon), icons.end());
        EXPECT_EQ(n->smallIcon, "");
        EXPECT_EQ(n->channelId, "reminder_channel0");
        EXPECT_FALSE(n->number.has_value());
    }
}

TEST_F(OfflineSchedule, HalfDayReminderGoesToTheFavouriteHour) {
    struct Case {
        const char* what;
        int favourite;  // -1: no history at all
        int64_t leave;
        const char* expected;
    } cases[] = {
        {"21:37, favourite 9: next morning", 9, LocalAt(2027, 6, 14, 21, 37),
         "2027-06-15 09:37:00"},
        {"favourite = hour of now + 12 h: exactly 12 h", 9, LocalAt(2027, 6, 14, 21, 5, 9),
         "2027-06-15 09:05:09"},
        {"favourite later that day", 20, LocalAt(2027, 6, 14, 1, 15), "2027-06-14 20:15:00"},
        {"favourite the day after", 3, LocalAt(2027, 6, 14, 16, 40), "2027-06-16 03:40:00"},
        // Clocks go back on 31 October 2027: the local hour still holds.
        {"across the change to winter time", 9, LocalAt(2027, 10, 30, 21, 37),
         "2027-10-31 09:37:00"},
    };
    for (const Case& c : cases) {
        model = {};
        if (c.favourite >= 0) model.hourOffCount[c.favourite] = 50;
        model.lastTimeOff = LocalClock::LocalSecondsAsUtc(c.leave) - 60;  // no count for now
        now = c.leave;
        service->pending.clear();
        schedule->SetNotifyOfflineWhenExit();
        EXPECT_EQ(HalfDayAt(), c.expected) << c.what;
    }
}

TEST_F(OfflineSchedule, NoHistorySchedulesTheSameTimeADayLater) {
    const int64_t t = LocalAt(2027, 6, 14, 21, 37);
    now = t;
    EXPECT_EQ(schedule->FindHourToNotify(), -1);
    schedule->SetNotifyOfflineWhenExit();
    EXPECT_EQ(HalfDayAt(), "2027-06-15 21:37:00");
}

TEST_F(OfflineSchedule, FavouriteHourIsTheMostLeavesEarliestOnATie) {
    struct Case {
        std::vector<std::pair<int, int>> counts;  // hour, leaves
        int expected;
    } cases[] = {
        {{}, -1},
        {{{17, 2}}, 17},
        {{{17, 2}, {8, 2}, {12, 1}}, 8},
        {{{23, 4}, {0, 3}}, 23},
        {{{5, -3}}, -1},  // a file's nonsense never wins
        {{{5, -3}, {6, 1}}, 6},
    };
    for (const Case& c : cases) {
        model = {};
        for (auto [h, n] : c.counts) model.hourOffCount[h] = n;
        EXPECT_EQ(schedule->FindHourToNotify(), c.expected) << ::testing::PrintToString(c.counts);
    }
}

TEST_F(OfflineSchedule, FiveMinuteReminderThroughADay) {
    // From the third counted leave of a day on there is no five-minute reminder; a leave
    // too soon after the one before does not count.
    struct Step {
        int hour, minute;
        bool fiveMinutes;
    } steps[] = {
        {9, 0, true},    // the day's first leave
        {9, 2, true},    // too soon: the count stays 0
        {9, 30, true},   // counted: 1
        {9, 33, true},   // too soon: still 1
        {10, 0, false},  // counted: 2
        {10, 1, false},  // too soon, but the count is 2 already
        {15, 0, false},  // 3
        {0, 10, true},   // the next day starts again
    };
    int day = 14;
    int lastHour = -1;
    for (const Step& s : steps) {
        if (s.hour < lastHour) ++day;
        lastHour = s.hour;
        const int64_t t = LocalAt(2027, 6, day, s.hour, s.minute);
        Leave(t);
        const PlatformNotification* five = service->Pending(1);
        EXPECT_EQ(five != nullptr, s.fiveMinutes) << LocalText(t);
        if (five) {
            EXPECT_EQ(five->fireTime, t + 300);
        }
        EXPECT_NE(service->Pending(2), nullptr) << LocalText(t);
    }
}

TEST_F(OfflineSchedule, NeverInThePastWhateverTheZone) {
    // Far east, then far west and back: the stored local times jump about, the reminders
    // still lie ahead of the real now.
    for (const char* z : {"<+14>-14", "<-12>12", "<-0330>3:30", kBerlin}) {
        PinnedZone::Set(z);
        const int64_t t = 1813000000;
        Leave(t);
        ASSERT_NE(service->Pending(2), nullptr) << z;
        EXPECT_GE(service->Pending(2)->fireTime, t + 43200) << z;
        EXPECT_LT(service->Pending(2)->fireTime, t + 43200 + 86400) << z;
        if (const PlatformNotification* five = service->Pending(1)) {
            EXPECT_EQ(five->fireTime, t + 300) << z;
        }
    }
}

TEST_F(OfflineSchedule, LeavingLeavesTheGameSeedAlone) {
    Random::InitState(1234);
    const int before = Random::Range(0, 1 << 30);
    Random::InitState(1234);
    for (int i = 0; i < 5; ++i) Leave(LocalAt(2027, 6, 14, 9 + i, 0));
    EXPECT_EQ(Random::Range(0, 1 << 30), before);
}

TEST_F(OfflineSchedule, TextsAndIconsVaryAndStayInTheirPools) {
    std::set<std::string> texts, icons;
    for (int i = 0; i < 60; ++i) {
        Leave(LocalAt(2027, 6, 14, 0, 0) + i * 1000);
        for (const auto& n : service->pending) {
            texts.insert(n.text);
            icons.insert(n.largeIcon);
        }
    }
    EXPECT_EQ(texts.size(), schedule->allOfflineMessagesPool.size());
    EXPECT_EQ(icons, (std::set<std::string>{"large_icon01", "large_icon02", "large_icon03"}));
}

TEST(OfflineScheduleNoPlatform, SchedulesNothing) {
    LocalNotificationModel model;
    OfflineScheduleNotification schedule(nullptr, [&] { return &model; });
    schedule.SetNotifyOfflineWhenExit();  // no crash, nothing to see
    BaseScheduleNotification base(nullptr);
    EXPECT_EQ(base.CreateNotification(1, 0, "b", "t", "", "", "", ""), nullptr);
}

}  // namespace
