#include <sqlite3.h>

#include "platform/AnalyticsDatabase.h"
#include "platform/AnalyticsDatabaseReader.h"
#include "support/AnalyticsTestSupport.h"

using namespace engine;

namespace {

constexpr int64_t kNow = 1798000000;  // the fixture's wall clock
constexpr int64_t kDay = 24 * 60 * 60;

// Raw looks at the file, beside what the reader offers.
int64_t Scalar(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

// The database and its write-ahead log together: what the player's disk holds.
int64_t BytesOnDisk(const std::string& path) {
    std::error_code ec;
    int64_t n = static_cast<int64_t>(std::filesystem::file_size(path, ec));
    auto wal = std::filesystem::file_size(path + "-wal", ec);
    return n + (ec ? 0 : static_cast<int64_t>(wal));
}

AnalyticsEventRecord Event(int64_t time, const std::string& name, size_t valueBytes = 8) {
    return AnalyticsEventRecord{time, "u", name, {{"v", std::string(valueBytes, 'x')}}};
}

class AnalyticsPruningTest : public AnalyticsTest {
  protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        std::filesystem::create_directories(dir);
        path = (dir / AnalyticsDatabase::kFileName).string();
    }
    std::string path;
};

}  // namespace

// A file from earlier runs, in the layout today's players have (no incremental vacuum),
// holding 3 MB of rows from 40 days ago and a few around the 30-day line.
TEST_F(AnalyticsPruningTest, RowsOlderThanThirtyDaysGoAtStartAndTheFileShrinks) {
    {
        AnalyticsDatabase fixture(path);
        for (int i = 0; i < 3000; ++i) fixture.Add(Event(kNow - 40 * kDay + i, "Old", 1000));
        fixture.Add(Event(kNow - 30 * kDay - 1, "JustTooOld"));
        fixture.Add(Event(kNow - 30 * kDay, "ThirtyDays"));
        fixture.Add(Event(kNow - 3600, "AnHourAgo"));
        fixture.Add(ServiceNoteRecord{kNow - 31 * kDay, "attribution", "started", ""});
        fixture.Add(ServiceNoteRecord{kNow - kDay, "social", "activated", ""});
    }
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA auto_vacuum=NONE; VACUUM", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_EQ(Scalar(path, "PRAGMA auto_vacuum"), 0);
    const int64_t before = BytesOnDisk(path);
    ASSERT_GT(before, 3'000'000);

    AnalyticsDatabase db(path);
    db.Flush();
    EXPECT_FALSE(db.failed());
    auto reader = AnalyticsDatabaseReader::Open(path);
    ASSERT_TRUE(reader);
    auto kept = reader->Recent(10);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name, "AnHourAgo");
    EXPECT_EQ(kept[1].name, "ThirtyDays");
    EXPECT_EQ(kept[1].parameters.size(), 1u);
    auto notes = reader->ServiceNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].service, "social");
    // No parameter outlives its event.
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM event_params"), 2);
    EXPECT_LT(BytesOnDisk(path), before / 10);
    EXPECT_EQ(Scalar(path, "PRAGMA auto_vacuum"), 2) << "converted, so later prunes are cheap";
    EXPECT_TRUE(Logged("Analytics: removed 3001 events and 1 service notes"));

    // The database goes on taking events after its pruning.
    db.Add(Event(kNow, "Fresh"));
    db.Flush();
    EXPECT_EQ(reader->GetSummary().events, 3);
}

// 26 MB of events, all from the last week: the oldest go until the file fits 20 MB.
TEST_F(AnalyticsPruningTest, AnOversizedFileKeepsItsNewestEventsWithinTwentyMegabytes) {
    constexpr int kEvents = 24000;
    {
        AnalyticsDatabase fixture(path);
        for (int i = 0; i < kEvents; ++i) fixture.Add(Event(kNow - kEvents + i, "Play", 1000));
        fixture.Add(ServiceNoteRecord{kNow - 10, "social", "activated", ""});
    }
    ASSERT_GT(BytesOnDisk(path), 25'000'000);

    AnalyticsDatabase db(path);
    db.Flush();
    EXPECT_FALSE(db.failed());
    EXPECT_LE(BytesOnDisk(path), 20'000'000);
    const int64_t kept = Scalar(path, "SELECT count(*) FROM events");
    // The newest run of events stays whole, and the cut is not much deeper than needed.
    EXPECT_EQ(Scalar(path, "SELECT max(time) FROM events"), kNow - 1);
    EXPECT_EQ(Scalar(path, "SELECT max(time) - min(time) + 1 FROM events"), kept);
    EXPECT_GT(kept, kEvents * 6 / 10);
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM event_params"), kept);
    EXPECT_TRUE(Logged("Analytics: removed "));

    // A second start finds it within the cap and leaves every row.
    db.Flush();
    {
        AnalyticsDatabase again(path);
        again.Flush();
    }
    EXPECT_EQ(Scalar(path, "SELECT count(*) FROM events"), kept);
}
