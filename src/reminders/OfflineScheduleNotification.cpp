/*
 * Queues the reminders for a player who is leaving, using the recorded habits to decide whether
 * the short one is due and at which hour the long one lands. Both pass through Schedule, which
 * keeps the time in the future and draws a random text and icon. A missing model does not stop
 * them: it counts as no history.
 */
#include "reminders/OfflineScheduleNotification.h"

#include <chrono>

#include "engine/core/Time.h"
#include "reminders/LocalClock.h"

using namespace engine;

namespace {
uint32_t ClockSeed() {
    auto t = std::chrono::steady_clock::now().time_since_epoch().count() ^
             std::chrono::system_clock::now().time_since_epoch().count();
    std::random_device device;
    // Folds the upper half of the mixed clock bits into the lower, so the narrowing to 32 bits
    // does not simply drop them.
    return static_cast<uint32_t>(t ^ (t >> 32)) ^ device();
}
}  // namespace

OfflineScheduleNotification::OfflineScheduleNotification(IGameNotificationsPlatform* platform,
                                                         ModelSource model)
    : BaseScheduleNotification(platform), model_(std::move(model)), choices_(ClockSeed()) {}

void OfflineScheduleNotification::SetNotifyOfflineWhenExit() {
    if (!notificationPlatform) return;
    Notify5minOff();
    const int64_t now = WallClock::NowSeconds();
    const int64_t t2 = now + secondTimeNotify;
    int h = FindHourToNotify();
    if (h == -1) h = LocalClock::LocalHour(now);
    // Leaving at 20:10 puts t2 at 08:10; a favourite hour of 21 gives 21:10 that day. With no
    // history the hour is 20, so the reminder comes at 20:10, a full day after leaving.
    Schedule(kHalfDayId, LocalClock::NextLocalHour(t2, h));
}

void OfflineScheduleNotification::Notify5minOff() {
    const LocalNotificationModel* m = model_ ? model_() : nullptr;
    // The count already includes the current leave: 0 and 1 pass, 2 stops the short reminder.
    if (m && m->fiveMinuteNotifyInDay > 1) return;
    Schedule(kFiveMinuteId, WallClock::NowSeconds() + firstTimeNotify);
}

int OfflineScheduleNotification::FindHourToNotify() const {
    const LocalNotificationModel* m = model_ ? model_() : nullptr;
    if (!m) return -1;
    int best = -1;
    for (int h = 0; h < static_cast<int>(m->hourOffCount.size()); ++h)
        if (m->hourOffCount[h] > 0 && (best < 0 || m->hourOffCount[h] > m->hourOffCount[best]))
            best = h;
    return best;
}

void OfflineScheduleNotification::Schedule(int id, int64_t deliveryTime) {
    if (!notificationPlatform) return;
    // A reminder is always ahead of the moment the player leaves.
    const int64_t now = WallClock::NowSeconds();
    if (deliveryTime <= now) deliveryTime = now + 1;
    const std::string& body = Pick(allOfflineMessagesPool);
    const std::string& icon = Pick(rnd_largeIkon);
    auto n = CreateNotification(id, deliveryTime, body, kTitle, "", "", icon, "");
    if (n) notificationPlatform->ScheduleNotification(*n);
}

const std::string& OfflineScheduleNotification::Pick(const std::vector<std::string>& pool) {
    // Static, so the reference returned for an empty pool stays valid after the call.
    static const std::string none;
    if (pool.empty()) return none;
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    return pool[pick(choices_)];
}
