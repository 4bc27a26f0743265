#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {
// Runs the game binary next to this test program (build/flitterdell for build/tests/...),
// as a player would, seeded and on the fixed-step clock.
class ReproducibleRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "fd-repro-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        game = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "flitterdell";
        ASSERT_TRUE(fs::exists(game)) << game << " is not built";
        remoteFile = folder + "/remote.json";
        std::ofstream(remoteFile) << kRemote;
    }
    void TearDown() override { fs::remove_all(folder); }

    // One run from a fresh data folder; returns its state dump.
    std::string Run(const std::string& name, const std::string& source) {
        const std::string dump = folder + "/" + name + ".json";
        std::ostringstream cmd;
        cmd << game << " --headless --seed 1 --fixed-dt 0.0166 --autoplay --frames 5000"
            << " --data-dir " << folder << "/" << name << " --remote-config '" << source
            << "' --dump-state " << dump << " > " << folder << "/" << name << ".log 2>&1";
        EXPECT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();
        std::ifstream in(dump, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The run really took the remote settings and reached the match.
        auto j = nlohmann::json::parse(bytes.str(), nullptr, false);
        EXPECT_EQ(j["config"]["freeRotatePerMatch"], 7) << name;
        EXPECT_EQ(j["config"]["isGameTuneOn"], true) << name;
        const nlohmann::json& drops = j["stats"]["drops"];
        EXPECT_TRUE(drops.is_number_integer() && drops.get<int>() > 0) << name << ": " << drops;
        return bytes.str();
    }

    // Where two dumps part, for a readable failure (the dumps run to thousands of lines).
    static std::string FirstDifference(const std::string& a, const std::string& b) {
        std::istringstream ia(a), ib(b);
        std::string la, lb;
        for (int line = 1;; ++line) {
            const bool moreA = static_cast<bool>(std::getline(ia, la));
            const bool moreB = static_cast<bool>(std::getline(ib, lb));
            if (!moreA && !moreB) return "";
            if (la != lb || moreA != moreB)
                return "line " + std::to_string(line) + ": '" + la + "' vs '" + lb + "'";
        }
    }

    static constexpr const char* kRemote = R"({"freeRotatePerMatch": 7, "isGameTuneOn": true})";
    std::string folder;
    fs::path game;
    std::string remoteFile;
};
}  // namespace

TEST_F(ReproducibleRun, TwoSeededRunsWithARemoteFileDumpTheSameBytes) {
    const std::string first = Run("a", remoteFile);
    EXPECT_EQ(FirstDifference(first, Run("b", remoteFile)), "");
}

TEST_F(ReproducibleRun, HowLongTheServerTakesDoesNotChangeTheRun) {
    LoopbackHttpServer quick, slow;
    quick.body = slow.body = kRemote;
    slow.stallMs = 400;  // thousands of headless frames at full speed
    const std::string first = Run("quick", quick.Url());
    EXPECT_EQ(FirstDifference(first, Run("slow", slow.Url())), "");
}
