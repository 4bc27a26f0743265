/*
 * Keeps one list of notifications, each scheduled or delivered, and mirrors it to a file. The
 * constructor marks what is already due as delivered and sets it aside; from then on the engine's
 * Input hook calls Poll, which delivers what falls due. Changes to the list end in Store, which
 * also recomputes `nextDue_`, the value that lets Poll return at once on most frames. The hooks
 * and the state dump reach the installed service through Current, which Install and Uninstall
 * swap.
 */
#include "platform/LocalNotificationService.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/io/StateDump.h"
#include "platform/LibnotifyPresenter.h"

using namespace engine;

LocalNotificationService::LocalNotificationService(std::string dataDir,
                                                   std::unique_ptr<NotificationPresenter> presenter)
    : path_(std::move(dataDir) + "/" + NotificationStoreFile::kFileName),
      presenter_(std::move(presenter)) {
    auto read = NotificationStoreFile::Read(path_);
    if (!read.error.empty())
        Debug::LogWarning("reminders: " + path_ + " is unreadable, starting empty: " + read.error);
    entries_ = std::move(read.entries);
    const int64_t now = WallClock::NowSeconds();
    bool changed = false;
    for (StoredNotification& s : entries_) {
        if (s.delivered || s.notification.fireTime > now) continue;
        s.delivered = true;  // the system would have shown it: it waits to be dismissed
        deliveredWhileClosed_.push_back(s.notification);
        changed = true;
    }
    // Oldest first; the stable sort keeps the stored order for equal fire times.
    std::stable_sort(deliveredWhileClosed_.begin(), deliveredWhileClosed_.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    // Store refreshes `nextDue_` itself; without a change only that is needed and the file is left
    // alone.
    if (changed)
        Store();
    else
        RefreshNextDue();
}

void LocalNotificationService::RegisterNotificationChannel(
    const NotificationChannelSettings& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

int LocalNotificationService::SendNotification(const PlatformNotification& notification) {
    PlatformNotification n = notification;
    if (!n.id) {
        // One above the highest id in the list, delivered ones included, so a new notification
        // replaces none: ids 3 and 7 give 8, an empty list gives 1.
        int next = 1;
        for (const auto& s : entries_) next = std::max(next, s.notification.id.value_or(0) + 1);
        n.id = next;
    }
    // A notification with the id of one already there replaces it, as on the phone.
    std::erase_if(entries_, [&](const StoredNotification& s) { return s.notification.id == n.id; });
    // Enters as scheduled whatever its fire time; one already past goes out at the next Poll.
    entries_.push_back({n, false});
    Store();
    return *n.id;
}

void LocalNotificationService::CancelAllScheduledNotifications() {
    const size_t before = entries_.size();
    std::erase_if(entries_, [](const StoredNotification& s) { return !s.delivered; });
    if (entries_.size() != before) Store();
}

void LocalNotificationService::CancelAllDisplayedNotifications() {
    const size_t before = entries_.size();
    std::erase_if(entries_, [](const StoredNotification& s) { return s.delivered; });
    // Pop-ups are closed even when the list holds no delivered entry; the file is written only if
    // something was removed.
    if (presenter_) presenter_->CloseAll();
    if (entries_.size() != before) Store();
}

std::vector<PlatformNotification> LocalNotificationService::TakeDeliveredWhileClosed() {
    // Leaves the member empty, so a second call returns nothing. The entries stay in the list as
    // delivered until they are dismissed.
    return std::exchange(deliveredWhileClosed_, {});
}

void LocalNotificationService::Poll(int64_t now) {
    if (!nextDue_ || now < *nextDue_) return;
    // Copies, because a handler called below may send or cancel notifications and so change
    // `entries_` during the loop.
    std::vector<PlatformNotification> due;
    for (StoredNotification& s : entries_) {
        if (s.delivered || s.notification.fireTime > now) continue;
        s.delivered = true;
        due.push_back(s.notification);
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.fireTime < b.fireTime; });
    // Written before anything is shown: if the game ends during the calls below, the next start
    // finds these delivered and does not hand them out again.
    Store();
    for (const PlatformNotification& n : due) {
        if (presenter_) presenter_->Show(n);
        if (onNotificationReceived) onNotificationReceived(n);
    }
}

void LocalNotificationService::RefreshNextDue() {
    // Stays empty when nothing is scheduled, which Poll takes as nothing to do.
    nextDue_.reset();
    for (const StoredNotification& s : entries_)
        if (!s.delivered && (!nextDue_ || s.notification.fireTime < *nextDue_))
            nextDue_ = s.notification.fireTime;
}

void LocalNotificationService::Store() {
    RefreshNextDue();
    std::string err;
    // A failed write is only logged; the list in memory stays in use and the next change writes it
    // whole again.
    if (!NotificationStoreFile::Write(path_, entries_, &err))
        Debug::LogError("reminders: cannot write " + path_ + ": " + err);
}

namespace {
std::shared_ptr<LocalNotificationService>& Current() {
    static std::shared_ptr<LocalNotificationService> s;
    return s;
}

// The state dump's "reminders": what the desktop holds now.
nlohmann::json Dump() {
    auto& s = Current();
    if (!s) return nullptr;
    nlohmann::json scheduled = nlohmann::json::array(), delivered = nlohmann::json::array();
    for (const StoredNotification& e : s->entries()) {
        const PlatformNotification& n = e.notification;
        (e.delivered ? delivered : scheduled)
            .push_back({{"id", n.id.value_or(0)},
                        {"fireTime", n.fireTime},
                        {"channel", n.channelId},
                        {"title", n.title},
                        {"text", n.text},
                        {"largeIcon", n.largeIcon}});
    }
    return {{"scheduled", scheduled}, {"delivered", delivered}};
}
}  // namespace

void LocalNotificationService::Install(const std::string& dataDir, bool desktopPopups) {
    // The former service goes first, so that only one at a time works on the store file.
    Uninstall();
    std::unique_ptr<NotificationPresenter> presenter;
    if (desktopPopups) presenter = LibnotifyPresenter::CreateIfSessionBus();
    Current() = std::make_shared<LocalNotificationService>(dataDir, std::move(presenter));
    NotificationServices::Install(Current());
    static bool hooked = false;
    // Hooks and dump section are added once per process. They look up Current on each call, so
    // they follow a later Install and do nothing after Uninstall.
    if (!hooked) {
        hooked = true;
        Engine::AddHook(Engine::Phase::Input, [] {
            if (auto& s = Current()) s->Poll(WallClock::NowSeconds());
        });
        Engine::AddHook(Engine::Phase::Shutdown, [] { Uninstall(); });
        StateDump::AddSection("reminders", Dump);
    }
}

void LocalNotificationService::Uninstall() {
    auto& s = Current();
    if (!s) return;
    // Clears the shared slot only while it holds this service; one installed by someone else
    // stays.
    if (NotificationServices::Current() == s.get()) NotificationServices::Install(nullptr);
    s.reset();
}
