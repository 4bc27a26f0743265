#pragma once
#include <memory>
#include <vector>

#include "progress/BaseUserDataManager.h"
#include "reminders/LocalNotificationModel.h"
#include "services/AndroidNotificationsPlatform.h"
#include "services/BaseScheduleNotification.h"
#include "services/GameNotificationChannel.h"

// Schedules the reminders when the player leaves and clears them when the player comes
// back; keeps the player's leaving habits in "userAdvInformation.dat".
class LocalNotificationManager
    : public BaseUserDataManager<LocalNotificationManager, LocalNotificationModel> {
  public:
    static constexpr const char* ChannelId = kReminderChannelId;

    std::vector<std::unique_ptr<BaseScheduleNotification>> allScheduleNotifications;

    // Null when the system's notification service could not be reached.
    IGameNotificationsPlatform* Platform() const { return platform_.get(); }
    bool Initialized() const { return initialized_; }

    void Awake() override;
    void OnInitData() override;
    void OnApplicationPause(bool pause) override;
    void OnDestroy() override;

  private:
    void Initialize();
    void OnBackground();
    void OnForeground();

    std::unique_ptr<AndroidNotificationsPlatform> platform_;
    bool initialized_ = false;
    bool inBackground_ = false;
};
