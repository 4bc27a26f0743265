/*
 * Runs the real app from a script and judges it by what it leaves behind: the JSON dumps the
 * script asks for and the reminders report on the data folder. Runs within a test share that
 * folder, so a later one starts from what the earlier one stored.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "content/GameEntry.h"
#include "engine/core/Debug.h"
#include "services/RemindersReport.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

// The whole game, headless: leaving schedules the two reminders, coming back clears them.
class HeadlessReminders : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        dir = fs::temp_directory_path() / ("fd_reminders_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        // The filter is static, so a narrowed one would hide log output from later tests in this
        // process.
        Debug::filterLogType = LogType::Log;  // the game narrows it for release builds
    }
    std::string File(const std::string& name) const { return (dir / name).string(); }
    int Run(const std::string& script) {
        std::ofstream(File("run.script")) << script;
        return RunAppWith({"--headless", "--seed", "1", "--fixed-dt", "0.02", "--data-dir",
                           File("data"), "--script", File("run.script")},
                          BootGame);
    }
    nlohmann::json Scheduled(const std::string& dump) {
        std::ifstream in(File(dump));
        // Throws if the dump is missing or lacks these keys, so a failed dump can't pass for an
        // empty list.
        return nlohmann::json::parse(in).at("reminders").at("scheduled");
    }
    std::string Report() {
        std::ostringstream out, err;
        EXPECT_EQ(RunRemindersReport(File("data"), out, err), 0) << err.str();
        return out.str();
    }
    fs::path dir;
};

TEST_F(HeadlessReminders, PauseSchedulesAndResumeClears) {
    fs::create_directories(File("data"));
    ASSERT_EQ(Run("wait 4\npause\nwait 0.5\ndump " + File("paused.json") +
                  "\nresume\nwait 0.5\ndump " + File("resumed.json") + "\n"),
              0);
    nlohmann::json paused = Scheduled("paused.json");
    ASSERT_EQ(paused.size(), 2u) << paused.dump();
    EXPECT_EQ(paused[0]["id"], 1);
    EXPECT_EQ(paused[1]["id"], 2);
    EXPECT_EQ(paused[0]["title"], "Flitterdell");
    EXPECT_TRUE(Scheduled("resumed.json").empty());
    EXPECT_NE(Report().find("0 reminders scheduled"), std::string::npos);

    // A run that ends in the background leaves them for --reminders to list.
    ASSERT_EQ(Run("wait 4\npause\nwait 0.5\n"), 0);
    const std::string listed = Report();
    EXPECT_NE(listed.find("2 reminders scheduled"), std::string::npos) << listed;
    EXPECT_NE(listed.find("#1 "), std::string::npos) << listed;
    EXPECT_NE(listed.find("#2 "), std::string::npos) << listed;
}

}  // namespace
