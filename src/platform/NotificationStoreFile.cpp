/*
 * Turns the list of stored notifications into a versioned JSON file and back. Read checks the file
 * in stages (present, readable, parsed, known version) and then filters its entries one by one, so
 * one bad entry does not cost the others. The limits on length and count are applied on reading
 * only.
 */
#include "platform/NotificationStoreFile.h"

#include <optional>

#include "engine/io/FileIo.h"
#include "engine/io/JsonUtility.h"

using namespace engine;

namespace {
constexpr int kVersion = 1;

struct EntryRecord {
    int id = 0;
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> number;
    int64_t fireTime = 0;
    bool delivered = false;
    FD_JSON_FIELDS(id, channelId, title, text, smallIcon, largeIcon, number, fireTime, delivered)
};

struct FileRecord {
    int version = kVersion;
    std::vector<EntryRecord> notifications;
    FD_JSON_FIELDS(version, notifications)
};

// Length is counted in bytes, not characters. Control characters are refused, line breaks and tabs
// included, while bytes from 0x80 up pass, so UTF-8 text is kept. The unsigned char matters: as a
// negative signed char those bytes would fall below 0x20.
bool Printable(const std::string& s) {
    if (s.size() > NotificationStoreFile::kMaxTextLength) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool Acceptable(const EntryRecord& e) {
    return Printable(e.channelId) && Printable(e.title) && Printable(e.text) &&
           Printable(e.smallIcon) && Printable(e.largeIcon);
}
}  // namespace

NotificationStoreFile::ReadResult NotificationStoreFile::Read(const std::string& path) {
    ReadResult r;
    if (!FileIo::Exists(path)) return r;
    r.fileFound = true;
    std::string err;
    auto bytes = FileIo::ReadAll(path, &err);
    if (!bytes) {
        r.error = err;
        return r;
    }
    FileRecord file;
    if (JsonResult j = JsonUtility::FromJson(*bytes, file); !j) {
        r.error = j.error;
        return r;
    }
    if (file.version != kVersion) {
        r.error = "unknown version " + std::to_string(file.version);
        return r;
    }
    for (const EntryRecord& e : file.notifications) {
        // The cap counts the entries kept, not those looked at: of 70 entries whose first 10 are
        // refused, the other 60 are all kept.
        if (r.entries.size() >= kMaxEntries) break;
        if (!Acceptable(e)) continue;
        StoredNotification s;
        // Filled by position, so the order must follow the fields of PlatformNotification, where
        // channelId comes last. Write fills EntryRecord, where it comes second.
        s.notification = {e.id,        e.title,  e.text,     e.smallIcon,
                          e.largeIcon, e.number, e.fireTime, e.channelId};
        s.delivered = e.delivered;
        r.entries.push_back(std::move(s));
    }
    return r;
}

bool NotificationStoreFile::Write(const std::string& path,
                                  const std::vector<StoredNotification>& entries,
                                  std::string* error) {
    FileRecord file;
    for (const StoredNotification& s : entries) {
        const PlatformNotification& n = s.notification;
        // A notification without an id is stored as 0 and reads back with the id 0, not with none.
        file.notifications.push_back({n.id.value_or(0), n.channelId, n.title, n.text, n.smallIcon,
                                      n.largeIcon, n.number, n.fireTime, s.delivered});
    }
    return FileIo::WriteAtomic(path, JsonUtility::ToJson(file, true), error);
}
