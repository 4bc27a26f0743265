#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>

// A prepared statement over "analytics.db" that finalises itself. Values are bound,
// never pasted into the SQL.
class AnalyticsQuery {
  public:
    AnalyticsQuery(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~AnalyticsQuery() { sqlite3_finalize(st_); }
    AnalyticsQuery(const AnalyticsQuery&) = delete;
    AnalyticsQuery& operator=(const AnalyticsQuery&) = delete;

    bool ok() const { return st_ != nullptr; }
    // True while a row is there.
    bool Step() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
    // Runs a statement that returns no rows; true when it finished.
    bool Run() {
        if (!st_) return false;
        int rc = sqlite3_step(st_);
        sqlite3_reset(st_);
        return rc == SQLITE_DONE;
    }
    int64_t Int(int col) const { return sqlite3_column_int64(st_, col); }
    std::string Text(int col) const {
        auto* p = sqlite3_column_text(st_, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<size_t>(sqlite3_column_bytes(st_, col)))
                 : std::string();
    }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(st_, i, v); }
    void Reset() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

  private:
    sqlite3_stmt* st_ = nullptr;
};
