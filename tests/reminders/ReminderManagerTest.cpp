/*
 * Drives the reminder manager through starting, leaving, returning to and closing the game, and
 * checks what it asks of a recording notification service. A test sets `now`, builds a manager
 * with MakeManager, then changes the game's state through Engine or Application. Results are read
 * from the service's ordered `calls`, its `pending` reminders, and the save file or data model.
 * ClearCalls comes just before the step under test, so that calls from earlier steps don't count.
 */
#include <gtest/gtest.h>

#include "engine/io/SaveSerializer.h"
#include "reminders/MissedRemindersToast.h"
#include "support/ReminderFixture.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

class ReminderManager : public ReminderFixture {
  protected:
    // Reads the save file back instead of asking the manager, so a test sees what would survive if
    // the process ended now. ASSERT_TRUE works only in functions returning void, hence
    // EXPECT_TRUE: after a failed parse the caller still gets a model.
    LocalNotificationModel OnDisk() {
        LocalNotificationModel m;
        JsonResult r = SaveSerializer::Deserialize(Read("userAdvInformation.dat"),
                                                   LocalNotificationModel::kSaveTypeName, m);
        EXPECT_TRUE(r) << r.error;
        return m;
    }
};

TEST_F(ReminderManager, StartRegistersTheChannelAndClearsWhatIsLeft) {
    now = LocalAt(2027, 6, 14, 10, 0);
    auto* mgr = MakeManager();
    ASSERT_TRUE(mgr->Initialized());
    ASSERT_NE(mgr->Platform(), nullptr);
    // Comparing the whole list fixes the order too: reminders delivered while closed are taken
    // before the displayed ones are cancelled.
    EXPECT_EQ(service->calls,
              (Calls{"RegisterNotificationChannel", "TakeDeliveredWhileClosed",
                     "CancelAllScheduledNotifications", "CancelAllDisplayedNotifications"}));
    ASSERT_EQ(service->channels.size(), 1u);
    const NotificationChannelSettings& c = service->channels[0];
    EXPECT_EQ(c.id, "reminder_channel0");
    EXPECT_EQ(c.name, "Default Game Channel");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_EQ(c.importance, 4);
    EXPECT_FALSE(c.canBypassDnd);
    EXPECT_TRUE(c.canShowBadge);
    EXPECT_FALSE(c.enableLights);
    EXPECT_TRUE(c.enableVibration);
    EXPECT_EQ(c.lockScreenVisibility, 1);
    EXPECT_EQ(c.vibrationPattern, (std::vector<int64_t>{0, 500, 1000}));
    EXPECT_EQ(mgr->allScheduleNotifications.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(DataFile("userAdvInformation.dat")));
}

TEST_F(ReminderManager, LeavingSavesAtOnceAndSchedulesReturningClears) {
    now = LocalAt(2027, 6, 14, 21, 37);
    MakeManager();
    service->ClearCalls();
    Engine::SetApplicationPause(true);
    // On disk before anything else runs: a game in the background may be ended.
    LocalNotificationModel saved = OnDisk();
    // Leaving at 21:37 saves a time two hours later, 23:37, yet the departure counts under hour
    // 21.
    EXPECT_EQ(saved.lastTimeOff, now + 2 * 3600);
    EXPECT_EQ(saved.dayOnlineCount, 1);
    EXPECT_EQ(saved.hourOffCount[21], 1);
    EXPECT_EQ(service->calls, (Calls{"SendNotification", "SendNotification"}));
    ASSERT_NE(service->Pending(1), nullptr);
    ASSERT_NE(service->Pending(2), nullptr);
    EXPECT_EQ(service->Pending(1)->fireTime, now + 300);
    EXPECT_EQ(service->Pending(2)->fireTime, now + 86400);

    Engine::SetApplicationPause(false);
    EXPECT_EQ(service->calls.back(), "CancelAllDisplayedNotifications");
    EXPECT_TRUE(service->pending.empty());
}

TEST_F(ReminderManager, HabitsLastAcrossRuns) {
    now = LocalAt(2027, 6, 14, 8, 0);
    MakeManager();
    LeaveAt(LocalAt(2027, 6, 14, 9, 10));
    LeaveAt(LocalAt(2027, 6, 15, 9, 20));
    // Waits for queued writes, so the next manager starts from the finished save.
    FileWriteQueue::Shared().Flush();
    Engine::Shutdown();
    now = LocalAt(2027, 6, 15, 21, 37);
    auto* mgr = MakeManager();
    EXPECT_EQ(mgr->DataModel()->hourOffCount[9], 2);
    EXPECT_EQ(mgr->DataModel()->dayOnlineCount, 2);
    // Drops reminders left by earlier departures, so number 2 below can only come from this pause.
    service->pending.clear();
    Engine::SetApplicationPause(true);
    // Hour 9 has two departures against one for hour 21, so it sets the hour; the minute, 37, is
    // that of the latest departure. Seen from 21:37 on the 15th, the next 09:37 falls on the 16th.
    EXPECT_EQ(LocalText(service->Pending(2)->fireTime), "2027-06-16 09:37:00");
}

TEST_F(ReminderManager, WithoutAServiceTheGameGoesOnAndStillLearns) {
    NotificationServices::Install(nullptr);
    now = LocalAt(2027, 6, 14, 10, 0);
    auto* mgr = MakeManager();
    EXPECT_TRUE(mgr->Initialized());
    EXPECT_EQ(mgr->Platform(), nullptr);
    EXPECT_TRUE(Logged("no notification service"));
    LeaveAt(now);
    EXPECT_EQ(mgr->DataModel()->dayOnlineCount, 1);
    EXPECT_TRUE(service->calls.empty());
}

TEST_F(ReminderManager, ClosingTheGameIsLeavingIt) {
    now = LocalAt(2027, 6, 14, 10, 0);
    MakeManager();
    service->ClearCalls();
    Engine::Shutdown();  // a test's end, not the player's: nothing
    EXPECT_TRUE(service->calls.empty());

    MakeManager();
    service->ClearCalls();
    // Quit before Shutdown makes the ending the player's own, so it saves and schedules both
    // reminders just as a pause does.
    Application::Quit();
    Engine::Shutdown();
    EXPECT_EQ(service->calls, (Calls{"SendNotification", "SendNotification"}));
    EXPECT_EQ(OnDisk().lastTimeOff, now + 2 * 3600);

    // Already in the background when closed: scheduled once, not twice.
    Application::ClearQuit();
    MakeManager();
    Engine::SetApplicationPause(true);
    service->ClearCalls();
    Application::Quit();
    Engine::Shutdown();
    EXPECT_TRUE(service->calls.empty());
}

TEST_F(ReminderManager, ASecondManagerRemovesItself) {
    now = LocalAt(2027, 6, 14, 10, 0);
    auto* first = MakeManager();
    service->ClearCalls();
    MakeManager();
    // Gives the second manager a frame in which to go. If both still reacted to the pause below,
    // four reminders would be sent instead of two.
    Engine::Frame(0.1);
    EXPECT_EQ(LocalNotificationManager::instance, first);
    EXPECT_TRUE(service->calls.empty());
    service->ClearCalls();
    Engine::SetApplicationPause(true);
    EXPECT_EQ(service->calls.size(), 2u);  // one manager's reminders
}

TEST_F(ReminderManager, RemindersDueWhileClosedWaitForTheToast) {
    now = LocalAt(2027, 6, 14, 10, 0);
    for (const char* text : {"Keep advancing your mind", "Continue your everyday joy"}) {
        PlatformNotification n;
        n.title = "Flitterdell";
        n.text = text;
        service->closedMeanwhile.push_back(n);
    }
    auto* mgr = MakeManager();
    auto* toast = mgr->GetComponent<MissedRemindersToast>();
    ASSERT_NE(toast, nullptr);
    // The toast holds the texts in delivery order, without the titles.
    EXPECT_EQ(toast->texts,
              (std::vector<std::string>{"Keep advancing your mind", "Continue your everyday joy"}));
    Engine::Frame(0.1);  // no popups yet: it waits
    EXPECT_EQ(toast->texts.size(), 2u);
}

}  // namespace
