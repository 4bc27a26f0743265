/*
 * Queues analytics events and service notes in memory and has one worker thread store them in
 * SQLite. Add fills queued_ under the mutex and wakes Run, which swaps the batch out, writes it
 * unlocked and then updates the counters that Flush and written() read. The connection and its
 * statements need no lock, since the destructor touches them only after joining the worker.
 */
#include "platform/AnalyticsDatabase.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Run on each successful open, so every CREATE tolerates existing tables. An event with two
// parameters takes one row in events and two in event_params, at positions 0 and 1.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time INTEGER NOT NULL,"
    " user_id TEXT NOT NULL,"
    " name TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_name ON events(name);"
    "CREATE TABLE IF NOT EXISTS event_params("
    " event_id INTEGER NOT NULL REFERENCES events(id),"
    " position INTEGER NOT NULL,"
    " key TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY(event_id, position));"
    "CREATE TABLE IF NOT EXISTS service_notes("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time INTEGER NOT NULL,"
    " service TEXT NOT NULL,"
    " note TEXT NOT NULL,"
    " detail TEXT NOT NULL);"
    "PRAGMA user_version = 1;";

void BindText(sqlite3_stmt* st, int i, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
    sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

bool StepDone(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    // The statement is reused for the next row, and a stepped statement must be reset before it
    // can be bound again.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}
}  // namespace

AnalyticsDatabase::AnalyticsDatabase(std::string path, AnalyticsRetention keep)
    : path_(std::move(path)), keep_(keep), startTime_(WallClock::NowSeconds()) {
    // Started last, because Run reads path_ and the other members at once.
    worker_ = std::thread([this] { Run(); });
}

AnalyticsDatabase::~AnalyticsDatabase() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Run returns only when the queue is empty, so the join also waits for the remaining batches;
    // Close may then use the connection from this thread.
    worker_.join();
    Close();
}

void AnalyticsDatabase::Add(AnalyticsEventRecord record) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.events.push_back(std::move(record));
        ++queuedCount_;
    }
    wake_.notify_one();
}

void AnalyticsDatabase::Add(ServiceNoteRecord record) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued_.notes.push_back(std::move(record));
        ++queuedCount_;
    }
    wake_.notify_one();
}

void AnalyticsDatabase::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The target is fixed on entry, so records added later do not prolong the wait. With 5 queued
    // and 3 handled it waits for 5. Dropped records count as handled too, so a failing database
    // cannot block it for good.
    uint64_t target = queuedCount_;
    done_.wait(lock, [&] { return started_ && handledCount_ >= target; });
}

bool AnalyticsDatabase::failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

int64_t AnalyticsDatabase::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writtenCount_;
}

void AnalyticsDatabase::Run() {
    // A file left by earlier runs is opened (and so pruned) now, not at the first event.
    std::error_code ec;
    // Without a file nothing is created here; the first batch does that through Write.
    if (std::filesystem::exists(path_, ec)) Open();
    std::unique_lock<std::mutex> lock(mutex_);
    started_ = true;
    done_.notify_all();
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
        // A stop request with records still queued goes round once more and writes them first.
        if (queued_.empty() && stopping_) return;
        Batch batch;
        // The swap leaves queued_ empty, so callers can keep adding while this batch goes to disk.
        std::swap(batch, queued_);
        lock.unlock();
        bool ok = Write(batch);
        lock.lock();
        uint64_t n = batch.events.size() + batch.notes.size();
        handledCount_ += n;
        if (ok) writtenCount_ += static_cast<int64_t>(n);
        done_.notify_all();
    }
}

bool AnalyticsDatabase::Open() {
    // There is one attempt per object. After a failure db_ stays null, so each later batch is
    // dropped without touching the disk again.
    if (openTried_) return db_ != nullptr;
    openTried_ = true;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; it carries the message and
        // still has to be closed.
        Fail(StrCat("cannot open ", path_, ": ", db_ ? sqlite3_errmsg(db_) : "out of memory"));
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Incremental vacuum lets pruning shrink the file cheaply. It takes effect only on a new
    // file, so it must come before the journal mode; an older file converts when pruned.
    // WAL keeps a report reading the file from blocking the game's writes.
    sqlite3_exec(db_,
                 "PRAGMA auto_vacuum=INCREMENTAL; PRAGMA journal_mode=WAL; "
                 "PRAGMA synchronous=NORMAL;",
                 nullptr, nullptr, nullptr);
    char* err = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
        Fail(StrCat("cannot set up ", path_, ": ", err ? err : "unknown error"));
        sqlite3_free(err);
        Close();
        return false;
    }
    // Comes after the schema, because the pruning deletes name its tables.
    Prune();
    auto prepare = [&](const char* sql, sqlite3_stmt** st) {
        return sqlite3_prepare_v2(db_, sql, -1, st, nullptr) == SQLITE_OK;
    };
    if (!prepare("INSERT INTO events(time, user_id, name) VALUES(?1, ?2, ?3)", &insertEvent_) ||
        !prepare("INSERT INTO event_params(event_id, position, key, value) VALUES(?1, ?2, ?3, ?4)",
                 &insertParam_) ||
        !prepare("INSERT INTO service_notes(time, service, note, detail) VALUES(?1, ?2, ?3, ?4)",
                 &insertNote_)) {
        Fail(StrCat("cannot prepare the inserts of ", path_, ": ", sqlite3_errmsg(db_)));
        Close();
        return false;
    }
    return true;
}

void AnalyticsDatabase::Prune() {
    AnalyticsPruneResult r = PruneAnalytics(db_, startTime_, keep_);
    // The integer division keeps whole tenths: 12345678 bytes become 123, shown as 12.3 MB.
    auto mb = [](int64_t bytes) { return StrCat(bytes / 100000 / 10.0, " MB"); };
    if (r.removedAny())
        Debug::Log(StrCat("Analytics: removed ", r.eventsRemoved, " events and ", r.notesRemoved,
                          " service notes past ", keep_.keepSeconds / AnalyticsRetention::kDay,
                          " days or ", mb(keep_.maxBytes), "; ", path_, " went from ",
                          mb(r.bytesBefore), " to ", mb(r.bytesAfter)));
    // The events are still written; only the file may keep growing.
    if (!r.error.empty())
        Debug::LogWarning(StrCat("Analytics: cannot prune ", path_, ": ", r.error));
}

void AnalyticsDatabase::Close() {
    // Finalizing null does nothing, so this also serves an Open that failed halfway. The
    // statements go first because sqlite3_close refuses a connection that still has some.
    sqlite3_finalize(insertEvent_);
    sqlite3_finalize(insertParam_);
    sqlite3_finalize(insertNote_);
    insertEvent_ = insertParam_ = insertNote_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool AnalyticsDatabase::Write(const Batch& batch) {
    if (!Open()) return false;
    // One transaction spares a disk commit per row and keeps an event from being stored without
    // its parameters.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const auto& e : batch.events) {
        sqlite3_bind_int64(insertEvent_, 1, e.time);
        BindText(insertEvent_, 2, e.userId);
        BindText(insertEvent_, 3, e.name);
        if (!(ok = StepDone(insertEvent_))) break;
        // Must be read before the parameter inserts, which change the last rowid themselves.
        sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
        for (size_t i = 0; ok && i < e.parameters.size(); ++i) {
            sqlite3_bind_int64(insertParam_, 1, id);
            sqlite3_bind_int(insertParam_, 2, static_cast<int>(i));
            BindText(insertParam_, 3, e.parameters[i].name);
            BindText(insertParam_, 4, e.parameters[i].value);
            ok = StepDone(insertParam_);
        }
        if (!ok) break;
    }
    for (size_t i = 0; ok && i < batch.notes.size(); ++i) {
        const auto& n = batch.notes[i];
        sqlite3_bind_int64(insertNote_, 1, n.time);
        BindText(insertNote_, 2, n.service);
        BindText(insertNote_, 3, n.note);
        BindText(insertNote_, 4, n.detail);
        ok = StepDone(insertNote_);
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // Copied before the ROLLBACK, which would replace the connection's error message.
    std::string why = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Fail(StrCat("cannot write to ", path_, ": ", why));
    return false;
}

void AnalyticsDatabase::Fail(const std::string& what) {
    bool first;
    {
        // The mutex is not recursive, so callers must not hold it: Run unlocks before Write, and
        // its early Open comes before it locks.
        std::lock_guard<std::mutex> lock(mutex_);
        first = !failed_;
        failed_ = true;
    }
    // Once is enough: a full disk would otherwise fill the log a batch at a time.
    if (first) Debug::LogError(StrCat("Analytics: ", what, "; events are not kept"));
}
