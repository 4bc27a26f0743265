#pragma once
#include "platform/NotificationService.h"

// Puts a notification on the desktop while the game runs in the background.
class NotificationPresenter {
  public:
    virtual ~NotificationPresenter() = default;
    virtual void Show(const PlatformNotification& notification) = 0;
    // Takes away everything this presenter has shown.
    virtual void CloseAll() = 0;
};
