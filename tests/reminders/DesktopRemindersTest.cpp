/*
 * Follows desktop reminders from being scheduled to being told to the player. The service keeps
 * them in notifications.json, so most tests end one service, move the fixture's clock and start
 * another on the same folder, as if the game had been closed. A reminder that falls due while a
 * service is polled goes to the presenter; one that fell due in between is handed out once for the
 * toast. The store's tolerance of bad input, the text report and a missing notification daemon are
 * tested as well.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/AppOptions.h"
#include "content/PopupTemplates.h"
#include "engine/ui/Text.h"
#include "platform/LibnotifyPresenter.h"
#include "platform/LocalNotificationService.h"
#include "reminders/MissedRemindersToast.h"
#include "services/RemindersReport.h"
#include "support/ReminderFixture.h"
#include "ui/NotiToast.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {

// `at` is an absolute time in seconds since the epoch, on the same clock as `now`.
PlatformNotification Reminder(int id, int64_t at, const std::string& text) {
    PlatformNotification n;
    n.id = id;
    n.title = "Flitterdell";
    n.text = text;
    n.largeIcon = "large_icon02";
    n.fireTime = at;
    n.channelId = "reminder_channel0";
    return n;
}

class DesktopReminders : public ReminderFixture {
  protected:
    // Each call gives a new service on the same folder, and their presenters share one log, so
    // `shown` adds up over several starts within a test.
    std::unique_ptr<LocalNotificationService> Start() {
        return std::make_unique<LocalNotificationService>(
            folder, std::make_unique<RecordingPresenter>(shown));
    }
    void WriteStore(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // service reads it.
        std::ofstream(DataFile("notifications.json")) << text;
    }
    // Joins both streams, so a test can look for a listing or an error message alike. The exit
    // code is kept in reportCode, where -1 means no report has run yet.
    std::string Report() {
        std::ostringstream out, err;
        reportCode = RunRemindersReport(folder, out, err);
        return out.str() + err.str();
    }
    RecordingPresenter::Log shown;
    int reportCode = -1;
};

TEST_F(DesktopReminders, ScheduledRemindersOutliveTheGame) {
    now = 1813000000;
    {
        auto s = Start();
        EXPECT_EQ(s->SendNotification(Reminder(1, now + 300, "Keep advancing your mind")), 1);
        EXPECT_EQ(s->SendNotification(Reminder(2, now + 43200, "Continue your everyday joy")), 2);
        // The same id again replaces, as on the phone.
        s->SendNotification(Reminder(2, now + 50000, "Start the relaxing brain workout"));
        PlatformNotification noId = Reminder(0, now + 10, "x");
        // The id is optional. Without one the service picks it, and with 1 and 2 taken it returns
        // 3.
        noId.id.reset();
        EXPECT_EQ(s->SendNotification(noId), 3);
        // Drops all three, so the two sent next are the only ones the following start can find.
        s->CancelAllScheduledNotifications();
        s->SendNotification(Reminder(1, now + 300, "Keep advancing your mind"));
        s->SendNotification(Reminder(2, now + 50000, "Start the relaxing brain workout"));
    }
    auto again = Start();
    ASSERT_EQ(again->entries().size(), 2u);
    EXPECT_EQ(again->entries()[1].notification.text, "Start the relaxing brain workout");
    EXPECT_EQ(again->entries()[1].notification.fireTime, now + 50000);
    EXPECT_FALSE(again->entries()[1].delivered);
    EXPECT_TRUE(again->TakeDeliveredWhileClosed().empty());
}

TEST_F(DesktopReminders, DueWhileClosedIsHandedOutOnceOldestFirst) {
    now = 1813000000;
    {
        auto s = Start();
        s->SendNotification(Reminder(2, now + 43200, "half a day"));
        s->SendNotification(Reminder(1, now + 300, "five minutes"));
    }
    // 600 seconds is past the first reminder (300) and well short of the second (43200).
    now += 600;  // the five-minute one fell due while the game was closed
    {
        auto s = Start();
        auto missed = s->TakeDeliveredWhileClosed();
        ASSERT_EQ(missed.size(), 1u);
        EXPECT_EQ(missed[0].text, "five minutes");
        EXPECT_TRUE(s->TakeDeliveredWhileClosed().empty());
        EXPECT_TRUE(shown.shown.empty());  // nothing pops up for it: the toast tells it
    }
    // Now 87000 seconds after the start, so the second one is due too. That the first was handed
    // out is remembered across the restart.
    now += 86400;
    {
        auto s = Start();
        auto missed = s->TakeDeliveredWhileClosed();
        ASSERT_EQ(missed.size(), 1u);  // the first one was told already
        EXPECT_EQ(missed[0].text, "half a day");
        // Clears both reminders: being handed out does not remove an entry, being dismissed does.
        s->CancelAllDisplayedNotifications();
        EXPECT_TRUE(s->entries().empty());
    }
}

TEST_F(DesktopReminders, DueWhileRunningPopsUpAndIsDismissedOnReturn) {
    now = 1813000000;
    auto s = Start();
    std::vector<std::string> received;
    s->onNotificationReceived = [&](const PlatformNotification& n) { received.push_back(n.text); };
    s->SendNotification(Reminder(1, now + 300, "five minutes"));
    s->SendNotification(Reminder(2, now + 43200, "half a day"));
    // One second early nothing shows; at exactly 300 it is due, and the poll at 301 must not show
    // it again.
    s->Poll(now + 299);
    EXPECT_TRUE(shown.shown.empty());
    s->Poll(now + 300);
    s->Poll(now + 301);
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].text, "five minutes");
    EXPECT_EQ(received, (std::vector<std::string>{"five minutes"}));
    // The first call drops the reminder still waiting, the second the one already shown. The late
    // poll below, past the time of the half-day one, proves that it is gone.
    s->CancelAllScheduledNotifications();  // coming back: cancel, then dismiss
    s->CancelAllDisplayedNotifications();
    EXPECT_EQ(shown.closeAll, 1);
    EXPECT_TRUE(s->entries().empty());
    s->Poll(now + 86400);
    EXPECT_EQ(shown.shown.size(), 1u);
}

TEST_F(DesktopReminders, ABadStoreReadsAsEmpty) {
    now = 1813000000;
    const std::string good =
        R"({"id":1,"channelId":"reminder_channel0","title":"Flitterdell","text":"ok",)"
        R"("fireTime":1813000300})";
    // Damage to the file as a whole loses all entries and is logged: a version of 7 is refused
    // although its reminder is good. Damage to one entry costs only that entry, without the "is
    // unreadable" message, so the good neighbour remains and the count is 1.
    struct Case {
        const char* what;
        std::string file;
        size_t entries;
        bool warned;
    } cases[] = {
        {"garbage", "\x01\x02not json", 0, true},
        {"another version", R"({"version":7,"notifications":[)" + good + "]}", 0, true},
        {"wrong shape", R"({"version":1,"notifications":{"id":1}})", 0, true},
        {"a control character in a text",
         R"({"version":1,"notifications":[)" + good +
             R"(,{"id":2,"title":"Flitter\u001bdell","fireTime":1}]})",
         1, false},
        {"an overlong text",
         R"({"version":1,"notifications":[{"id":2,"text":")" + std::string(600, 'a') + R"("},)" +
             good + "]}",
         1, false},
    };
    for (const Case& c : cases) {
        WriteStore(c.file);
        logs.clear();
        auto s = Start();
        EXPECT_EQ(s->entries().size(), c.entries) << c.what;
        EXPECT_EQ(Logged("is unreadable"), c.warned) << c.what;
        s->SendNotification(Reminder(5, now + 10, "fresh"));  // and it goes on working
        // Read by a second service while the first still lives, so sending must have written the
        // store at once and not on destruction.
        EXPECT_EQ(Start()->entries().size(), c.entries + 1) << c.what;
    }
    // A hundred copies with the same id: reading does not merge them, it stops at the limit.
    std::string many = R"({"version":1,"notifications":[)";
    for (int i = 0; i < 100; ++i) many += (i ? "," : "") + good;
    WriteStore(many + "]}");
    EXPECT_EQ(Start()->entries().size(), NotificationStoreFile::kMaxEntries);
}

TEST_F(DesktopReminders, ReportListsWhatIsScheduledAndShown) {
    PinnedZone utc(kUtc);
    now = 1813000000;  // 2027-06-14 19:06:40 UTC
    EXPECT_NE(Report().find("0 reminders scheduled"), std::string::npos);
    EXPECT_EQ(reportCode, 0);
    {
        auto s = Start();
        s->SendNotification(Reminder(2, now + 43200, "Continue your everyday joy"));
        s->SendNotification(Reminder(1, now + 300, "Keep advancing your mind"));
        // Delivers #1 through the time passed in, while `now` stays put. That is why the report
        // below still says "in 5m 0s" for it.
        s->Poll(now + 300);
    }
    const std::string out = Report();
    EXPECT_EQ(reportCode, 0);
    EXPECT_NE(out.find("1 reminder scheduled, 1 delivered and not yet dismissed"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("#2  2027-06-15 07:06:40 UTC  (in 12h 0m 0s)  on reminder_channel0\n"
                       "      Flitterdell: Continue your everyday joy  [large_icon02]"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("#1  2027-06-14 19:11:40 UTC  (in 5m 0s)"), std::string::npos) << out;
    EXPECT_LT(out.find("Scheduled"), out.find("Delivered")) << out;

    // An unreadable store gives exit code 1, unlike an empty one, which gives 0 above.
    WriteStore("{broken");
    EXPECT_NE(Report().find("Cannot read the reminders"), std::string::npos);
    EXPECT_EQ(reportCode, 1);

    auto parsed = ParseAppOptions({"--reminders"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The folder is optional: without it the option is recorded with an empty value.
    EXPECT_EQ(parsed.options.given.front(), (std::pair<std::string, std::string>{"reminders", ""}));
    EXPECT_TRUE(ParseAppOptions({"--reminders", "/some/dir"}).ok());
}

TEST_F(DesktopReminders, MissedRemindersAreToldAsAToastOnceThePopupsAreUp) {
    now = 1813000000;
    {
        auto s = Start();
        s->SendNotification(Reminder(1, now + 300, "Keep advancing your mind"));
    }
    now += 3600;
    auto desktop = std::shared_ptr<LocalNotificationService>(Start());
    // Installed before the manager is made, because the manager's start already works on this
    // service.
    NotificationServices::Install(desktop);
    MakeManager();
    EXPECT_TRUE(desktop->entries().empty());  // start dismissed it from the desktop
    // No PopupManager exists in this frame, so the message has to wait and must not get lost.
    Engine::Frame(0.1);

    auto* layer = GameObject::Create("PopupLayer");
    layer->transform()->SetSizeDelta({1080, 1920});
    auto* popups = layer->AddComponent<PopupManager>();
    popups->parentContent = layer->transform();
    popups->puConfigs.configs.push_back({PUType::NOTI_TOAST, PopupTemplates::MakeNotiToast, 100});
    Engine::Frame(0.1);
    auto* toast = popups->GetActive<NotiToast>(PUType::NOTI_TOAST);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->txtNotiInfo->text(), "You were reminded: Keep advancing your mind");
    // Switched off once it has told the reminders, so it can't tell them twice.
    EXPECT_FALSE(
        LocalNotificationManager::instance->GetComponent<MissedRemindersToast>()->enabled());
}

}  // namespace

namespace {

// No notification daemon to be reached: the first pop-up is logged, then nothing is tried.
TEST_F(DesktopReminders, WithoutANotificationDaemonNothingFails) {
    const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied, because changing the environment may invalidate the pointer from getenv. Later `old`
    // is only tested for null.
    const std::string saved = old ? old : "";
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(LibnotifyPresenter::CreateIfSessionBus(), nullptr);  // nothing starts a bus

    // An address where nothing listens: a presenter is still created, and the failure comes only
    // when it is used.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + folder + "/no-bus").c_str(), 1);
    auto presenter = LibnotifyPresenter::CreateIfSessionBus();
    ASSERT_NE(presenter, nullptr);
    now = 1813000000;
    LocalNotificationService s(folder, std::move(presenter));
    s.SendNotification(Reminder(1, now + 300, "five minutes"));
    s.SendNotification(Reminder(2, now + 600, "ten minutes"));
    s.Poll(now + 300);
    s.Poll(now + 600);
    s.CancelAllDisplayedNotifications();
    // Reminders count as delivered and can be dismissed even though no pop-up could be shown.
    EXPECT_TRUE(s.entries().empty());
    int said = 0;
    for (const auto& l : logs) said += l.find("no desktop notifications") != std::string::npos;
    EXPECT_EQ(said, 1);

    if (old)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Needs no else: the variable was unset above and stays so if it was not there before.
    if (oldRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}

}  // namespace
