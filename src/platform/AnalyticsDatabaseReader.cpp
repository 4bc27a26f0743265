/*
 * Opens an analytics SQLite file, checks that its tables are there and answers report queries over
 * it. Open is the way in: it hands the connection to the reader, which owns it until it is
 * destroyed or moved from. Each query method prepares its own statements and copies the rows into
 * plain records. A statement that cannot be prepared gives an empty result, not an error.
 */
#include "platform/AnalyticsDatabaseReader.h"

#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "platform/AnalyticsDatabaseQuery.h"

using namespace engine;

namespace {
using Query = AnalyticsQuery;
}  // namespace

std::optional<AnalyticsDatabaseReader> AnalyticsDatabaseReader::Open(const std::string& path,
                                                                     std::string* error) {
    sqlite3* db = nullptr;
    // Read-write (never create; a write-protected file opens read-only) so that closing
    // can tidy the journal files away. Only queries run.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite can hand back a handle even when opening fails. It carries the message, so the text
    // is built before the handle is closed; closing null does nothing.
    if (rc != SQLITE_OK) {
        if (error) *error = StrCat("cannot open ", path, ": ", db ? sqlite3_errmsg(db) : "");
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 2000);
    {
        Query q(db,
                "SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                "('events','event_params','service_notes')");
        // All three tables must exist: a file with two of them counts 2 and is refused. Step is
        // also false when the file is not SQLite at all, because the statement never got prepared.
        if (!q.Step() || q.Int(0) != 3) {
            if (error) *error = StrCat(path, " is not an analytics database");
            sqlite3_close(db);
            return std::nullopt;
        }
    }
    return AnalyticsDatabaseReader(db);
}

// Open returns through this move. The source must give up its handle, or its destructor would
// close the connection the new reader uses.
AnalyticsDatabaseReader::AnalyticsDatabaseReader(AnalyticsDatabaseReader&& o) noexcept
    : db_(o.db_) {
    o.db_ = nullptr;
}

AnalyticsDatabaseReader::~AnalyticsDatabaseReader() {
    if (db_) sqlite3_close(db_);
}

AnalyticsDatabaseReader::Summary AnalyticsDatabaseReader::GetSummary() const {
    Summary s;
    // The columns follow the field order of Summary. On an empty table min and max are NULL, so
    // coalesce makes both times 0.
    Query q(db_,
            "SELECT count(*), count(DISTINCT user_id), coalesce(min(time),0), "
            "coalesce(max(time),0) FROM events");
    if (q.Step()) s = {q.Int(0), q.Int(1), q.Int(2), q.Int(3)};
    return s;
}

std::vector<AnalyticsDatabaseReader::NameCount> AnalyticsDatabaseReader::CountsByName() const {
    std::vector<NameCount> out;
    Query q(db_, "SELECT name, count(*) AS n FROM events GROUP BY name ORDER BY n DESC, name");
    while (q.Step()) out.push_back({q.Text(0), q.Int(1)});
    return out;
}

std::vector<AnalyticsEventRecord> AnalyticsDatabaseReader::Recent(int limit) const {
    std::vector<AnalyticsEventRecord> out;
    // Runs parallel to `out`: ids[i] is the row id of out[i], needed for the parameter lookup but
    // not part of the record.
    std::vector<int64_t> ids;
    {
        Query q(db_, "SELECT id, time, user_id, name FROM events ORDER BY id DESC LIMIT ?1");
        q.Bind(1, limit);
        while (q.Step()) {
            ids.push_back(q.Int(0));
            out.push_back({q.Int(1), q.Text(2), q.Text(3), {}});
        }
    }
    Query p(db_, "SELECT key, value FROM event_params WHERE event_id = ?1 ORDER BY position");
    for (size_t i = 0; i < ids.size(); ++i) {
        p.Bind(1, ids[i]);
        while (p.Step()) out[i].parameters.push_back({p.Text(0), p.Text(1)});
        // One statement serves all the events, and SQLite refuses new bindings on a statement that
        // has been stepped but not reset.
        p.Reset();
    }
    return out;
}

std::vector<ServiceNoteRecord> AnalyticsDatabaseReader::ServiceNotes() const {
    std::vector<ServiceNoteRecord> out;
    Query q(db_, "SELECT time, service, note, detail FROM service_notes ORDER BY id");
    while (q.Step()) out.push_back({q.Int(0), q.Text(1), q.Text(2), q.Text(3)});
    return out;
}
