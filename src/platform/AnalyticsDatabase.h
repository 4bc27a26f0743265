#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsDatabasePruning.h"
#include "platform/AnalyticsService.h"

struct sqlite3;
struct sqlite3_stmt;

// One analytics event as stored: when, whose, what, and its parameters in order.
struct AnalyticsEventRecord {
    int64_t time = 0;  // seconds since 1970-01-01 UTC
    std::string userId;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// A line the attribution and social stand-ins leave: that they started, that the app
// was activated.
struct ServiceNoteRecord {
    int64_t time = 0;
    std::string service;
    std::string note;
    std::string detail;
};

// The local analytics store, "analytics.db". Records are queued on the caller's thread
// and written in batches, one transaction per batch, by a worker thread, so a frame never
// waits for the disk. A database that cannot be opened or written is logged once and the
// records are dropped; the game never notices. An existing file is pruned to the
// retention limits by the worker as soon as the database is made, before any write.
class AnalyticsDatabase {
  public:
    static constexpr const char* kFileName = "analytics.db";

    explicit AnalyticsDatabase(std::string path, AnalyticsRetention keep = {});
    // Writes what is still queued, then closes.
    ~AnalyticsDatabase();
    AnalyticsDatabase(const AnalyticsDatabase&) = delete;
    AnalyticsDatabase& operator=(const AnalyticsDatabase&) = delete;

    void Add(AnalyticsEventRecord record);
    void Add(ServiceNoteRecord record);
    // Blocks until the start-up pruning is over and everything queued before the call has
    // been written or dropped.
    void Flush();

    const std::string& path() const { return path_; }
    // True once opening or writing has failed.
    bool failed() const;
    // Records written so far.
    int64_t written() const;

  private:
    struct Batch {
        std::vector<AnalyticsEventRecord> events;
        std::vector<ServiceNoteRecord> notes;
        bool empty() const { return events.empty() && notes.empty(); }
    };
    void Run();
    bool Open();
    void Prune();
    void Close();
    bool Write(const Batch& batch);
    void Fail(const std::string& what);

    std::string path_;
    AnalyticsRetention keep_;
    int64_t startTime_ = 0;  // the wall clock when made: pruning measures from it
    sqlite3* db_ = nullptr;  // worker thread only
    sqlite3_stmt* insertEvent_ = nullptr;
    sqlite3_stmt* insertParam_ = nullptr;
    sqlite3_stmt* insertNote_ = nullptr;
    bool openTried_ = false;  // worker thread only

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Batch queued_;
    uint64_t queuedCount_ = 0;
    uint64_t handledCount_ = 0;
    int64_t writtenCount_ = 0;
    bool failed_ = false;
    bool stopping_ = false;
    bool started_ = false;  // the start-up pruning is over
    std::thread worker_;
};
