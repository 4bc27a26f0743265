#include "platform/AnalyticsDatabasePruning.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

#include "platform/AnalyticsDatabaseQuery.h"

namespace {

constexpr int kAutoVacuumIncremental = 2;
// Each size round re-measures after a full VACUUM; a few rounds always reach the target.
constexpr int kSizeRounds = 8;

int64_t Number(sqlite3* db, const char* sql) {
    AnalyticsQuery q(db, sql);
    return q.Step() ? q.Int(0) : 0;
}

int64_t PagesInUseBytes(sqlite3* db) {
    return (Number(db, "PRAGMA page_count") - Number(db, "PRAGMA freelist_count")) *
           Number(db, "PRAGMA page_size");
}

int64_t FileBytes(sqlite3* db) {
    return Number(db, "PRAGMA page_count") * Number(db, "PRAGMA page_size");
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
    if (error.empty()) error = std::string(sql) + ": " + (err ? err : sqlite3_errmsg(db));
    sqlite3_free(err);
    return false;
}

// Runs `sql` with ?1 bound to `value`; the rows it changed, or -1.
int64_t Delete(sqlite3* db, const char* sql, int64_t value, std::string& error) {
    AnalyticsQuery q(db, sql);
    q.Bind(1, value);
    if (!q.Run()) {
        if (error.empty()) error = std::string(sql) + ": " + sqlite3_errmsg(db);
        return -1;
    }
    return sqlite3_changes64(db);
}

// One transaction, so that a crash in the middle leaves no event without its parameters.
bool InTransaction(sqlite3* db, std::string& error, const auto& body) {
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
    if (!body()) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return Exec(db, "COMMIT", error);
}

// The three deletes of one removal: the parameters of the events first.
struct Removal {
    const char* params;
    const char* events;
    const char* notes;
};

constexpr Removal kOlderThan{
    "DELETE FROM event_params WHERE event_id IN (SELECT id FROM events WHERE time < ?1)",
    "DELETE FROM events WHERE time < ?1", "DELETE FROM service_notes WHERE time < ?1"};
constexpr Removal kOldest{
    "DELETE FROM event_params WHERE event_id IN (SELECT id FROM events ORDER BY id LIMIT ?1)",
    "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)",
    "DELETE FROM service_notes WHERE id IN (SELECT id FROM service_notes ORDER BY id LIMIT ?1)"};

bool Remove(sqlite3* db, const Removal& sql, int64_t eventsArg, int64_t notesArg,
            AnalyticsPruneResult& r) {
    return InTransaction(db, r.error, [&] {
        if (Delete(db, sql.params, eventsArg, r.error) < 0) return false;
        int64_t events = Delete(db, sql.events, eventsArg, r.error);
        int64_t notes = Delete(db, sql.notes, notesArg, r.error);
        if (events < 0 || notes < 0) return false;
        r.eventsRemoved += events;
        r.notesRemoved += notes;
        return true;
    });
}

// Gives freed pages back to the file system. A full VACUUM also packs half-empty pages and
// switches an older file to incremental vacuum; the write-ahead log is emptied after it.
bool Reclaim(sqlite3* db, bool full, std::string& error) {
    bool ok = full || Number(db, "PRAGMA auto_vacuum") != kAutoVacuumIncremental
                  ? Exec(db, "PRAGMA auto_vacuum = INCREMENTAL; VACUUM", error)
                  : Exec(db, "PRAGMA incremental_vacuum", error);
    return Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", error) && ok;
}

// Removes the oldest share of rows that the pages over the target stand for.
bool TrimToSize(sqlite3* db, const AnalyticsRetention& keep, AnalyticsPruneResult& r) {
    const int64_t target =
        static_cast<int64_t>(static_cast<double>(keep.maxBytes) * keep.sizeTarget);
    for (int round = 0; round < kSizeRounds; ++round) {
        int64_t used = PagesInUseBytes(db);
        if (used <= keep.maxBytes) return true;
        int64_t events = Number(db, "SELECT count(*) FROM events");
        int64_t notes = Number(db, "SELECT count(*) FROM service_notes");
        if (events + notes == 0) return true;  // nothing of ours left to remove
        double share = 1.0 - static_cast<double>(target) / static_cast<double>(used);
        auto count = [share](int64_t rows) {
            return std::min(rows,
                            static_cast<int64_t>(std::ceil(static_cast<double>(rows) * share)));
        };
        if (!Remove(db, kOldest, count(events), count(notes), r)) return false;
        if (!Reclaim(db, true, r.error)) return false;
    }
    return true;
}

}  // namespace

AnalyticsPruneResult PruneAnalytics(sqlite3* db, int64_t now, const AnalyticsRetention& keep) {
    AnalyticsPruneResult r;
    r.bytesBefore = FileBytes(db);
    const int64_t cutoff = now - keep.keepSeconds;
    if (Remove(db, kOlderThan, cutoff, cutoff, r) && r.removedAny()) Reclaim(db, false, r.error);
    if (r.error.empty()) TrimToSize(db, keep, r);
    r.bytesAfter = FileBytes(db);
    return r;
}
