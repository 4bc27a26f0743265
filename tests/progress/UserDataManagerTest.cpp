#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/io/JsonUtility.h"
#include "engine/io/SaveSerializer.h"
#include "progress/UserDataManager.h"
#include "services/AnalyticManager.h"
#include "support/ProfileOnDisk.h"
#include "support/ProgressFixture.h"

using namespace engine;
using nlohmann::json;

class UserData : public ProgressFixture {};

TEST_F(UserData, AFirstStartWritesTheDefaults) {
    auto* m = Make<UserDataManager>();
    // Both hold as soon as Make returns; the test runs no frame in between.
    EXPECT_TRUE(m->IsGetDataDone());
    EXPECT_TRUE(m->IsHaveData());
    UserDataModel onDisk = ReadProfile(DataFile("userData.dat"));
    EXPECT_EQ(onDisk.level, -1);
    EXPECT_EQ(onDisk.matchCount, 1);
    EXPECT_TRUE(onDisk.isSfxOn);
    EXPECT_TRUE(onDisk.isVibrateOn);
    EXPECT_EQ(onDisk.rotateItem, 0);
}

TEST_F(UserData, AnUnusableFileIsMovedAsideLoggedAndTheGameStartsFromDefaults) {
    // Both values differ from the defaults (coin 0, level -1), so anything leaking from a refused
    // file into the new profile would show.
    UserDataModel rich;
    rich.coin = 900;
    rich.level = 6;
    const std::string good = SaveSerializer::Serialize(rich, UserDataModel::kSaveTypeName);
    // One bit changes and the length stays the same, so only a check of the content can notice it.
    std::string flipped = good;
    flipped[flipped.size() - 5] ^= 0x04;
    const std::string body = good.substr(good.find('\n') + 1);
    // Holds a zero byte, so the length must be passed along: sizeof is 15 with the terminator, and
    // 14 bytes are written. Built from the bare pointer, the string would end after 12.
    static constexpr char kRandom[] = "\x8f\x01\xfe garbage \x00\x13";
    struct Case {
        const char* what;
        std::string bytes;  // written as the file, unless `folder`
        bool folder = false;
        size_t sparseSize = 0;  // a file of this many bytes, nearly all holes
    };
    // Each case breaks a different layer. "FDSAVE 2" is eight characters and replaces the first
    // eight of a good file, leaving the rest as it was. The wrong field type sits in a proper
    // wrapper, so only reading the field itself can refuse it. The bare JSON is a good record that
    // lacks just its header line.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"random bytes", std::string(kRandom, sizeof kRandom - 1)},
        {"200 MiB", "", false, size_t{200} << 20},
        {"another record type", SaveSerializer::Serialize(rich, "SaveGameModel")},
        {"one flipped byte", flipped},
        {"a newer format", "FDSAVE 2" + good.substr(8)},
        {"a wrong field type", SaveSerializer::Wrap(R"({"coin":"lots"})", "UserDataModel")},
        {"bare JSON", body},
        {"a folder in its place", "", true},
    };
    const std::string file = DataFile("userData.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.folder) {
            // The case before left a fresh profile here, and a folder can't be created where a
            // file stands.
            FileIo::Remove(file);
            std::filesystem::create_directories(file + "/inside");
        } else {
            WriteRaw("userData.dat", c.bytes);
            // Grows the empty file to 209715200 bytes without writing them. The check below
            // compares only the size, which spares reading it all back.
            if (c.sparseSize) std::filesystem::resize_file(file, c.sparseSize);
        }
        // Forgets the errors of earlier cases, so the counts below belong to this one.
        errors.clear();
        auto* m = Make<UserDataManager>();
        EXPECT_TRUE(m->IsGetDataDone());
        EXPECT_EQ(m->DataModel()->level, -1);
        EXPECT_EQ(m->DataModel()->coin, 0);
        // The player's file is kept, untouched, beside the fresh one.
        if (c.folder)
            EXPECT_TRUE(std::filesystem::is_directory(file + ".bad/inside"));
        else if (c.sparseSize)
            EXPECT_EQ(std::filesystem::file_size(file + ".bad"), c.sparseSize);
        else
            EXPECT_EQ(FileIo::ReadAll(file + ".bad").value_or("<none>"), c.bytes);
        // A default matchCount on disk shows that the new profile was written at once, not just
        // held in memory.
        EXPECT_EQ(ReadProfile(file).matchCount, 1);
        EXPECT_EQ(CountErrors({file, "kept as " + file + ".bad", "defaults"}), 1);
        if (std::string(c.what) == "a newer format") {
            EXPECT_EQ(CountErrors({"newer version of the game"}), 1);
        }
        Restart();
        // remove_all, because the folder case leaves a directory here. Clearing the slots lets
        // each case start with no kept files.
        std::filesystem::remove_all(file + ".bad");
        std::filesystem::remove_all(file + ".bad.1");
        std::filesystem::remove_all(file + ".bad.2");
    }
}

TEST_F(UserData, ThreeUnusableFilesAreKeptNewestFirst) {
    // Each start finds one bad file and shifts the kept ones along: after "three" they are three,
    // two, one; "four" pushes them to four, three, two, and "one" drops out.
    for (const char* bytes : {"one", "two", "three", "four"}) {
        WriteRaw("userData.dat", bytes);
        Make<UserDataManager>();
        Restart();
    }
    const std::string file = DataFile("userData.dat");
    EXPECT_EQ(FileIo::ReadAll(file + ".bad").value_or(""), "four");
    EXPECT_EQ(FileIo::ReadAll(file + ".bad.1").value_or(""), "three");
    EXPECT_EQ(FileIo::ReadAll(file + ".bad.2").value_or(""), "two");
    EXPECT_FALSE(std::filesystem::exists(file + ".bad.3"));
}

TEST_F(UserData, BalancesStopAtTheirEndsInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int start, change, expected;
    };
    // 200 added at 100 below the top stops at kMax, and 50 - 80 stops at 0 rather than -30. -kMax
    // - 1 is the lowest int, which has no positive counterpart, so code that negates the change
    // would overflow.
    const Case cases[] = {
        {kMax - 100, 200, kMax}, {kMax, kMax, kMax}, {50, -80, 0}, {0, -kMax - 1, 0}, {10, 5, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.change);
        auto* m = Make<UserDataManager>();
        // Set directly in memory, so whatever the previous round saved doesn't matter.
        m->DataModel()->coin = c.start;
        m->DataModel()->rotateItem = c.start;
        m->CoinAmountChange(c.change, "test");
        m->RotateChangeAmount(c.change, false);
        EXPECT_EQ(m->DataModel()->coin, c.expected);
        EXPECT_EQ(m->DataModel()->rotateItem, c.expected);
        EXPECT_EQ(ReadProfile(DataFile("userData.dat")).coin, c.expected);
        Restart();
    }
    // Counters that only grow stop at the top as well.
    auto* m = Make<UserDataManager>();
    m->DataModel()->matchCount = kMax;
    m->DataModel()->gameoverCount = kMax;
    // One below the top, so adding kMax would overflow a plain int sum.
    m->DataModel()->playTimeThisMatch = kMax - 1;
    m->FinishMatch();
    m->IncreaseGameover();
    m->AddPlayTime(kMax);
    m->AddPlayTime(-500);  // a clock set back adds nothing
    EXPECT_EQ(m->DataModel()->matchCount, kMax);
    EXPECT_EQ(m->DataModel()->gameoverCount, kMax);
    EXPECT_EQ(m->DataModel()->playTimeThisMatch, kMax);
}

TEST_F(UserData, AClearedLevelsRewardIsPaidOnceByTheClaimOrAtTheNextStart) {
    // The claim: paid and settled in one write.
    auto* m = Make<UserDataManager>();
    m->OweLevelReward(10);
    m->SetupLevel(3);
    EXPECT_EQ(ReadProfile(DataFile("userData.dat")).levelRewardOwed, 10);
    m->ClaimLevelReward(20, "CompleteLvlClaimDouble");
    UserDataModel onDisk = ReadProfile(DataFile("userData.dat"));
    EXPECT_EQ(onDisk.coin, 20);
    EXPECT_EQ(onDisk.levelRewardOwed, 0);
    Restart();
    EXPECT_EQ(Make<UserDataManager>()->DataModel()->coin, 20);  // not paid again
    Restart();

    // No claim before the app died: the next start pays it, once.
    m = Make<UserDataManager>();
    m->OweLevelReward(10);
    m->SetupLevel(4);
    Restart();
    m = Make<UserDataManager>();
    EXPECT_EQ(m->DataModel()->coin, 30);
    EXPECT_EQ(m->DataModel()->levelRewardOwed, 0);
    EXPECT_EQ(ReadProfile(DataFile("userData.dat")).coin, 30);
    Restart();
    EXPECT_EQ(Make<UserDataManager>()->DataModel()->coin, 30);
    Restart();

    // A close without a claim gives the reward up.
    m = Make<UserDataManager>();
    m->OweLevelReward(10);
    m->SetupLevel(5);
    m->ForgoLevelReward();
    Restart();
    EXPECT_EQ(Make<UserDataManager>()->DataModel()->coin, 30);
}
// A rank reached owes its coins beside the level's; every way a run can end pays each of
// them once or gives it up, and never touches the other.
TEST_F(UserData, ARanksRewardIsOwedWithTheLevelChangeAndPaidOnceHoweverTheRunEnds) {
    struct Case {
        const char* what;
        std::function<void(UserDataManager&)> then;
        int writes;  // each claim or close is one write
        int coins;   // after the next start
    };
    const std::vector<Case> cases = {
        {"both claimed, the rank doubled",
         [](auto& m) {
             m.ClaimLevelReward(10, "CompleteLvlClaimNormal");
             m.ClaimRankReward(100, "RankingClaimDouble");
         },
         2, 110},
        {"the rank claimed, the app dies before the level's claim",
         [](auto& m) { m.ClaimRankReward(50, "RankingClaimNormal"); }, 1, 60},
        {"the level claimed, the app dies before the rank's claim",
         [](auto& m) { m.ClaimLevelReward(10, "CompleteLvlClaimNormal"); }, 1, 60},
        {"the app dies before either claim", [](auto&) {}, 0, 60},
        {"the rank's popup closed without a claim",
         [](auto& m) {
             m.ForgoRankReward();
             m.ClaimLevelReward(10, "CompleteLvlClaimNormal");
         },
         2, 10},
        {"both closed without a claim",
         [](auto& m) {
             m.ForgoLevelReward();
             m.ForgoRankReward();
         },
         2, 0},
    };
    const std::string file = DataFile("userData.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto writes = std::make_shared<int>(0);
        FileIo::SetWriteFaultForTests([writes](const std::string& path) {
            if (path.find("userData.dat") != std::string::npos) ++*writes;
            return false;
        });
        auto* m = Make<UserDataManager>();
        *writes = 0;
        m->OweLevelReward(10);
        m->OweRankReward(50);
        EXPECT_EQ(*writes, 0);
        m->SetupLevel(3);  // the level change carries both
        EXPECT_EQ(*writes, 1);
        UserDataModel onDisk = ReadProfile(file);
        EXPECT_EQ(onDisk.levelRewardOwed, 10);
        EXPECT_EQ(onDisk.rankRewardOwed, 50);
        c.then(*m);
        EXPECT_EQ(*writes, 1 + c.writes);
        const bool stillOwed = m->LevelRewardOwed() > 0 || m->RankRewardOwed() > 0;
        Restart();

        *writes = 0;
        m = Make<UserDataManager>();
        EXPECT_EQ(*writes, stillOwed ? 1 : 0);  // whatever is still owed is paid in one write
        EXPECT_EQ(m->DataModel()->coin, c.coins);
        onDisk = ReadProfile(file);
        EXPECT_EQ(onDisk.coin, c.coins);
        EXPECT_EQ(onDisk.levelRewardOwed, 0);
        EXPECT_EQ(onDisk.rankRewardOwed, 0);
        Restart();
        EXPECT_EQ(Make<UserDataManager>()->DataModel()->coin, c.coins);  // not paid again
        Restart();
        FileIo::SetWriteFaultForTests(nullptr);
        FileIo::Remove(file);
    }
}

TEST_F(UserData, RewardsPaidAtStartAreLoggedWithTheirOwnReasons) {
    auto* m = Make<UserDataManager>();
    m->OweLevelReward(10);
    m->OweRankReward(50);
    m->OweRankReward(60);  // a second rank before the first was settled adds to it
    EXPECT_EQ(m->RankRewardOwed(), 110);
    m->SetupLevel(6);
    Restart();
    auto* analytics = Make<AnalyticManager>("analytics");
    m = Make<UserDataManager>();
    EXPECT_EQ(m->DataModel()->coin, 120);
    std::vector<std::pair<std::string, std::string>> coins;
    for (const WaitEvent& e : analytics->listWaitEvents) {
        if (e.eventKey != "CoinChange") continue;
        const AnalyticValue* amount = e.value.Find("Amount");
        const AnalyticValue* source = e.value.Find("Source");
        ASSERT_TRUE(amount && source);
        coins.emplace_back(amount->ToText(), source->ToText());
    }
    EXPECT_EQ(coins, (std::vector<std::pair<std::string, std::string>>{
                         {"10", "CompleteLvlUnclaimed"}, {"110", "RankingUnclaimed"}}));
    EXPECT_TRUE(Logged("Paying the 110 coins of a rank reached in the last run"));
}

TEST_F(UserData, AProfileFromBeforeRankRewardsWereKeptOwesNoRank) {
    json old = JsonUtility::ToJsonValue(UserDataModel{});
    old.erase("rankRewardOwed");
    old["coin"] = 40;
    old["levelRewardOwed"] = 10;
    WriteRaw("userData.dat", SaveSerializer::Wrap(old.dump(), UserDataModel::kSaveTypeName));
    auto* m = Make<UserDataManager>();
    EXPECT_EQ(m->RankRewardOwed(), 0);
    EXPECT_EQ(m->DataModel()->coin, 50);
    EXPECT_TRUE(errors.empty());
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
    // The balance is already 0 and stays there, but the listeners are still told.
    m->RotateChangeAmount(-1, false);
    m->RotateChangeAmount(5, true);  // announced later, by the shop
    m->ShopEffect();                 // nothing claimed yet
    m->tempRotateClaimed = 5;
    // Announces the claim and sets tempRotateClaimed back to 0, so the call after it stays silent.
    m->ShopEffect();
    m->ShopEffect();
    m->CoinAmountChange(50, "reward");
    m->CoinAmountChange(-20, "revive");
    EXPECT_EQ(rotate, (std::vector<bool>{false, true}));
    EXPECT_EQ(m->tempRotateClaimed, 0);
    // Listeners get the new balance, not the change: 50, then 50 - 20 = 30.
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
    // Interrupts the saves of whatever path, just before the new file would take the old one's
    // place.
    FileIo::SetInterruptBeforeRenameForTests([](const std::string&) { return true; });
    auto* m = UserDataManager::instance;
    m->CoinAmountChange(900, "lost");
    // The first failed write of a run reaches the log at error level, with file and reason.
    EXPECT_EQ(CountErrors({"Can't save", DataFile("userData.dat"), "interrupted"}), 1);
    m->CoinAmountChange(1, "lost too");
    m->SetupSound(false);
    EXPECT_EQ(CountErrors({"Can't save"}), 1);  // later ones do not flood it
    EXPECT_TRUE(Logged("Can't save"));
    // 100 + 900 + 1: failed saves don't roll the record back.
    EXPECT_EQ(m->DataModel()->coin, 1001);  // the record in memory stands
    // The hook is static and would outlive this test, making later saves fail too.
    FileIo::SetInterruptBeforeRenameForTests(nullptr);
    Restart();
    EXPECT_EQ(Make<UserDataManager>()->DataModel()->coin, 100);
}

TEST_F(UserData, ASecondManagerRemovesItself) {
    auto* first = Make<UserDataManager>("a");
    auto* second = Make<UserDataManager>("b");
    EXPECT_TRUE(second->isDuplicate());  // it is gone at the end of the frame
    // Lets the duplicate be removed; its going must not clear or replace the instance.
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
