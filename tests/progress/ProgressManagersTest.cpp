/*
 * Brings up the whole set of progress managers through CreateProgressManagers and checks how they
 * behave as a group: the files they write, the singletons they publish, their life across a scene
 * load, and their answer to folders and records that cannot be used. Stored records are read back
 * from disk, so the checks do not rest on what a manager holds in memory. Tests that change
 * process-wide state, such as the scene registry, the data path or the write fault, put it back
 * before they end.
 */
#include "engine/core/Scene.h"
#include "engine/io/SaveSerializer.h"
#include "progress/DifficultyManager.h"
#include "progress/GameTuneDataManager.h"
#include "progress/GameTuneManager.h"
#include "progress/ProgressManagers.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "support/ProgressFixture.h"

using namespace engine;

class ProgressManagers : public ProgressFixture {};

TEST_F(ProgressManagers, AFirstStartInAnEmptyFolderWritesTheThreeFilesWithDefaults) {
    CreateProgressManagers(nullptr);
    // Written while the managers were created, before any frame ran.
    UserDataModel user;
    SaveGameModel save;
    GameTuneModel tuneModel;
    auto u = FileIo::ReadAll(DataFile("userData.dat"));
    auto s = FileIo::ReadAll(DataFile("saveGame.dat"));
    auto g = FileIo::ReadAll(DataFile("gameTuneData.dat"));
    // Has to stop the test on failure, because the three optionals are dereferenced right after
    // it.
    ASSERT_TRUE(u && s && g);
    ASSERT_TRUE(SaveSerializer::Deserialize(*u, UserDataModel::kSaveTypeName, user));
    ASSERT_TRUE(SaveSerializer::Deserialize(*s, SaveGameModel::kSaveTypeName, save));
    ASSERT_TRUE(SaveSerializer::Deserialize(*g, GameTuneModel::kSaveTypeName, tuneModel));
    EXPECT_EQ(user.level, -1);
    EXPECT_EQ(user.matchCount, 1);
    EXPECT_FALSE(save.isSave);
    EXPECT_EQ(save.freeRotate, 5);
    EXPECT_EQ(tuneModel.matchCount, 1);
    EXPECT_EQ(tuneModel.moveNumberAvg, 0);
}

TEST_F(ProgressManagers, TheyComeUpInOrderReachTheLevelDataAndSurviveTheSceneChange) {
    // Set before the first frame runs, so that the fetch started by the managers finds it.
    remote->nextValues = {{"difficultyDataIndex", 3}};
    SceneManager::RegisterScene(1, "Main", [](Scene&) {});
    GameObject* root = GameObject::Create("Managers");
    CreateProgressManagers(root->transform());
    EXPECT_TRUE(RemoteConfigManager::IsAlive() && UserDataManager::IsAlive() &&
                SaveGameManager::IsAlive() && GameTuneDataManager::IsAlive() &&
                GameTuneManager::IsAlive() && DifficultyManager::IsAlive());
    Frames(70);  // nobody answers: the 6 s timer settles on the remote default
    ASSERT_TRUE(DifficultyManager::instance->IsLoadLevelDataComplete());
    // The remote index of 3 set at the top is what the timer falls back on, and it maps to Medium.
    EXPECT_EQ(GameTuneManager::instance->difficultyType, DifficultyType::Medium);
    EXPECT_EQ(DifficultyManager::instance->CurIndexLevel(), 0);
    EXPECT_EQ(DifficultyManager::instance->GetColorCount(), 4);

    // The managers hang under an object of the old scene and would be destroyed with it unless
    // they are kept across loads.
    SceneManager::LoadScene(1);
    Frames(2);
    EXPECT_TRUE(RemoteConfigManager::IsAlive() && UserDataManager::IsAlive() &&
                DifficultyManager::IsAlive());
    SceneManager::ClearRegistry();
}

TEST_F(ProgressManagers, ASecondSetDoesNotReplaceTheFirst) {
    CreateProgressManagers(nullptr);
    UserDataManager* first = UserDataManager::instance;
    // Marks the first manager's data, so that a reload by the second set would show up as a lost
    // coin amount.
    first->CoinAmountChange(10, "x");
    CreateProgressManagers(nullptr);
    Frames(1);
    EXPECT_EQ(UserDataManager::instance, first);
    EXPECT_EQ(first->DataModel()->coin, 10);
}

TEST_F(ProgressManagers, AFolderThatCannotBeUsedIsNamedOnceAndTheGameGoesOn) {
    struct Case {
        const char* what;
        std::string dir;
        bool injectFault;  // every write fails, as on a read-only disk
        const char* reason;
    };
    // A folder below a plain file can't be created whatever the permissions are, which makes the
    // first case independent of the user running the test.
    WriteRaw("plain", "a file where a folder should be");
    const Case cases[] = {
        {"cannot be created", folder + "/plain/data", false, "cannot be created"},
        {"cannot be written", folder + "/ro", true, "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The failure log reports only once. Without the reset the second case would count no
        // lines.
        SaveFailureLog::ResetForTests();
        errors.clear();
        Application::SetPersistentDataPath(c.dir);
        // Only the second case needs the fault: its folder can be created, and it is the writes
        // that must fail.
        if (c.injectFault) FileIo::SetWriteFaultForTests([](const std::string&) { return true; });
        CreateProgressManagers(nullptr);
        EXPECT_EQ(CountErrors({"data folder", c.dir, c.reason}), 1);
        // The first failed write names its file; the other files' failures stay quiet.
        EXPECT_EQ(CountErrors({"Can't save", "userData.dat"}), 1);
        EXPECT_EQ(CountErrors({"Can't save"}), 1);
        ASSERT_TRUE(UserDataManager::IsAlive());
        UserDataManager::instance->CoinAmountChange(5, "x");
        EXPECT_EQ(UserDataManager::instance->DataModel()->coin, 5);  // play goes on
        // Neither the coin change nor further frames may add a second "Can't save" line.
        Frames(3);
        EXPECT_EQ(CountErrors({"Can't save"}), 1);
        // The fault is process-wide and would otherwise reach the next test.
        FileIo::SetWriteFaultForTests(nullptr);
        Restart();
    }
    Application::SetPersistentDataPath(folder);
}

TEST_F(ProgressManagers, EveryRecordFileThatCannotBeReadIsKeptAsideWithAnErrorLine) {
    const char* files[] = {"userData.dat", "saveGame.dat", "gameTuneData.dat"};
    // Each file's own name ends its garbage, so a backup holding another file's bytes would fail
    // the comparison below.
    for (const char* f : files) WriteRaw(f, std::string("FDSAVE 1 garbage\n") + f);
    CreateProgressManagers(nullptr);
    for (const char* f : files) {
        SCOPED_TRACE(f);
        EXPECT_EQ(FileIo::ReadAll(DataFile(f) + ".bad").value_or(""),
                  std::string("FDSAVE 1 garbage\n") + f);
        EXPECT_EQ(CountErrors({DataFile(f), "is unreadable", "kept as"}), 1);
        EXPECT_TRUE(FileIo::Exists(DataFile(f)));  // defaults written in its place
    }
}
