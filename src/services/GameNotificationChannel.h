#pragma once
#include <optional>
#include <string>
#include <vector>

// How loudly a channel's notifications arrive; the values are the system's importance.
enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };
// What a locked screen shows of them.
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

// A notification channel as the game declares it.
struct GameNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    std::optional<std::vector<int>> VibrationPattern;  // milliseconds; none: the default

    GameNotificationChannel(std::string id, std::string name, std::string description)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}
};

// The game's one channel, for its reminders.
inline constexpr const char* kReminderChannelId = "reminder_channel0";
inline constexpr const char* kReminderChannelName = "Default Game Channel";
inline constexpr const char* kReminderChannelDescription = "Generic notifications";
