#pragma once
#include <cstdint>
#include <string>

struct sqlite3;

// How much "analytics.db" keeps: the newest 30 days, and at most 20 MB on disk.
struct AnalyticsRetention {
    static constexpr int64_t kDay = 24 * 60 * 60;
    int64_t keepSeconds = 30 * kDay;
    int64_t maxBytes = 20'000'000;
    // Trimming for size goes this far below the cap, so that a database at the cap is
    // not rewritten at every start.
    double sizeTarget = 0.9;
};

struct AnalyticsPruneResult {
    int64_t eventsRemoved = 0;
    int64_t notesRemoved = 0;
    int64_t bytesBefore = 0;  // the database's pages, before and after
    int64_t bytesAfter = 0;
    std::string error;  // empty when every step worked
    bool removedAny() const { return eventsRemoved > 0 || notesRemoved > 0; }
};

// Deletes the rows older than the kept days before `now`, then the oldest rows until the
// pages fit the size cap, and hands the freed pages back so the file shrinks. Runs on an
// open database outside any transaction. A database in the older layout (no incremental
// vacuum) is converted by the first full VACUUM.
AnalyticsPruneResult PruneAnalytics(sqlite3* db, int64_t now, const AnalyticsRetention& keep = {});
