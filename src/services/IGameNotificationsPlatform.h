#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "services/IGameNotification.h"

// The game's side of the system's notification service.
class IGameNotificationsPlatform {
  public:
    virtual ~IGameNotificationsPlatform() = default;

    // Null when the system cannot make one.
    virtual std::unique_ptr<IGameNotification> CreateNotification() = 0;
    virtual void ScheduleNotification(IGameNotification& notification) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
    // The notifications that fell due while the game was closed and that the system did not
    // show itself (the desktop), each handed out once.
    virtual std::vector<std::unique_ptr<IGameNotification>> TakeDeliveredWhileClosed() {
        return {};
    }

    // A notification arrived while the game runs.
    std::vector<std::function<void(const IGameNotification&)>> NotificationReceived;
};
