#pragma once
#include <cstdint>

// The player's local calendar, from UTC seconds. The leave counts store local wall-clock
// time read as if it were UTC; delivery times stay real instants, so a clock or time-zone
// change never puts a reminder in the past.
namespace LocalClock {
// Local wall-clock time of the instant, as seconds since 1970-01-01 00:00 read as UTC.
int64_t LocalSecondsAsUtc(int64_t utc);
// Hour (0-23) of a local-as-UTC value; -1 when it has no calendar date.
int HourOf(int64_t localAsUtc);
// Day of the year (0-365) of a local-as-UTC value; -1 when it has no calendar date.
int DayOfYearOf(int64_t localAsUtc);
// Local hour (0-23) of the instant.
int LocalHour(int64_t utc);
// The first instant at or after `from` whose local hour is `hour`, keeping the local
// minutes and seconds of `from`; never before `from`.
int64_t NextLocalHour(int64_t from, int hour);
}  // namespace LocalClock
