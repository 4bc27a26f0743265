#pragma once
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "platform/NotificationService.h"

// One notification in the desktop's store: scheduled, or delivered and still on show.
struct StoredNotification {
    PlatformNotification notification;
    bool delivered = false;
};

// The desktop's notifications, kept in the data folder so that they outlive the game.
// The file is outside input: a bad file reads as empty, and an entry with an overlong or
// unprintable text is left out.
class NotificationStoreFile {
  public:
    static constexpr const char* kFileName = "notifications.json";
    static constexpr size_t kMaxEntries = 64;
    static constexpr size_t kMaxTextLength = 512;

    struct ReadResult {
        std::vector<StoredNotification> entries;
        bool fileFound = false;
        std::string error;  // empty when the file was read (or there was none)
    };
    static ReadResult Read(const std::string& path);
    static bool Write(const std::string& path, const std::vector<StoredNotification>& entries,
                      std::string* error);
};
