#include "ProgressFixture.h"
#include "engine/io/SaveSerializer.h"
#include "progress/UserDataManager.h"

namespace {
UserDataModel ReadProfile(const std::string& path) {
    UserDataModel m;
    auto bytes = FileIo::ReadAll(path);
    EXPECT_TRUE(bytes.has_value());
    if (bytes) {
        EXPECT_TRUE(SaveSerializer::Deserialize(*bytes, UserDataModel::kSaveTypeName, m));
    }
    return m;
}
}  // namespace

class UserData : public ProgressFixture {};

TEST_F(UserData, AFirstStartWritesTheDefaults) {
    auto* m = Make<UserDataManager>();
    EXPECT_TRUE(m->IsGetDataDone());
    EXPECT_TRUE(m->IsHaveData());
    UserDataModel onDisk = ReadProfile(DataFile("userData.dat"));
    EXPECT_EQ(onDisk.level, -1);
    EXPECT_EQ(onDisk.matchCount, 1);
    EXPECT_TRUE(onDisk.isSfxOn);
    EXPECT_TRUE(onDisk.isVibrateOn);
    EXPECT_EQ(onDisk.rotateItem, 0);
}

TEST_F(UserData, AnUnreadableFileIsReplacedByDefaultsAndTheGameGoesOn) {
    const std::string garbage[] = {"", "not a save", "FDSAVE 1 UserDataModel 9999 00000000\n{}",
                                   SaveSerializer::Serialize(UserDataModel{}, "SaveGameModel")};
    for (const auto& bytes : garbage) {
        WriteRaw("userData.dat", bytes);
        auto* m = Make<UserDataManager>();
        EXPECT_TRUE(m->IsGetDataDone());
        EXPECT_EQ(m->DataModel()->level, -1);
        EXPECT_EQ(ReadProfile(DataFile("userData.dat")).matchCount, 1);
        Restart();
    }
}

TEST_F(UserData, EachOperationChangesItsFieldAndSavesUnlessItSaysNot) {
    struct Case {
        const char* name;
        std::function<void(UserDataManager&)> op;
        std::function<bool(const UserDataModel&)> changed;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"SetTutStep", [](auto& m) { m.SetTutStep(4); },
         [](auto& d) { return d.tutorialStep == 4; }, true},
        {"RotateChangeAmount", [](auto& m) { m.RotateChangeAmount(3, true); },
         [](auto& d) { return d.rotateItem == 3; }, true},
        {"CoinAmountChange", [](auto& m) { m.CoinAmountChange(25, "test"); },
         [](auto& d) { return d.coin == 25; }, true},
        {"SetMoveCount", [](auto& m) { m.SetMoveCount(12); },
         [](auto& d) { return d.moveCountTotal == 12; }, false},
        {"SetupSound", [](auto& m) { m.SetupSound(false); }, [](auto& d) { return !d.isSfxOn; },
         true},
        {"SetupVibrate", [](auto& m) { m.SetupVibrate(false); },
         [](auto& d) { return !d.isVibrateOn && d.isSfxOn; }, true},
        {"IncreaseGameover", [](auto& m) { m.IncreaseGameover(); },
         [](auto& d) { return d.gameoverCount == 1 && d.losingALvlCount == 1; }, true},
        {"Rated", [](auto& m) { m.Rated(); }, [](auto& d) { return d.isRated; }, true},
        {"FinishMatch", [](auto& m) { m.FinishMatch(); }, [](auto& d) { return d.matchCount == 2; },
         true},
        {"SetNewMatch", [](auto& m) { m.SetNewMatch(false); },
         [](auto& d) { return !d.isNewMatch; }, true},
        {"AddPlayTime", [](auto& m) { m.AddPlayTime(40); },
         [](auto& d) { return d.playTimeThisMatch == 40; }, true},
        {"SetupLevel",
         [](auto& m) {
             m.IncreaseGameover();
             m.SetupLevel(6);
         },
         [](auto& d) {
             return d.level == 6 && d.losingALvlCount == 0 && d.timeStampStartLvl == 1800000000;
         },
         true},
        {"SetDPI", [](auto& m) { m.SetDPI(401.5f); }, [](auto& d) { return d.screenDPI == 401.5f; },
         true},
    };
    for (const Case& c : cases) {
        auto* m = Make<UserDataManager>();
        c.op(*m);
        EXPECT_TRUE(c.changed(*m->DataModel())) << c.name;
        EXPECT_EQ(c.changed(ReadProfile(DataFile("userData.dat"))), c.saves) << c.name;
        Restart();
        FileIo::Remove(DataFile("userData.dat"));
    }
}

TEST_F(UserData, RotateAndCoinChangesAreAnnounced) {
    auto* m = Make<UserDataManager>();
    std::vector<bool> rotate;
    std::vector<int> coins;
    m->OnChangeRotate.Add([&](bool anim) { rotate.push_back(anim); });
    m->OnChangeCoin.Add([&](int c) { coins.push_back(c); });
    m->RotateChangeAmount(-1, false);
    m->RotateChangeAmount(5, true);  // announced later, by the shop
    m->ShopEffect();                 // nothing claimed yet
    m->tempRotateClaimed = 5;
    m->ShopEffect();
    m->ShopEffect();
    m->CoinAmountChange(50, "reward");
    m->CoinAmountChange(-20, "revive");
    EXPECT_EQ(rotate, (std::vector<bool>{false, true}));
    EXPECT_EQ(m->tempRotateClaimed, 0);
    EXPECT_EQ(coins, (std::vector<int>{50, 30}));
}

TEST_F(UserData, AValueSurvivesARestart) {
    Make<UserDataManager>()->SetupVibrate(false);
    Restart();
    auto* m = Make<UserDataManager>();
    EXPECT_FALSE(m->DataModel()->isVibrateOn);
    EXPECT_TRUE(m->DataModel()->isSfxOn);
}

TEST_F(UserData, AWriteThatDiesBeforeItsRenameKeepsTheOldProfile) {
    Make<UserDataManager>()->CoinAmountChange(100, "start");
    FileIo::SetInterruptBeforeRenameForTests([](const std::string&) { return true; });
    auto* m = UserDataManager::instance;
    m->CoinAmountChange(900, "lost");
    if (CommonLog::kEnabled) {  // release builds drop the chatty log
        EXPECT_TRUE(Logged("Can's save"));
    }
    EXPECT_EQ(m->DataModel()->coin, 1000);  // the record in memory stands
    FileIo::SetInterruptBeforeRenameForTests(nullptr);
    Restart();
    EXPECT_EQ(Make<UserDataManager>()->DataModel()->coin, 100);
}

TEST_F(UserData, ASecondManagerRemovesItself) {
    auto* first = Make<UserDataManager>("a");
    auto* second = Make<UserDataManager>("b");
    EXPECT_TRUE(second->isDuplicate());  // it is gone at the end of the frame
    Frames(1);
    EXPECT_EQ(UserDataManager::instance, first);
}

TEST_F(UserData, ResetDataPutsTheFileBackToDefaults) {
    auto* m = Make<UserDataManager>();
    m->CoinAmountChange(5, "x");
    m->ResetData();
    EXPECT_EQ(m->DataModel()->coin, 0);
    EXPECT_EQ(ReadProfile(DataFile("userData.dat")).coin, 0);
}
