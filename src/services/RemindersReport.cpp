/*
 * Prints the stored reminders as text. RunRemindersReport reads the store file, returns 1 on a
 * read error, sorts the entries by fire time and counts them by state. It then prints the
 * scheduled group followed by the delivered one, with Line laying out each entry through LocalText
 * and Span.
 */
#include "services/RemindersReport.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "platform/NotificationStoreFile.h"

using namespace engine;

namespace {
std::string LocalText(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // If the time cannot be converted, the raw seconds are shown instead.
    if (!localtime_r(&t, &tm)) return std::to_string(seconds);
    char buf[48];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %Z", &tm);
    return buf;
}

// Writes a signed distance in words: 90061 gives "in 1d 1h 1m 1s", -75 gives "1m 15s ago", and 0
// gives "in 0s".
std::string Span(int64_t s) {
    const bool past = s < 0;
    if (past) s = -s;
    std::string t;
    if (s >= 86400) t += std::to_string(s / 86400) + "d ";
    // The test is on the whole span, not the remainder, so once a larger unit is shown the smaller
    // ones follow even at zero: 86400 gives "in 1d 0h 0m 0s".
    if (s >= 3600) t += std::to_string(s / 3600 % 24) + "h ";
    if (s >= 60) t += std::to_string(s / 60 % 60) + "m ";
    t += std::to_string(s % 60) + "s";
    return past ? t + " ago" : "in " + t;
}

void Line(std::ostream& out, const StoredNotification& s, int64_t now) {
    const PlatformNotification& n = s.notification;
    out << "  #" << n.id.value_or(0) << "  " << LocalText(n.fireTime) << "  ("
        << Span(n.fireTime - now) << ")  on " << n.channelId << "\n"
        << "      " << n.title << ": " << n.text;
    if (!n.largeIcon.empty()) out << "  [" << n.largeIcon << "]";
    out << "\n";
}
}  // namespace

int RunRemindersReport(const std::string& dataDir, std::ostream& out, std::ostream& err) {
    const std::string dir = dataDir.empty() ? Application::persistentDataPath() : dataDir;
    const std::string path = dir + "/" + NotificationStoreFile::kFileName;
    auto read = NotificationStoreFile::Read(path);
    if (!read.error.empty()) {
        err << "Cannot read the reminders in " << path << ": " << read.error << "\n";
        return 1;
    }
    std::vector<StoredNotification> entries = std::move(read.entries);
    // The stable sort keeps reminders with equal fire times in the order they were read.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    // Taken once, so every line measures its span from the same moment.
    const int64_t now = WallClock::NowSeconds();
    int scheduled = 0, shown = 0;
    for (const auto& s : entries) (s.delivered ? shown : scheduled) += 1;
    out << "Reminders of " << path << "\n";
    out << scheduled << (scheduled == 1 ? " reminder" : " reminders") << " scheduled";
    if (shown > 0) out << ", " << shown << " delivered and not yet dismissed";
    out << "\n";
    for (bool delivered : {false, true}) {
        // A group with no entries is skipped together with its heading.
        if ((delivered ? shown : scheduled) == 0) continue;
        out << "\n" << (delivered ? "Delivered" : "Scheduled") << "\n";
        for (const auto& s : entries)
            if (s.delivered == delivered) Line(out, s, now);
    }
    return 0;
}
