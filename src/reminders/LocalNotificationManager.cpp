/*
 * Turns pause, resume and quit into two transitions: leaving records the leave, saves it and lets
 * the schedules queue reminders; returning cancels and dismisses them. The platform is created
 * once and lent to the schedules as a raw pointer, while the habits reach them through a callback.
 * Without a platform, leaves are still recorded and saved.
 */
#include "reminders/LocalNotificationManager.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "platform/NotificationService.h"
#include "reminders/MissedRemindersToast.h"
#include "reminders/OfflineScheduleNotification.h"

using namespace engine;

void LocalNotificationManager::Awake() {
    BaseUserDataManager::Awake();
    // An object that is not the shared instance stops here, so it creates no platform and leaves
    // the reminders alone.
    if (instance != this) return;
    Initialize();
}

void LocalNotificationManager::OnInitData() {
    dataModel = std::make_unique<LocalNotificationModel>();
    dataModel->OnInit();
    linkData = "userAdvInformation.dat";
}

void LocalNotificationManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    platform_ = AndroidNotificationsPlatform::Create(NotificationServices::Shared());
    if (!platform_) Debug::LogError("reminders: no notification service, so no reminders this run");
    const std::vector<GameNotificationChannel> channels = {
        {kReminderChannelId, kReminderChannelName, kReminderChannelDescription}};
    if (platform_) {
        platform_->DefaultChannelId = channels.front().Id;
        for (const auto& c : channels) platform_->RegisterChannel(c);
        platform_->NotificationReceived.push_back([](const IGameNotification&) {});
        std::vector<std::string> missed;
        for (auto& n : platform_->TakeDeliveredWhileClosed()) missed.push_back(n->Body());
        if (!missed.empty()) gameObject()->AddComponent<MissedRemindersToast>()->texts = missed;
    }
    allScheduleNotifications.push_back(std::make_unique<OfflineScheduleNotification>(
        platform_.get(), [this]() -> const LocalNotificationModel* { return DataModel(); }));
    // A start counts as a return: reminders left from the last run are cleared, after the missed
    // ones were collected above.
    OnForeground();
}

void LocalNotificationManager::OnApplicationPause(bool pause) {
    if (pause)
        OnBackground();
    else
        OnForeground();
}

void LocalNotificationManager::OnBackground() {
    // The flag keeps a quit that follows a pause from recording and scheduling the same leave
    // twice.
    if (!initialized_ || inBackground_) return;
    inBackground_ = true;
    // Must precede both the save and the schedules, so that the file and the reminder choices
    // include this leave.
    dataModel->OnPauseApp(0);
    Save();  // now, before the system may end a game in the background
    for (auto& s : allScheduleNotifications) s->SetNotifyOfflineWhenExit();
    if (platform_) platform_->OnBackground();
}

void LocalNotificationManager::OnForeground() {
    inBackground_ = false;
    if (!platform_) return;
    platform_->OnForeground();
    platform_->CancelAllScheduledNotifications();
    platform_->DismissAllDisplayedNotifications();
}

void LocalNotificationManager::OnDestroy() {
    // Closing the game is leaving it too, when it was not in the background already.
    if (instance == this && Application::quitRequested()) OnBackground();
    // The schedules hold a raw pointer to the platform, so they go first.
    allScheduleNotifications.clear();
    platform_.reset();
    BaseUserDataManager::OnDestroy();
}
