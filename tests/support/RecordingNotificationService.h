#pragma once
#include <string>
#include <vector>

#include "platform/NotificationPresenter.h"
#include "platform/NotificationService.h"

// A notification service double: every call in order, the channels and what is pending.
class RecordingNotificationService : public NotificationService {
  public:
    std::vector<std::string> calls;  // method names in call order
    std::vector<NotificationChannelSettings> channels;
    std::vector<PlatformNotification> sent;     // every notification handed in
    std::vector<PlatformNotification> pending;  // sent and not cancelled since
    std::vector<PlatformNotification> closedMeanwhile;

    void RegisterNotificationChannel(const NotificationChannelSettings& c) override {
        calls.push_back("RegisterNotificationChannel");
        channels.push_back(c);
    }
    int SendNotification(const PlatformNotification& n) override {
        calls.push_back("SendNotification");
        sent.push_back(n);
        pending.push_back(n);
        return n.id.value_or(100 + static_cast<int>(sent.size()));
    }
    void CancelAllScheduledNotifications() override {
        calls.push_back("CancelAllScheduledNotifications");
        pending.clear();
    }
    void CancelAllDisplayedNotifications() override {
        calls.push_back("CancelAllDisplayedNotifications");
    }
    std::vector<PlatformNotification> TakeDeliveredWhileClosed() override {
        calls.push_back("TakeDeliveredWhileClosed");
        return std::exchange(closedMeanwhile, {});
    }
    // The pending notification with that id, or null.
    const PlatformNotification* Pending(int id) const {
        for (const auto& n : pending)
            if (n.id == id) return &n;
        return nullptr;
    }
    void ClearCalls() { calls.clear(); }
};

// A desktop presenter double: what was shown, and how often everything was closed.
class RecordingPresenter : public NotificationPresenter {
  public:
    struct Log {
        std::vector<PlatformNotification> shown;
        int closeAll = 0;
    };
    explicit RecordingPresenter(Log& log) : log_(log) {}
    void Show(const PlatformNotification& n) override { log_.shown.push_back(n); }
    void CloseAll() override { ++log_.closeAll; }

  private:
    Log& log_;
};
