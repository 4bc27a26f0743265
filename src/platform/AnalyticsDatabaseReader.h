#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsDatabase.h"

struct sqlite3;

// Read-only queries over "analytics.db" for reports and tools.
class AnalyticsDatabaseReader {
  public:
    struct NameCount {
        std::string name;
        int64_t count = 0;
    };
    struct Summary {
        int64_t events = 0;
        int64_t users = 0;
        int64_t firstTime = 0;
        int64_t lastTime = 0;
    };

    // Null with `error` filled when the file is missing or not an analytics database.
    static std::optional<AnalyticsDatabaseReader> Open(const std::string& path,
                                                       std::string* error = nullptr);
    AnalyticsDatabaseReader(AnalyticsDatabaseReader&& o) noexcept;
    AnalyticsDatabaseReader& operator=(AnalyticsDatabaseReader&&) = delete;
    ~AnalyticsDatabaseReader();

    Summary GetSummary() const;
    // Every event name with how often it was logged, most frequent first.
    std::vector<NameCount> CountsByName() const;
    // The newest events first, with their parameters in order.
    std::vector<AnalyticsEventRecord> Recent(int limit) const;
    std::vector<ServiceNoteRecord> ServiceNotes() const;

  private:
    explicit AnalyticsDatabaseReader(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};
