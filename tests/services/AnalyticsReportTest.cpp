/*
 * Checks the text report built from a stored analytics database, and the failure result when there
 * is none. The first test writes known records through AnalyticsDatabase, closes it, then compares
 * the whole report text, so a change to wording, spacing or sort order shows up here. Both tests
 * pass string streams, which lets them tell report text from error text.
 */
#include <sstream>

#include "platform/AnalyticsDatabase.h"
#include "services/AnalyticsReport.h"
#include "support/AnalyticsTestSupport.h"

using namespace engine;

TEST_F(AnalyticsTest, ReportListsCountsRecentEventsAndServices) {
    std::filesystem::create_directories(dir);
    {
        // The inner block ends the database object's life before the report reads the same path.
        AnalyticsDatabase db((dir / AnalyticsDatabase::kFileName).string());
        const int64_t t0 = 1798000000;  // 2026-12-23 04:26:40 UTC
        db.Add(AnalyticsEventRecord{t0, "u1", "OpenGame", {{"Level_Matchnumber", "0_1"}}});
        db.Add(AnalyticsEventRecord{t0 + 5, "u1", "MatchStart", {{"Player_Level", "1"}}});
        db.Add(AnalyticsEventRecord{t0 + 60, "u1", "MatchEnd", {{"Result", "Win"}}});
        // Shares its second with the record above. The report puts the later-added one first among
        // recent events, so ties go by insertion, newest first. In the counts, events with equal
        // totals are listed by name instead.
        db.Add(AnalyticsEventRecord{t0 + 60, "u1", "MatchEnd_1", {}});
        db.Add(AnalyticsEventRecord{t0 + 61, "u1", "MatchStart", {{"Player_Level", "2"}}});
        // Appears under Services only: the header still says 5 events, not 6.
        db.Add(ServiceNoteRecord{t0, "social", "app activated", ""});
    }
    std::ostringstream out, err;
    ASSERT_EQ(RunAnalyticsReport(dir.string(), out, err), 0) << err.str();
    std::string path = (dir / AnalyticsDatabase::kFileName).string();
    EXPECT_EQ(out.str(), "Analytics of " + path +
                             "\n"
                             "5 events from 1 player, 2026-12-23 04:26:40 to 2026-12-23 "
                             "04:27:41 UTC\n"
                             "\n"
                             "Events by name\n"
                             "   count  event\n"
                             "       2  MatchStart\n"
                             "       1  MatchEnd\n"
                             "       1  MatchEnd_1\n"
                             "       1  OpenGame\n"
                             "\n"
                             "Most recent events, newest first\n"
                             "  2026-12-23 04:27:41  MatchStart  Player_Level=2\n"
                             "  2026-12-23 04:27:40  MatchEnd_1\n"
                             "  2026-12-23 04:27:40  MatchEnd  Result=Win\n"
                             "  2026-12-23 04:26:45  MatchStart  Player_Level=1\n"
                             "  2026-12-23 04:26:40  OpenGame  Level_Matchnumber=0_1\n"
                             "\n"
                             "Services\n"
                             "  2026-12-23 04:26:40  social: app activated\n");
}

TEST_F(AnalyticsTest, ReportWithoutADatabaseSaysSoAndFails) {
    std::ostringstream out, err;
    // Nothing was stored, so the code is 1 and the output stream stays empty; the explanation goes
    // to the error stream alone.
    EXPECT_EQ(RunAnalyticsReport(dir.string(), out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("No analytics to report"), std::string::npos);
}
