#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "reminders/LocalNotificationModel.h"
#include "services/BaseScheduleNotification.h"

// The two reminders of a player who leaves: one five minutes later (at most at the day's
// first two counted leaves), and one about half a day later at the hour the player most
// often leaves.
class OfflineScheduleNotification : public BaseScheduleNotification {
  public:
    static constexpr int kFiveMinuteId = 1;
    static constexpr int kHalfDayId = 2;
    static constexpr const char* kTitle = "Flitterdell";

    // `model` gives the leaving habits at the moment they are needed (null: none kept).
    using ModelSource = std::function<const LocalNotificationModel*()>;
    OfflineScheduleNotification(IGameNotificationsPlatform* platform, ModelSource model);

    int firstTimeNotify = 300;     // seconds
    int secondTimeNotify = 43200;  // seconds, 12 hours
    std::vector<std::string> rnd_largeIkon{"large_icon01", "large_icon02", "large_icon03"};
    std::vector<std::string> allOfflineMessagesPool{
        "Time to enjoy some challenges!",
        "Train your mind - make the wise moves",
        "Can you resist the fun of catching butterflies?",
        "Collect 3 same tiles and get relaxed",
        "Start the relaxing brain workout",
        "Keep advancing your mind",
        "Continue your everyday joy",
    };

    void SetNotifyOfflineWhenExit() override;
    void Notify5minOff();
    // The hour (0-23) with the most leaves, the earliest on a tie; -1 with no history.
    int FindHourToNotify() const;

    // The texts and icons come from a generator of their own, so leaving never moves the
    // game's seeded one; tests seed it.
    void SeedChoices(uint32_t seed) { choices_.seed(seed); }

  private:
    void Schedule(int id, int64_t deliveryTime);
    const std::string& Pick(const std::vector<std::string>& pool);

    ModelSource model_;
    std::mt19937 choices_;
};
