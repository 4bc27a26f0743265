#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/NotificationPresenter.h"
#include "platform/NotificationService.h"
#include "platform/NotificationStoreFile.h"

// The desktop's notification service. Scheduled notifications are kept in the data folder,
// so one that falls due while the game is closed is there at the next start
// (TakeDeliveredWhileClosed); one that falls due while the game runs is delivered by Poll,
// through the presenter when there is one. Every change is written at once: a game in the
// background may be ended without notice.
class LocalNotificationService : public NotificationService {
  public:
    // Reads the store; what fell due while no game ran is set aside for the next start.
    LocalNotificationService(std::string dataDir, std::unique_ptr<NotificationPresenter> presenter);

    void RegisterNotificationChannel(const NotificationChannelSettings& channel) override;
    int SendNotification(const PlatformNotification& notification) override;
    void CancelAllScheduledNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::vector<PlatformNotification> TakeDeliveredWhileClosed() override;

    // Delivers every scheduled notification due at `now` (UTC seconds).
    void Poll(int64_t now);

    const std::vector<StoredNotification>& entries() const { return entries_; }
    const std::vector<NotificationChannelSettings>& channels() const { return channels_; }
    const std::string& path() const { return path_; }

    // The run's service in the data folder, polled every frame until the engine shuts
    // down. Desktop pop-ups only when asked for and a session bus is there.
    static void Install(const std::string& dataDir, bool desktopPopups);
    static void Uninstall();

  private:
    void Store();
    void RefreshNextDue();

    std::string path_;
    std::unique_ptr<NotificationPresenter> presenter_;
    std::vector<StoredNotification> entries_;
    std::vector<PlatformNotification> deliveredWhileClosed_;
    std::vector<NotificationChannelSettings> channels_;
    std::optional<int64_t> nextDue_;  // the earliest scheduled fire time
};
