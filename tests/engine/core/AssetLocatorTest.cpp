/*
 * Checks how the assets folder is chosen: the flag first, then FD_ASSETS, then assets beside the
 * program, then the installed share folder. Most tests hand Locate its three inputs directly and
 * build folders under a temporary root, so the process environment plays no part. The last two go
 * through Application::assetsPath, which depends on the real environment, the executable's
 * location and an override held by Application.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace fs = std::filesystem;

namespace {

// The root's name holds the process id and the test name, so tests running at the same time do not
// share folders. Its bin folder plays the part of the program's own folder.
class AssetLocatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("fd_assets_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "bin");
    }
    void TearDown() override { fs::remove_all(root); }
    // A folder the locator accepts (data/ and sprites/), or only some of it.
    std::string MakeAssets(const fs::path& at, bool withSprites = true) const {
        // Folders are created empty, as the locator is only shown to need their presence. The
        // returned path is the full one, ready to pass as a flag or variable.
        fs::create_directories(root / at / "data");
        if (withSprites) fs::create_directories(root / at / "sprites");
        return (root / at).string();
    }
    fs::path root;
};

TEST_F(AssetLocatorTest, FlagThenVariableThenBuildTreeThenInstall) {
    struct Case {
        const char* what;
        // Folder names under root, made into full paths in the loop; empty means not given.
        std::string chosen, env;
        bool buildTree, installed;
        const char* expected;  // under root, or "" for none
    };
    const Case cases[] = {
        {"build tree beside the program", "", "", true, false, "bin/assets"},
        {"installed copy", "", "", false, true, "share/flitterdell/assets"},
        {"build tree before the install", "", "", true, true, "bin/assets"},
        {"variable before both", "", "env", true, true, "env"},
        {"flag before the variable", "flag", "env", true, true, "flag"},
        {"nothing anywhere", "", "", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows share one root, so it is rebuilt each time. Otherwise bin/assets left by the first
        // row would win over the installed copy in the second.
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        if (c.buildTree) MakeAssets("bin/assets");
        if (c.installed) MakeAssets("share/flitterdell/assets");
        std::string chosen = c.chosen.empty() ? "" : MakeAssets(c.chosen);
        std::string env = c.env.empty() ? "" : MakeAssets(c.env);
        AssetLocation got = AssetLocator::Locate(chosen, env, root / "bin");
        if (*c.expected) {
            EXPECT_EQ(got.dir, (root / c.expected).string());
            EXPECT_EQ(got.error, "");
        } else {
            EXPECT_EQ(got.dir, "");
            // With nothing found, the message has to name both places that were searched.
            EXPECT_NE(got.error.find((root / "bin/assets").string()), std::string::npos)
                << got.error;
            EXPECT_NE(got.error.find((root / "share/flitterdell/assets").string()),
                      std::string::npos)
                << got.error;
        }
    }
}

TEST_F(AssetLocatorTest, AFolderGivenOnPurposeIsRefusedNotPassedOverForAGuess) {
    // A valid build tree is present on purpose: falling back to it would succeed, so an empty
    // result proves that the bad choice was refused.
    MakeAssets("bin/assets");
    const std::string half = MakeAssets("half", false);  // data/ without sprites/
    const std::string missing = (root / "nowhere").string();
    struct Case {
        std::string chosen, env;
        const char* errorPart;
    };
    const Case cases[] = {
        {missing, "", "--assets '"},
        {half, "", "--assets '"},
        {"", missing, "FD_ASSETS '"},
        {"", half, "FD_ASSETS '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen + c.env);
        AssetLocation got = AssetLocator::Locate(c.chosen, c.env, root / "bin");
        EXPECT_EQ(got.dir, "");
        EXPECT_NE(got.error.find(c.errorPart), std::string::npos) << got.error;
        // One of the two is empty in each row, so joining them gives the path that was refused.
        EXPECT_NE(got.error.find(c.chosen + c.env), std::string::npos) << got.error;
    }
}

TEST_F(AssetLocatorTest, UnknownProgramFolderAsksForTheFlag) {
    // An empty program folder leaves no place to search from, so the error points to the flag
    // instead.
    AssetLocation got = AssetLocator::Locate("", "", fs::path());
    EXPECT_EQ(got.dir, "");
    EXPECT_NE(got.error.find("--assets"), std::string::npos) << got.error;
}

// Neither the checkout the program was built from nor an assets/ folder in the working
// folder stands in for assets the program cannot find from where it is.
TEST_F(AssetLocatorTest, NoSourceTreeOrWorkingFolderFallback) {
    const char* env = std::getenv("FD_ASSETS");
    // Copied into a string because the pointer from getenv may not survive the unsetenv below.
    std::optional<std::string> saved = env ? std::optional<std::string>(env) : std::nullopt;
    const fs::path cwd = fs::current_path();
    MakeAssets("assets");
    fs::current_path(root);
    ::unsetenv("FD_ASSETS");
    Debug::SetQuiet(true);
    const std::string found = Application::assetsPath();
    Debug::SetQuiet(false);
    // The working folder and variable are put back before the checks, since they belong to the
    // whole process and the next test reads FD_ASSETS. Leaving root also comes before TearDown
    // deletes it.
    fs::current_path(cwd);
    if (saved) ::setenv("FD_ASSETS", saved->c_str(), 1);

    EXPECT_NE(fs::weakly_canonical(found), fs::weakly_canonical(FD_TEST_ASSETS));
    EXPECT_NE(found, "assets");
    // With nothing found, the path is still the one beside the executable, not an empty string.
    EXPECT_EQ(found, (AssetLocator::ExecutableDir() / "assets").string());
}

TEST_F(AssetLocatorTest, SetAssetsPathWinsUntilCleared) {
    const std::string dir = MakeAssets("chosen");
    Application::SetAssetsPath(dir);
    EXPECT_EQ(Application::assetsPath(), dir);
    Application::SetAssetsPath("");
    // Needs FD_ASSETS to be set for the test run: once an empty path clears the override, the
    // variable decides again.
    EXPECT_EQ(Application::assetsPath(), std::getenv("FD_ASSETS"));
}

}  // namespace
