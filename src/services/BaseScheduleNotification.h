#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/IGameNotificationsPlatform.h"

// One kind of reminder the game schedules when the player leaves.
class BaseScheduleNotification {
  public:
    explicit BaseScheduleNotification(IGameNotificationsPlatform* platform)
        : notificationPlatform(platform) {}
    virtual ~BaseScheduleNotification() = default;

    // The notification filled in, or null when there is no platform or it makes none. The
    // group is the channel: `channelId`, or the game's channel when that is empty (the
    // `group` argument is not used). The badge is set only when one is given.
    std::unique_ptr<IGameNotification> CreateNotification(
        std::optional<int> id, int64_t deliveryTime, const std::string& body,
        const std::string& title, const std::string& group, const std::string& smallIcon,
        const std::string& largeIcon, const std::string& channelId,
        std::optional<int> badgeNumber = std::nullopt);

    // Schedules this kind's reminders as the player leaves.
    virtual void SetNotifyOfflineWhenExit() {}

  protected:
    IGameNotificationsPlatform* notificationPlatform;
};
