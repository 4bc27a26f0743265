/*
 * Tests the player's statistics from counting to printing. Drops and matches are added to the user
 * data model, a summary is computed from it, and the summary is turned into label and value lines.
 * The later tests take the same figures through the saved profile: an old file without the new
 * fields, a reload after a restart, and the text report that reads the profile from a folder.
 * Return codes and log entries are checked for damaged and absent files.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/JsonUtility.h"
#include "engine/io/SaveSerializer.h"
#include "progress/PlayerStats.h"
#include "progress/StatsReport.h"
#include "progress/UserDataManager.h"
#include "support/ProgressFixture.h"

using namespace engine;

namespace {

using nlohmann::json;

TEST(PlayerStats, DropsAndMatchesAddUpAsTheyShould) {
    UserDataModel m;
    // The arguments are the number of groups, the size of the biggest one and the tiles cleared.
    // Tiles add up, 5 + 10 + 6 = 21, while the other two keep their maximum.
    PlayerStats::AddDrop(m, 0, 0, 0);  // nothing cleared: nothing changes
    PlayerStats::AddDrop(m, 1, 5, 5);  // one group is no combo
    PlayerStats::AddDrop(m, 3, 4, 10);
    PlayerStats::AddDrop(m, 2, 3, 6);
    // A match is its score, goal and whether it was cleared, followed by the drops, revives and
    // rotates used.
    PlayerStats::AddMatch(m, {120, 100, true}, 10, 1, 2);
    PlayerStats::AddMatch(m, {80, 150, false}, 30, 0, 1);  // lost: no level, no drops
    PlayerStats::AddMatch(m, {200, 150, true}, 15, 0, 0);
    const PlayerStats::Summary s = PlayerStats::Summarize(m);
    EXPECT_EQ(s.biggestGroup, 5);
    EXPECT_EQ(s.biggestCombo, 3);
    EXPECT_EQ(s.tilesCleared, 21);
    EXPECT_EQ(s.matchesPlayed, 3);
    EXPECT_EQ(s.levelsCleared, 2);
    EXPECT_EQ(s.bestScore, 200);
    EXPECT_EQ(s.revivesUsed, 1);
    // Items used in a lost match still count: 2 + 1 + 0 rotates.
    EXPECT_EQ(s.rotatesUsed, 3);
    // Only the two cleared matches enter the average: (10 + 15) / 2. The 30 drops of the lost one
    // would have raised it.
    EXPECT_DOUBLE_EQ(s.averageDropsPerLevel, 12.5);
    ASSERT_EQ(s.recent.size(), 3u);
    EXPECT_EQ(s.recent[1].score, 80);
    EXPECT_FALSE(s.recent[1].cleared);
    const auto lines = PlayerStats::Lines(s);
    EXPECT_EQ(lines.front(), (std::pair<std::string, std::string>{"Levels cleared", "2"}));
    EXPECT_EQ(lines.back(), (std::pair<std::string, std::string>{"Drops per level", "12.5"}));
}

TEST(PlayerStats, TheChartKeepsTheLastThirtyAndCountersStopAtTheirEnd) {
    UserDataModel m;
    for (int i = 0; i < 45; ++i) PlayerStats::AddMatch(m, {i, 10, false}, 1, 0, 0);
    ASSERT_EQ(m.recentMatches.size(), 30u);
    // Scores 0 to 44 were added, and the oldest 15 were dropped from the front.
    EXPECT_EQ(m.recentMatches.front().score, 15);
    EXPECT_EQ(m.recentMatches.back().score, 44);
    // One below the limit, so adding 3 has to stop at kMax instead of overflowing.
    m.statTilesCleared = UserDataModel::kMax - 1;
    PlayerStats::AddDrop(m, 1, 3, 3);
    EXPECT_EQ(m.statTilesCleared, UserDataModel::kMax);
    // Before any cleared level there is no average to show.
    EXPECT_EQ(PlayerStats::Lines(PlayerStats::Summarize(UserDataModel{})).back().second, "-");
}

TEST_F(ProgressFixture, StatisticsAreSavedWithTheProfileAndOlderFilesStartAtZero) {
    // A profile written before the statistics existed.
    json old = JsonUtility::ToJsonValue(UserDataModel{});
    for (const char* k : {"statLevelsCleared", "statBestScore", "recentMatches", "isHintOn"})
        old.erase(k);
    old["coin"] = 40;
    WriteRaw(UserDataModel::kFileName,
             SaveSerializer::Wrap(old.dump(), UserDataModel::kSaveTypeName));
    auto* user = Make<UserDataManager>();
    // The 40 coins prove that the old file was really read and not replaced by a new profile.
    EXPECT_EQ(user->DataModel()->coin, 40);
    EXPECT_EQ(user->DataModel()->statLevelsCleared, 0);
    // A missing key takes the model's default, which is true for this one, not a blanket zero or
    // false.
    EXPECT_TRUE(user->DataModel()->isHintOn);
    user->RecordDrop(2, 4, 7);
    user->RecordMatchEnd({300, 250, true}, 12, 1, 0);
    Restart();
    user = Make<UserDataManager>();
    const auto s = PlayerStats::Summarize(*user->DataModel());
    EXPECT_EQ(s.levelsCleared, 1);
    EXPECT_EQ(s.bestScore, 300);
    EXPECT_EQ(s.biggestCombo, 2);
    EXPECT_EQ(s.tilesCleared, 7);
    ASSERT_EQ(s.recent.size(), 1u);
    EXPECT_EQ(s.recent[0].goal, 250);
}

TEST_F(ProgressFixture, TheStatsReportPrintsTheProfilesFiguresAndRefusesABrokenFile) {
    UserDataModel m;
    PlayerStats::AddDrop(m, 2, 6, 9);
    PlayerStats::AddMatch(m, {340, 330, true}, 20, 0, 1);
    json j = JsonUtility::ToJsonValue(m);
    // The edit is made in the JSON, after the model has been written out, so the bad value reaches
    // the loader unchanged.
    j["recentMatches"][0]["score"] = -5;  // out of range: clamped, as the game would
    WriteRaw(UserDataModel::kFileName,
             SaveSerializer::Wrap(j.dump(), UserDataModel::kSaveTypeName));
    std::ostringstream out, err;
    EXPECT_EQ(RunStatsReport(folder, out, err), 0);
    const std::string text = out.str();
    // The clamped score shows as 0 in the recent list, while the other figures of the same profile
    // stay intact.
    for (const char* line : {"Levels cleared   1", "Biggest group    6", "Biggest combo    x2",
                             "Drops per level  20.0", "1. 0 / 330  cleared"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // The repair is logged once, naming both the field and the rejected value.
    EXPECT_EQ(CountErrors({"recentMatches[0].score", "-5"}), 1);

    // Text that cannot be unpacked gives return code 1 and a message on the error stream, unlike a
    // single bad field, which is corrected.
    WriteRaw(UserDataModel::kFileName, "not a profile");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunStatsReport(folder, out2, err2), 1);
    EXPECT_NE(err2.str().find("Cannot read the profile"), std::string::npos);
    // No profile yet: zeros, and it says so.
    std::filesystem::remove(DataFile(UserDataModel::kFileName));
    std::ostringstream out3, err3;
    // An absent file is a normal state for a new player, so the report succeeds with code 0.
    EXPECT_EQ(RunStatsReport(folder, out3, err3), 0);
    EXPECT_NE(out3.str().find("no profile yet"), std::string::npos);
}

}  // namespace
