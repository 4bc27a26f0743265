/*
 * Checks what surrounds a simulation run: parsing the level range, the CSV and SVG reports, and
 * the progress text. Report tests share hand-made rows from TwoLevels, so expected figures are
 * known without playing a match. Only the WriteAll test touches the disk, in a temporary folder
 * named after the process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sim/SimCommand.h"
#include "sim/SimProgressBar.h"
#include "sim/SimReport.h"

using namespace engine;

namespace {

// For refused texts first and last keep their zeros and are not compared.
struct RangeCase {
    const char* text;
    bool ok;
    int first = 0, last = 0;
};
// GoogleTest finds this by argument type, so it must stay in the same namespace as RangeCase.
// Failures then show the text, not raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}
class LevelRange : public testing::TestWithParam<RangeCase> {};
TEST_P(LevelRange, Parses) {
    const auto r = ParseLevelRange(GetParam().text);
    ASSERT_EQ(r.has_value(), GetParam().ok);
    if (r) {
        EXPECT_EQ(*r, std::make_pair(GetParam().first, GetParam().last));
    }
}
// A lone number means a range of one level. Refused are a level below 1, a reversed range, a
// missing end and anything left over after the second number.
INSTANTIATE_TEST_SUITE_P(Sim, LevelRange,
                         testing::Values(RangeCase{"1-30", true, 1, 30},
                                         RangeCase{"12", true, 12, 12},
                                         RangeCase{"7-7", true, 7, 7}, RangeCase{"30-1", false},
                                         RangeCase{"0-5", false}, RangeCase{"-5", false},
                                         RangeCase{"1-", false}, RangeCase{"a-b", false},
                                         RangeCase{"1-2-3", false}, RangeCase{"", false}));

std::vector<SimRow> TwoLevels() {
    std::vector<SimRow> rows;
    for (int l = 1; l <= 2; ++l)
        for (int t = 0; t < kSimTableCount; ++t)
            for (int p = 0; p < kSimPlayerCount; ++p) {
                SimRow r;
                r.level = l;
                r.table = static_cast<SimTable>(t);
                r.player = static_cast<SimPlayer>(p);
                r.matches = 10;
                r.winRate = 1.0 - 0.2 * t;
                r.meanDrops = 20 + t;
                r.meanScore = 150.5;
                r.meanRevives = 0.25;
                r.medianScore = 140;
                rows.push_back(r);
            }
    return rows;
}

TEST(SimReport, CsvHasAHeaderAndOneLinePerRow) {
    std::istringstream in(SimReport::Csv(TwoLevels()));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "level,table,player,win_rate,mean_drops,mean_score,mean_revives,median_score");
    std::getline(in, line);
    EXPECT_EQ(line, "1,very_easy,greedy,1.0000,20.00,150.50,0.250,140.0");
    // The first data row has already been read, so counting starts at 1.
    int n = 1;
    while (std::getline(in, line)) ++n;
    EXPECT_EQ(n, 20);
}

TEST(SimReport, PlotsDrawALinePerTableInOrder) {
    const std::string svg =
        SimReport::Plot(TwoLevels(), SimPlayer::Weak, SimReport::Metric::WinRate);
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    size_t lines = 0, at = 0;
    while ((at = svg.find("<polyline", at)) != std::string::npos) ++lines, ++at;
    // One line per table: the greedy rows are left out of a weak player's plot.
    EXPECT_EQ(lines, 5u);
    size_t prev = 0;
    for (int t = 0; t < kSimTableCount; ++t) {
        // The surrounding brackets match the name only as a complete text element.
        const size_t pos =
            svg.find(std::string(">") + SimTableName(static_cast<SimTable>(t)) + "<");
        ASSERT_NE(pos, std::string::npos);
        EXPECT_GT(pos, prev);  // the legend lists them from very easy to very hard
        prev = pos;
    }
    EXPECT_NE(svg.find("weak player"), std::string::npos);
}

TEST(SimReport, WritesTheCsvAndFourPlotsOrSaysWhatFailed) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("fd-sim-out-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string error;
    std::vector<std::string> written;
    // Neither folder exists yet, so WriteAll has to create both.
    ASSERT_TRUE(SimReport::WriteAll(TwoLevels(), (dir / "nested").string(), &error, &written));
    EXPECT_EQ(written.size(), 5u);
    for (const char* f : {"simulation.csv", "win_rate_greedy.svg", "drops_greedy.svg",
                          "win_rate_weak.svg", "drops_weak.svg"})
        EXPECT_GT(std::filesystem::file_size(dir / "nested" / f), 100u) << f;
    std::ofstream(dir / "plain-file") << "x";
    // A regular file stands where the output folder should go, so writing must fail and explain
    // why.
    EXPECT_FALSE(SimReport::WriteAll(TwoLevels(), (dir / "plain-file").string(), &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

TEST(SimProgressBar, FormatsDoneOutOfTotal) {
    EXPECT_EQ(SimProgressBar::Format(0, 200, 10), "[..........]   0%  0/200 matches");
    // 50 of 200 on a width of 10 is 2.5 marks, drawn as 2: the bar rounds down.
    EXPECT_EQ(SimProgressBar::Format(50, 200, 10), "[##........]  25%  50/200 matches");
    EXPECT_EQ(SimProgressBar::Format(200, 200, 10), "[##########] 100%  200/200 matches");
    // An empty run counts as finished, which avoids dividing by zero.
    EXPECT_EQ(SimProgressBar::Format(0, 0, 4), "[####] 100%  0/0 matches");
}

}  // namespace
