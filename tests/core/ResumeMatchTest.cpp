#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "content/MatchScene.h"
#include "core/BoardRules.h"
#include "core/GoalManager.h"
#include "engine/io/StateDump.h"
#include "engine/ui/CanvasUnits.h"
#include "progress/ScoreManager.h"
#include "ui/PopupManager.h"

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
        Debug::SetQuiet(true);
        Screen::width = 540;
        Screen::height = 960;
    }
    void TearDown() override {
        Quit();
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
        Vector2 at = CanvasUnits::ToWindowPixels(CanvasUnits::FromWorld(g->GetStartPos(false)));
        Input::PointerDown(0, at);
        Frames(1);
        at += SceneAimStep(g, a->x, a->y);
        Input::PointerMove(0, at);
        Frames(20);
        Input::PointerUp(0, at);
        Frames(60);
        return true;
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
    ASSERT_EQ(InGameState::instance->IsGameOver(), 0);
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
        ASSERT_EQ(InGameState::instance->IsGameOver(), 0);
    }
    Frames(120);  // the butterflies land
    const nlohmann::json before = Kept();
    ASSERT_GT(before["score"].get<int>(), 0);
    Quit();
    Start(5);
    EXPECT_EQ(Kept(), before);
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
