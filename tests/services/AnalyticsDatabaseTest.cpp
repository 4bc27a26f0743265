/*
 * Stores events in a real SQLite file and reads them back through a separate reader. Events come
 * either from the manager by way of LocalAnalyticsService or straight from Add. Writing is queued,
 * so a test calls Flush or destroys the database before it looks at the result. Files that can't
 * be opened are covered for both the writer and the reader.
 */
#include "platform/AnalyticsDatabaseReader.h"
#include "platform/LocalAnalyticsService.h"
#include "support/AnalyticsTestSupport.h"

using namespace engine;

using Params = std::vector<AnalyticsParameter>;

TEST_F(AnalyticsTest, LocalServiceStoresEventsWithTimeUserAndOrderedParameters) {
    auto db = std::make_shared<AnalyticsDatabase>((dir / AnalyticsDatabase::kFileName).string());
    AnalyticsServices::Install(std::make_shared<LocalAnalyticsService>(db));
    auto* m = MakeManager({.level = 0, .matchCount = 1, .curLevel = 1});
    // Logged before Initialization, so it waits and is stored only after the user id is known.
    m->LogCoinChange(25, "CompleteLvlClaimNormal");
    m->Initialization();
    // Outside text goes in as data: names and values are bound, never pasted into SQL.
    const std::string hostile = "x'); DROP TABLE events; --";
    m->LogDynamicLink("short", hostile, "v", "c", "g");
    db->Flush();
    EXPECT_FALSE(db->failed());

    auto reader = AnalyticsDatabaseReader::Open(db->path());
    ASSERT_TRUE(reader);
    // Recent lists the newest event first, so the coin event, sent first, comes last at index 2.
    auto recent = reader->Recent(10);
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].name, "LogDynamicLink");
    EXPECT_EQ(recent[0].parameters[1], (AnalyticsParameter{"type", hostile}));
    EXPECT_EQ(recent[1].name, "OpenGame");
    EXPECT_EQ(recent[2].name, "CoinChange");
    EXPECT_EQ(recent[2].time, 1798000000);
    EXPECT_TRUE(InstallId::LooksValid(recent[2].userId)) << "flushed after the id was set";
    EXPECT_EQ(recent[2].parameters, (Params{{"Level_MatchNumber", "1_1"},
                                            {"Amount", "25"},
                                            {"Source", "CompleteLvlClaimNormal"}}));
}

TEST_F(AnalyticsTest, ADatabaseThatCannotBeOpenedLeavesTheGameRunning) {
    // A folder where the file should be: SQLite cannot open it.
    std::filesystem::create_directories(dir / AnalyticsDatabase::kFileName);
    auto db = std::make_shared<AnalyticsDatabase>((dir / AnalyticsDatabase::kFileName).string());
    AnalyticsServices::Install(std::make_shared<LocalAnalyticsService>(db));
    auto* m = MakeManager();
    m->Initialization();
    for (int i = 0; i < 50; ++i) {
        m->LogTutorial(i % 8);
        Engine::Frame(1.0 / 60);
    }
    db->Flush();
    EXPECT_TRUE(db->failed());
    EXPECT_EQ(db->written(), 0);
    // Counts the matching entries, because a plain search of the log couldn't tell one message
    // from fifty.
    int errors = 0;
    for (const auto& [type, text] : log)
        if (type == LogType::Error && text.find("Analytics: cannot open") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1) << "logged once, not once per event";
    // The manager counts as ready once a service is installed, even if that service's database has
    // failed.
    EXPECT_TRUE(m->isInitSuccess);
}

TEST_F(AnalyticsTest, QueuedEventsReachTheDiskWhenTheDatabaseCloses) {
    std::string path = (dir / AnalyticsDatabase::kFileName).string();
    std::filesystem::create_directories(dir);
    {
        // No Flush here: the end of this scope destroys the database, and its destructor has to
        // write out what is still queued before the reader opens the file.
        AnalyticsDatabase db(path);
        for (int i = 0; i < 200; ++i)
            db.Add(AnalyticsEventRecord{i, "u", "E" + std::to_string(i % 3), {{"i", "1"}}});
    }
    auto reader = AnalyticsDatabaseReader::Open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetSummary().events, 200);
}

TEST_F(AnalyticsTest, ReaderRefusesFilesThatAreNotAnalytics) {
    std::string error;
    EXPECT_FALSE(AnalyticsDatabaseReader::Open((dir / "missing.db").string(), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "other.db") << "plain text";
    // SQLite opens a plain text file without complaint and reports the problem only when the
    // content is first read, so Open has to look inside before handing out a reader.
    EXPECT_FALSE(AnalyticsDatabaseReader::Open((dir / "other.db").string(), &error));
}
