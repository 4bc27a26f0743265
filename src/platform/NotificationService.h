#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiceSlot.h"

// How a channel asks the operating system to present its notifications.
struct NotificationChannelSettings {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    int lockScreenVisibility = 1;
    std::vector<int64_t> vibrationPattern;  // milliseconds: off, on, off, ...
};

// One notification as the operating system keeps it.
struct PlatformNotification {
    std::optional<int> id;  // none: the service picks one
    std::string title;
    std::string text;
    std::string smallIcon;  // empty: the app's default icon
    std::string largeIcon;
    std::optional<int> number;  // the badge number
    int64_t fireTime = 0;       // UTC seconds since 1970-01-01
    std::string channelId;
};

// Our seam to the phone's notification service: channels, scheduling, cancelling what is
// pending, removing what is shown, and the notice of one arriving while the game runs.
// Main thread only.
class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void RegisterNotificationChannel(const NotificationChannelSettings& channel) = 0;
    // Schedules the notification on its channel; returns the id it was given.
    virtual int SendNotification(const PlatformNotification& notification) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    // The notifications that fell due while the game was not running, each handed out
    // once. A service whose system shows them by itself hands out none.
    virtual std::vector<PlatformNotification> TakeDeliveredWhileClosed() { return {}; }

    // The received notice: a notification arrived while the game runs.
    std::function<void(const PlatformNotification&)> onNotificationReceived;
};

using NotificationServices = ServiceSlot<NotificationService>;
