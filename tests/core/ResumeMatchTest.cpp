#include <atomic>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/MatchScene.h"
#include "core/BoardRules.h"
#include "core/GoalManager.h"
#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "engine/io/SaveSerializer.h"
#include "engine/io/StateDump.h"
#include "engine/ui/CanvasUnits.h"
#include "progress/ScoreManager.h"
#include "support/CoreTestSupport.h"
#include "support/SeededProfile.h"
#include "ui/CompleteLevelPU.h"
#include "ui/PopupManager.h"
#include "ui/RankingReward.h"

using namespace engine;

using namespace coretest;

namespace {

// Two starts of the real match scene on one data folder, as a player quitting and coming
// back would see them.
class ResumeMatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir = TempDataDir(
            "resume_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        testsupport::SeedPastTutorial(dataDir);
        Debug::SetQuiet(true);
        Screen::width = 540;
        Screen::height = 960;
    }
    void TearDown() override {
        Quit();
        FileIo::SetWriteFaultForTests(nullptr);
        Debug::SetQuiet(false);
        Screen::width = 1080;
        Screen::height = 1920;
    }
    void Start(uint32_t seed) {
        Engine::Shutdown();
        Input::Reset();
        Random::InitState(seed);
        Application::SetPersistentDataPath(dataDir);
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        for (int i = 0; i < 3000 && !(HolderBar::IsAlive() && CreateGroupZone::IsAlive() &&
                                      GoalManager::IsAlive());
             ++i)
            Frames(1);
        ASSERT_TRUE(HolderBar::IsAlive());
        Frames(60);  // the set appears, the bar fills
    }
    void Quit() {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        Input::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1 / 60.0);
    }
    // Drops the slot's piece on its first fitting place through the pointer.
    bool Drop(int slot) {
        GroupTiles* g = CreateGroupZone::instance->GroupTilesInfo()[slot];
        auto a = BoardRules::FirstFit(HolderBar::instance->HoldersDataInt(), g->TileArrDataInt());
        if (!g->IsActive() || !a) return false;
        DropAt(slot, a->x, a->y);
        return true;
    }
    void DropAt(int slot, int row, int col) {
        GroupTiles* g = CreateGroupZone::instance->GroupTilesInfo()[slot];
        Vector2 at = CanvasUnits::ToWindowPixels(CanvasUnits::FromWorld(g->GetStartPos(false)));
        Input::PointerDown(0, at);
        Frames(1);
        at += SceneAimStep(g, row, col);
        Input::PointerMove(0, at);
        Frames(20);
        Input::PointerUp(0, at);
        Frames(60);
    }
    // What a resumed match must bring back.
    static nlohmann::json Kept() {
        nlohmann::json d = StateDump::Build();
        nlohmann::json tray = nlohmann::json::array();
        for (const auto& s : d["tray"])
            tray.push_back(
                {{"active", s["active"]}, {"grid", s["grid"]}, {"countRotate", s["countRotate"]}});
        const auto& m = d["match"];
        return {{"cells", d["board"]["cells"]},
                {"vacantCount", d["board"]["vacantCount"]},
                {"tray", tray},
                {"score", m["score"]},
                {"matchCount", m["matchCount"]},
                {"moveCount", m["moveCount"]},
                {"rotateFree", m["rotateFree"]},
                {"level", m["level"]}};
    }
    static const UserDataModel& Profile() { return *UserDataManager::instance->DataModel(); }
    void WriteData(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(FileIo::WriteAtomic(dataDir + "/" + name, bytes));
    }
    std::string dataDir;
};

TEST_F(ResumeMatchTest, QuittingAfterADropAndStartingAgainBringsTheMatchBack) {
    Start(1);
    // Turn a piece that can turn, then drop another, so the save holds a turned piece.
    const auto& slots = CreateGroupZone::instance->GroupTilesInfo();
    int turned = -1;
    for (int i = 0; i < 3 && turned < 0; ++i) {
        const IntGrid& g = slots[i]->TileArrDataInt();
        if (g.rows() * g.cols() > 1) {
            slots[i]->RotateClockwise();
            Frames(30);
            turned = i;
        }
    }
    ASSERT_GE(turned, 0);
    int drops = 0;
    for (int i = 0; i < 3 && drops < 1; ++i)
        if (i != turned && Drop(i)) ++drops;
    ASSERT_EQ(drops, 1);
    ASSERT_EQ(InGameState::instance->IsGameOver(), MatchEnd::Playing);
    const nlohmann::json before = Kept();
    ASSERT_EQ(before["tray"][turned]["countRotate"], 1);
    ASSERT_EQ(before["moveCount"], 1);
    ASSERT_EQ(before["rotateFree"], InGameState::MAX_ROTATE_PER_MATCH - 1);
    Quit();

    Start(99);  // another seed: a fresh start would draw another board
    const nlohmann::json after = Kept();
    EXPECT_EQ(after, before);
    EXPECT_EQ(ScoreManager::instance->ScoreUI(), ScoreManager::instance->Score());
}

TEST_F(ResumeMatchTest, ScoringPlayIsResumedWithItsScoreAndGrass) {
    Start(1);
    // Drop until something has scored, keeping the match alive.
    for (int round = 0; round < 40 && ScoreManager::instance->MatchCount() == 0; ++round) {
        bool dropped = false;
        for (int i = 0; i < 3 && !dropped; ++i) dropped = Drop(i);
        ASSERT_TRUE(dropped);
        Frames(30);
        ASSERT_EQ(InGameState::instance->IsGameOver(), MatchEnd::Playing);
    }
    Frames(120);  // the butterflies land
    const nlohmann::json before = Kept();
    ASSERT_GT(before["score"].get<int>(), 0);
    Quit();
    Start(5);
    EXPECT_EQ(Kept(), before);
}

TEST_F(ResumeMatchTest, AResumedMatchKeepsTheGoalItWasPlayedAgainst) {
    Start(1);
    const int goal = GoalManager::instance->ScoreGoal();
    ASSERT_TRUE(Drop(0));
    Quit();
    // Other seeds would draw other goals for the level.
    for (uint32_t seed : {7u, 8u, 9u}) {
        Start(seed);
        EXPECT_EQ(GoalManager::instance->ScoreGoal(), goal) << seed;
        Quit();
    }
}

TEST_F(ResumeMatchTest, ASavedMatchThatDoesNotFitTheBoardIsSetAsideAndAFreshMatchStarts) {
    struct Case {
        const char* what;
        RowInt board;
        std::optional<RowInt> piece;
    };
    RowInt huge;  // 32768 rows, the first of 131072 cells: 4 G cells if it were built
    huge.rows.resize(32768);
    huge.rows[0].cols.assign(131072, 0);
    const Case cases[] = {
        {"a board of 32768 x 131072", huge, std::nullopt},
        {"a piece of 600 x 600", RowInt::Serialize(IntGrid(8, 8, 0)),
         RowInt::Serialize(IntGrid(600, 600, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveGameModel saved;
        saved.isSave = true;
        saved.score = 470;
        saved.holderArr = c.board;
        saved.listGroup->groupsInfo.resize(3);
        saved.listGroup->groupsInfo[0].groupArr = c.piece;
        const std::string bytes = SaveSerializer::Serialize(saved, SaveGameModel::kSaveTypeName);
        WriteData("saveGame.dat", bytes);
        Start(1);
        EXPECT_EQ(HolderBar::instance->RowNumber(), 8);
        EXPECT_EQ(ScoreManager::instance->Score(), 0);
        EXPECT_EQ(CreateGroupZone::instance->GroupRemain(), 3);
        EXPECT_EQ(FileIo::ReadAll(dataDir + "/saveGame.dat.bad").value_or(""), bytes);
        Quit();
        FileIo::Remove(dataDir + "/saveGame.dat.bad");
    }
}

// A level cleared by a real drop, its banner, the level-complete popup and the claim,
// with every save-file write after the first `survive` failing, as if the app had died
// there. Returns the writes it saw.
class LevelUpWritesTest : public ResumeMatchTest {
  protected:
    int ClearTheLevel(int survive) {
        Start(1);
        levelBefore = Profile().level;
        const int rows = HolderBar::instance->RowNumber(), cols = HolderBar::instance->ColNumber();
        IntGrid cells(rows, cols, 0);
        cells(0, 1) = cells(0, 2) = 1;  // a single 1 at (0, 0) clears three
        HolderBar::instance->LayCells(cells);
        CreateGroupZone::instance->CreateGroup({Rows({"1"}), Rows({"2"}), Rows({"3"})});
        Frames(30);
        DropAt(1, 5, 5);  // a drop that scores nothing: the match is saved at this level
        EXPECT_NE(SaveGameManager::instance->SavedMatch(), nullptr);
        GoalManager::instance->goal = 1;
        GoalManager::instance->ScoreGoal(1);

        FileWriteQueue::Shared().Flush();
        auto writes = std::make_shared<std::atomic<int>>(0);
        FileIo::SetWriteFaultForTests([writes, survive](const std::string& path) {
            if (path.size() < 4 || path.compare(path.size() - 4, 4, ".dat") != 0) return false;
            return ++*writes > survive;
        });
        DropAt(0, 0, 0);
        EXPECT_EQ(InGameState::instance->IsGameOver(), MatchEnd::LevelCleared);
        CompleteLevelPU* done = nullptr;
        for (int i = 0; i < 600 && !done; ++i) {
            Frames(1);
            done = PopupManager::instance->GetActive<CompleteLevelPU>(PUType::COMPLETE_LVL);
        }
        EXPECT_NE(done, nullptr);
        Frames(30);
        // A rank reached: its popup is on top and is answered first.
        auto* rank = PopupManager::instance->GetActive<RankingReward>(PUType::RAKING_REWARD);
        EXPECT_EQ(rank != nullptr, seedLevel == kRankLevelIndex);
        if (rank) rank->ClaimNormal();
        if (done) done->ClaimNormal();
        for (int i = 0; i < 600 && InGameState::instance->IsGameOver() != MatchEnd::Playing; ++i)
            Frames(1);
        EXPECT_EQ(InGameState::instance->IsGameOver(), MatchEnd::Playing);
        FileWriteQueue::Shared().Flush();  // what is still queued dies with the app
        Quit();
        FileIo::SetWriteFaultForTests(nullptr);
        return writes->load();
    }
    // Starts every try from a profile past the tutorial at this level index.
    void Seed() {
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        testsupport::SeedProfile(dataDir, testsupport::kTutorialSeen, seedLevel);
    }
    // Counts the writes of a whole level-up (at least `atLeast`), then for each count dies
    // after that many and checks the start that follows: its profile and whether the level
    // was cleared.
    void AtEveryDeath(int atLeast,
                      const std::function<void(const UserDataModel&, bool cleared)>& check) {
        Seed();
        const int total = ClearTheLevel(std::numeric_limits<int>::max());
        ASSERT_GE(total, atLeast);
        for (int survive = 0; survive <= total; ++survive) {
            SCOPED_TRACE(testing::Message()
                         << "writes that landed: " << survive << " of " << total);
            Seed();
            ClearTheLevel(survive);
            Start(5);
            check(Profile(), Profile().level != levelBefore);
            Quit();
        }
    }
    static constexpr int kRankLevelIndex = 2;  // level 3 grants the second rank, 50 coins
    int seedLevel = -1;
    int levelBefore = 0;
};

TEST_F(LevelUpWritesTest, DyingAtAnyWriteOfALevelUpNeitherMixesLevelsNorLosesTheReward) {
    // The clear, the drop's save, closing the books, the claim...
    AtEveryDeath(8, [this](const UserDataModel& p, bool cleared) {
        // The reward comes with the clear, once: paid by the claim or at this start.
        EXPECT_EQ(p.coin, cleared ? 10 : 0);
        EXPECT_EQ(p.levelRewardOwed, 0);
        const SaveGameModel* resumed = SaveGameManager::instance->SavedMatch();
        if (cleared) {
            // The next level starts fresh, never on the cleared level's board and score.
            EXPECT_EQ(resumed, nullptr);
            EXPECT_EQ(ScoreManager::instance->Score(), 0);
            EXPECT_EQ(GoalManager::instance->CurLevel(), p.level + 1);
        } else if (resumed) {
            EXPECT_EQ(resumed->level, levelBefore);
        }
    });
}

TEST_F(LevelUpWritesTest, DyingAtAnyWriteOfALevelUpThatReachesARankLosesNeitherReward) {
    seedLevel = kRankLevelIndex;
    // ... and the rank's claim.
    AtEveryDeath(9, [](const UserDataModel& p, bool cleared) {
        // Both come with the clear, once each: paid by the claims or at this start.
        EXPECT_EQ(p.coin, cleared ? 10 + 50 : 0);
        EXPECT_EQ(p.levelRewardOwed, 0);
        EXPECT_EQ(p.rankRewardOwed, 0);
        if (cleared) {
            EXPECT_EQ(p.level, kRankLevelIndex + 1);
            EXPECT_EQ(GoalManager::instance->NextRankConfig().levelRequirement, 6);
            // The start paid what was owed; it does not offer the rank again.
            EXPECT_EQ(PopupManager::instance->GetActive(PUType::RAKING_REWARD), nullptr);
        }
    });
}

TEST_F(ResumeMatchTest, TheLoadingAdCoverLiftsByItselfAfterFourSeconds) {
    Start(1);
    ASSERT_TRUE(PopupManager::IsAlive());
    InGameState::instance->StopPlayGame(true);
    Frames(2);
    EXPECT_NE(PopupManager::instance->GetActive(PUType::LOADING_AD), nullptr);
    Frames(60 * 4 - 20);
    EXPECT_NE(PopupManager::instance->GetActive(PUType::LOADING_AD), nullptr);
    Frames(30);
    EXPECT_EQ(PopupManager::instance->GetActive(PUType::LOADING_AD), nullptr);
    // The ad flow calling back lifts it at once.
    InGameState::instance->StopPlayGame(true);
    Frames(2);
    InGameState::instance->StopPlayGame(false);
    Frames(2);
    EXPECT_EQ(PopupManager::instance->GetActive(PUType::LOADING_AD), nullptr);
}

}  // namespace
