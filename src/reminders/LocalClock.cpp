/*
 * Moves between real UTC instants and local wall-clock seconds stored as if they were UTC.
 * Instants go through localtime_r; stored local values go through gmtime_r, because a second zone
 * conversion would shift them twice.
 */
#include "reminders/LocalClock.h"

#include <ctime>

namespace {
bool LocalTm(int64_t utc, std::tm& out) {
    std::time_t t = static_cast<std::time_t>(utc);
    return localtime_r(&t, &out) != nullptr;
}
bool UtcTm(int64_t v, std::tm& out) {
    std::time_t t = static_cast<std::time_t>(v);
    return gmtime_r(&t, &out) != nullptr;
}
}  // namespace

namespace LocalClock {

int64_t LocalSecondsAsUtc(int64_t utc) {
    std::tm tm{};
    if (!LocalTm(utc, tm)) return utc;
    return static_cast<int64_t>(timegm(&tm));
}

int HourOf(int64_t localAsUtc) {
    std::tm tm{};
    return UtcTm(localAsUtc, tm) ? tm.tm_hour : -1;
}

int DayOfYearOf(int64_t localAsUtc) {
    std::tm tm{};
    return UtcTm(localAsUtc, tm) ? tm.tm_yday : -1;
}

int LocalHour(int64_t utc) {
    std::tm tm{};
    return LocalTm(utc, tm) ? tm.tm_hour : 0;
}

int64_t NextLocalHour(int64_t from, int hour) {
    std::tm tm{};
    if (!LocalTm(from, tm) || hour < 0 || hour > 23 || tm.tm_hour == hour) return from;
    // At 21:30, hour 9 has already passed, so the result is 09:30 tomorrow; mktime carries a day
    // past the month's end into the next month.
    if (hour < tm.tm_hour) tm.tm_mday += 1;
    tm.tm_hour = hour;
    tm.tm_isdst = -1;  // the offset in force on that day, not today's
    std::time_t t = mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return from;
    // Keeps the promise to callers that the result is not before `from`.
    return t < from ? from : static_cast<int64_t>(t);
}

}  // namespace LocalClock
