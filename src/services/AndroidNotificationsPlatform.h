#pragma once
#include <memory>
#include <string>

#include "platform/NotificationService.h"
#include "services/GameNotificationChannel.h"
#include "services/IGameNotificationsPlatform.h"

// The notification platform over the phone's notification service (on the desktop, over
// its stand-in that keeps them in the data folder).
class AndroidNotificationsPlatform : public IGameNotificationsPlatform {
  public:
    // Fallback vibration of a channel that names none, in milliseconds.
    static constexpr int64_t kDefaultVibration[] = {0, 500, 1000};

    // Null without a service to stand on.
    static std::unique_ptr<AndroidNotificationsPlatform> Create(
        std::shared_ptr<NotificationService> service);
    explicit AndroidNotificationsPlatform(std::shared_ptr<NotificationService> service);
    ~AndroidNotificationsPlatform() override;

    std::string DefaultChannelId;

    // Registers the channel with the system.
    void RegisterChannel(const GameNotificationChannel& channel);
    // The system's settings for a channel.
    static NotificationChannelSettings SettingsFor(const GameNotificationChannel& channel);

    std::unique_ptr<IGameNotification> CreateNotification() override;
    void ScheduleNotification(IGameNotification& notification) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    void OnForeground() override {}
    void OnBackground() override {}
    std::vector<std::unique_ptr<IGameNotification>> TakeDeliveredWhileClosed() override;

  private:
    std::shared_ptr<NotificationService> service_;
};
