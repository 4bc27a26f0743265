#pragma once
#include <memory>
#include <vector>

#include "platform/NotificationPresenter.h"

typedef struct _NotifyNotification NotifyNotification;

// Desktop pop-ups through the freedesktop notification service (libnotify). Without a
// notification daemon the first pop-up fails, is logged once, and nothing more is tried.
class LibnotifyPresenter : public NotificationPresenter {
  public:
    // Null when no session bus is there to reach a daemon (so nothing starts one).
    static std::unique_ptr<LibnotifyPresenter> CreateIfSessionBus();
    ~LibnotifyPresenter() override;

    void Show(const PlatformNotification& notification) override;
    void CloseAll() override;

  private:
    LibnotifyPresenter() = default;
    bool disabled_ = false;
    std::vector<NotifyNotification*> shown_;
};
