/*
 * Checks the data side of the developer tools, without a window: tab names, frame times, the
 * origin of config values, the analytics tap, bug reports and the list of scripts. The parts are
 * independent of each other, and each test builds what it needs. Those that touch files work in a
 * temporary folder that is removed when the test ends. The analytics test swaps the globally
 * installed service and takes it out again as its last step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "devtools/DevAnalyticsTap.h"
#include "devtools/DevBugReport.h"
#include "devtools/DevConfigSource.h"
#include "devtools/DevFrameTimes.h"
#include "devtools/DevScriptShelf.h"
#include "devtools/DevTabs.h"
#include "platform/RecordingAnalyticsService.h"

namespace fs = std::filesystem;

namespace {

// Owns a new, empty folder for the length of a test and removes it with all its contents on the
// way out, including when an ASSERT returns early.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "fd-dev-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters, so it needs the string's own
        // writable buffer. If it fails, the path is left empty.
        path = mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        // The overload with an error code doesn't throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Returns the whole file, or an empty string if it can't be opened, so a missing file shows up as
// a failed comparison.
std::string Read(const fs::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Goes through the tabs by number, so a tab added within kDevTabCount but left without a name of
// its own fails here.
TEST(DevTabs, EveryTabHasANameThatLeadsBackToIt) {
    for (int i = 0; i < kDevTabCount; ++i) {
        const DevTab t = static_cast<DevTab>(i);
        EXPECT_EQ(DevTabFromName(DevTabName(t)), t);
    }
    EXPECT_FALSE(IsDevTabName("Settings"));
    EXPECT_FALSE(IsDevTabName(""));
}

TEST(DevFrameTimes, KeepsTheNewestFramesAndMeasuresTheirRate) {
    DevFrameTimes times;
    EXPECT_EQ(times.Fps(), 0);
    // The values run from 0 to kCapacity + 9, ten more than fit, so the oldest one kept is 10.
    for (int i = 0; i < DevFrameTimes::kCapacity + 10; ++i)
        times.Add({static_cast<float>(i), 2, 3});
    EXPECT_EQ(times.size(), DevFrameTimes::kCapacity);
    EXPECT_EQ(times.at(0).updateMs, 10);  // the ten oldest went
    float out[4];
    // The buffer is shorter than the history, so it receives the four newest values in order of
    // age.
    EXPECT_EQ(times.Series(&DevFrameTimes::Sample::updateMs, out, 4), 4);
    EXPECT_EQ(out[3], DevFrameTimes::kCapacity + 9);  // newest last
    DevFrameTimes steady;
    // The rate comes from the sum of the three parts: 10 + 4 + 2.6667 = 16.6667 ms a frame, which
    // is 60 frames a second.
    for (int i = 0; i < 30; ++i) steady.Add({10, 4, 2.6667f});
    EXPECT_NEAR(steady.Fps(), 60, 0.01);
}

// A remote value counts as fetched when the last fetch succeeded; after a failed fetch, or with no
// outcome yet, it comes from the cache. Default and static values are called default whatever the
// fetch did.
TEST(DevConfigSource, NamesWhereAValueCameFrom) {
    ConfigInfo fetched;
    fetched.lastFetchStatus = LastFetchStatus::Success;
    ConfigInfo failed;
    failed.lastFetchStatus = LastFetchStatus::Failure;
    failed.lastFetchFailureReason = FetchFailureReason::Throttled;
    ConfigInfo pending;
    EXPECT_STREQ(DevConfigSource::Name(ConfigValue::Source::Remote, fetched), "fetch");
    EXPECT_STREQ(DevConfigSource::Name(ConfigValue::Source::Remote, failed), "cache");
    EXPECT_STREQ(DevConfigSource::Name(ConfigValue::Source::Remote, pending), "cache");
    EXPECT_STREQ(DevConfigSource::Name(ConfigValue::Source::Default, fetched), "default");
    EXPECT_STREQ(DevConfigSource::Name(ConfigValue::Source::Static, failed), "default");
}

TEST(DevAnalyticsTap, PassesEverythingOnAndKeepsTheRunsEvents) {
    auto inner = std::make_shared<RecordingAnalyticsService>();
    // The tap wraps the service that is current at that moment, so the recording one has to be
    // installed first. Calls then go through Current(), as the game's would, and are checked at
    // both ends.
    AnalyticsServices::Install(inner);
    DevAnalyticsTap* tap = DevAnalyticsTap::EnsureInstalled();
    ASSERT_TRUE(tap);
    EXPECT_EQ(DevAnalyticsTap::EnsureInstalled(), tap);  // not stacked twice
    AnalyticsServices::Current()->SetUserId("u1");
    AnalyticsServices::Current()->LogEvent("match_start", {{"level", "3"}});
    EXPECT_EQ(inner->userId, "u1");
    ASSERT_EQ(inner->events.size(), 1u);
    EXPECT_EQ(inner->events[0].Value("level"), "3");
    ASSERT_EQ(tap->events().size(), 1u);
    EXPECT_EQ(tap->events()[0].name, "match_start");
    // A service that throws still has the event counted, and the caller still hears of it.
    inner->failOn = "boom";
    EXPECT_ANY_THROW(AnalyticsServices::Current()->LogEvent("boom", {}));
    // match_start and boom: the failed event is counted although the inner service threw.
    EXPECT_EQ(tap->seen(), 2);
    // Five events more than the tap can hold, on top of the earlier ones. The oldest give way, and
    // the last one logged, numbered kCapacity + 4, is at the back.
    for (size_t i = 0; i < DevAnalyticsTap::kCapacity + 5; ++i)
        AnalyticsServices::Current()->LogEvent("e" + std::to_string(i), {});
    EXPECT_EQ(tap->events().size(), DevAnalyticsTap::kCapacity);
    EXPECT_EQ(tap->events().back().name, "e" + std::to_string(DevAnalyticsTap::kCapacity + 4));
    // The service is global, so it is also cleared here for the tests that follow.
    AnalyticsServices::Install(nullptr);
    EXPECT_EQ(DevAnalyticsTap::EnsureInstalled(), nullptr);  // nothing to tap
}

TEST(DevBugReport, WritesTextDumpAndScreenshotIntoAFolderOfItsOwn) {
    TempDir dir;
    const nlohmann::json state = {{"match", {{"score", 120}}}, {"board", {1, 2}}};
    // Stands in for the renderer: writes a small file where the report asks for one and reports
    // success.
    auto shot = [](const std::string& path) {
        std::ofstream(path) << "png";
        return true;
    };
    const int64_t t = 1700000000;  // 2023-11-14 22:13:20 UTC
    const auto a =
        WriteBugReport(dir.path.string(), "../../etc/passwd\npieces vanish", state, shot, t);
    ASSERT_TRUE(a.ok) << a.error;
    // The folder is named from the time alone, with dashes in place of the colons. The slashes and
    // dots in the note have no effect on where the report goes.
    EXPECT_EQ(fs::path(a.folder), dir.path / "reports" / "2023-11-14T22-13-20Z");
    const std::string text = Read(fs::path(a.folder) / "report.txt");
    EXPECT_NE(text.find("pieces vanish"), std::string::npos);
    EXPECT_NE(text.find("\"score\":120"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(Read(fs::path(a.folder) / "state.json")), state);
    EXPECT_EQ(Read(fs::path(a.folder) / "screenshot.png"), "png");
    // The same second again: a folder of its own, nothing overwritten.
    const auto b = WriteBugReport(dir.path.string(), "again", state, shot, t);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(fs::path(b.folder).filename(), "2023-11-14T22-13-20Z-2");
    EXPECT_NE(Read(fs::path(a.folder) / "report.txt").find("pieces vanish"), std::string::npos);
    // A screenshot that fails is a failed report, with the rest kept.
    const auto c = WriteBugReport(
        dir.path.string(), "x", state, [](const std::string&) { return false; }, t + 1);
    EXPECT_FALSE(c.ok);
    EXPECT_NE(c.error.find("screenshot.png"), std::string::npos);
    EXPECT_TRUE(fs::exists(fs::path(c.folder) / "state.json"));
}

TEST(DevBugReport, AnUnwritableDataFolderIsReported) {
    TempDir dir;
    // A plain file already has the name of the reports folder, so the folder can't be created. The
    // result must carry an error text and not just a false flag.
    std::ofstream(dir.path / "reports") << "a file where the folder should be";
    const auto r = WriteBugReport(dir.path.string(), "x", {}, nullptr, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST(DevScriptShelf, ListsTheScriptsByName) {
    TempDir dir;
    const fs::path folder = DevScriptShelf::FolderIn(dir.path.string());
    EXPECT_TRUE(DevScriptShelf::List(folder.string()).empty());  // no folder yet
    // A folder whose name ends in .txt must not be listed as a script.
    fs::create_directories(folder / "sub.txt");
    // Created with b before a, so the expected order shows that the list is sorted by name;
    // notes.md is left out for its ending.
    for (const char* f : {"b.txt", "a.txt", "notes.md"}) std::ofstream(folder / f) << "wait 1\n";
    EXPECT_EQ(DevScriptShelf::List(folder.string()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
