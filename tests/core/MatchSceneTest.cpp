/*
 * Loads the whole match scene and plays it through pointer input or the autoplayer, reading the
 * outcome mostly from the state dump. Each test gets its own data directory and a profile past the
 * tutorial, both prepared before Load. Time moves in fixed frames of a sixtieth of a second, so 60
 * frames are one second for the hint's pause and show. The last test follows the played figures
 * from the live profile to the statistics popup and the report.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/MatchScene.h"
#include "core/AutoPlayer.h"
#include "core/DropPlanner.h"
#include "core/GroupTiles.h"
#include "core/MatchStats.h"
#include "core/TrayPieces.h"
#include "engine/core/CommandLine.h"
#include "engine/io/StateDump.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/Text.h"
#include "progress/ScoreManager.h"
#include "progress/StatsReport.h"
#include "progress/UserDataManager.h"
#include "support/CoreTestSupport.h"
#include "support/SeededProfile.h"
#include "ui/HintPresenter.h"
#include "ui/PopupManager.h"
#include "ui/StatisticsPopup.h"

using namespace engine;

using namespace coretest;

namespace {

// The real match scene in a 540 x 960 window (half a canvas unit a pixel), driven only
// through pointers, as a player or a script would.
class MatchSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears what an earlier test may have left running before the screen size, input and
        // random seed are set for this one.
        Engine::Shutdown();
        Debug::SetQuiet(true);
        Screen::width = 540;
        Screen::height = 960;
        Input::Reset();
        Random::InitState(1);
        // The directory carries the test's name, so saves of one test are not picked up by
        // another.
        const std::string dir =
            TempDataDir(std::string("scene_") +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        testsupport::SeedPastTutorial(dir);
        Application::SetPersistentDataPath(dir);
    }
    void TearDown() override {
        Engine::Shutdown();
        SceneManager::ClearRegistry();
        CommandLine::Clear();
        Input::Reset();
        Debug::SetQuiet(false);
        Screen::width = 1080;
        Screen::height = 1920;
    }
    void Load() {
        MatchScene::Register();
        SceneManager::LoadScene(MatchScene::kBuildIndex);
        // The board and the tray appear some frames after the load, so frames run until both
        // exist. The limit of 2000 keeps a failed load from looping forever.
        for (int i = 0; i < 2000 && !(HolderBar::IsAlive() && CreateGroupZone::IsAlive()); ++i)
            Frames(1);
        ASSERT_TRUE(HolderBar::IsAlive());
        Frames(40);  // the first set appears
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1 / 60.0);
    }
    // The dump gives canvas units and the input wants window pixels. On the canvas 540 is the
    // horizontal middle, which becomes pixel 270 in this window.
    static Vector2 Px(const nlohmann::json& units) {
        return CanvasUnits::ToWindowPixels({units[0].get<float>(), units[1].get<float>()});
    }
};

TEST_F(MatchSceneTest, TheDumpDescribesBoardTrayAndCellsInCanvasUnits) {
    Load();
    nlohmann::json d = StateDump::Build();
    ASSERT_TRUE(d.contains("board"));
    EXPECT_EQ(d["board"]["rows"], 8);
    EXPECT_EQ(d["board"]["cols"], 8);
    EXPECT_EQ(d["board"]["vacantCount"], 4);  // the garden bed's grass corners
    EXPECT_EQ(d["board"]["cells"][0][0], -1);
    ASSERT_EQ(d["tray"].size(), 3u);
    for (const auto& slot : d["tray"]) {
        EXPECT_TRUE(slot["active"].get<bool>());
        EXPECT_TRUE(slot["fits"].get<bool>());
        // In the dump y grows downwards, so a larger value is lower on the screen; the rotate spot
        // therefore lies below the piece.
        EXPECT_GT(slot["center"][1].get<float>(), 1500);  // near the bottom of the screen
        EXPECT_GT(slot["rotateCenter"][1].get<float>(), slot["center"][1].get<float>());
    }
    // Cells step by one cell size, left to right and top to bottom.
    const auto& c = d["cellCenters"];
    EXPECT_NEAR(c[0][1][0].get<float>() - c[0][0][0].get<float>(), 120, 1e-2);
    EXPECT_NEAR(c[1][0][1].get<float>() - c[0][0][1].get<float>(), 120, 1e-2);
    // The mean of the first and last column's centres is the middle of the board, and 540 is the
    // middle of a canvas 1080 wide.
    EXPECT_NEAR((c[0][0][0].get<float>() + c[0][7][0].get<float>()) / 2, 540, 1e-2);
    EXPECT_EQ(d["stats"]["isGameOver"], 0);
}

TEST_F(MatchSceneTest, PressMoveReleaseOverAFreeCellPlacesThePiece) {
    Load();
    const int dropsBefore = StateDump::Build()["stats"]["drops"];
    GroupTiles* piece = CreateGroupZone::instance->GroupTilesInfo()[1];
    // The grid is read before the drag because the slot is empty after the drop, and the board is
    // compared with it at the end.
    const IntGrid grid = piece->TileArrDataInt();
    nlohmann::json d = StateDump::Build();
    // Press on the slot's centre; once lifted, aim the piece's cell (0, 0) at cell (4, 2).
    Vector2 at = Px(d["tray"][1]["center"]);
    Input::PointerDown(0, at);
    // One frame lets the press reach the piece. The aim step has to be worked out after that,
    // since it depends on where the lifted piece is.
    Frames(1);
    ASSERT_TRUE(piece->IsDragged());
    at += SceneAimStep(piece, 4, 2);
    Input::PointerMove(0, at);
    // The piece gets 20 frames to follow the pointer before the release decides where it lands.
    Frames(20);
    Input::PointerUp(0, at);
    Frames(2);
    d = StateDump::Build();
    EXPECT_EQ(d["stats"]["drops"].get<int>(), dropsBefore + 1);
    for (int i = 0; i < grid.rows(); ++i)
        for (int j = 0; j < grid.cols(); ++j) {
            // Empty cells of the piece's grid say nothing about the board, so they are left out.
            if (grid(i, j) > 0) {
                EXPECT_EQ(d["board"]["cells"][4 + i][2 + j], grid(i, j));
            }
        }
    EXPECT_FALSE(d["tray"][1]["active"].get<bool>());
}

TEST_F(MatchSceneTest, AutoplayKeepsDroppingAndClearing) {
    // Set before the scene loads, so the option is there when the scene's objects start.
    CommandLine::Set("autoplay");
    Load();
    const nlohmann::json before = StateDump::Build();
    // This is 25 seconds of play.
    Frames(1500);
    const nlohmann::json after = StateDump::Build();
    EXPECT_GE(after["stats"]["drops"].get<int>(), 10);
    EXPECT_GT(after["stats"]["tilesCleared"].get<int>(), 0);
    EXPECT_NE(after["board"]["cells"], before["board"]["cells"]);
}

// Builds the hint part afresh on each call; a result kept in a variable does not follow later
// frames.
nlohmann::json Hint() {
    return StateDump::BuildSection("hint");
}

TEST_F(MatchSceneTest, AnIdleBoardShowsThePlannersDropThenRestsAndShowsAgain) {
    Load();
    const int coins = UserDataManager::instance->DataModel()->coin;
    const int rotates = InGameState::instance->RotateAmountTotal();
    // These 11 seconds and the 40 frames from Load stay just short of the pause; the next 70
    // frames go past it.
    Frames(60 * 11);
    EXPECT_FALSE(Hint()["showing"]) << "before the pause";
    Frames(70);
    nlohmann::json h = Hint();
    ASSERT_TRUE(h["showing"]);
    // The planner is run again on the unchanged board and tray, so the hint on screen must match
    // its slot, turns and anchor.
    const auto plan =
        DropPlanner::Choose(HolderBar::instance->HoldersDataInt(), TrayPieces::ForPlanner());
    ASSERT_TRUE(plan);
    EXPECT_EQ(h["slot"], plan->slot);
    EXPECT_EQ(h["turns"], plan->turns);
    EXPECT_EQ(h["anchor"], nlohmann::json::array({plan->anchor.x, plan->anchor.y}));
    EXPECT_EQ(h["clearing"].size(), static_cast<size_t>(plan->cleared));
    // The number of cleared cells is checked a second way: the dumped grid, already turned as it
    // would land, is placed at the anchor in a simulation.
    EXPECT_EQ(h["cleared"],
              DropPlanner::SimulateClear(
                  HolderBar::instance->HoldersDataInt(),
                  IntGrid::FromRows(h["grid"].get<std::vector<std::vector<int>>>()), plan->anchor));
    // The piece pulses in its slot.
    GroupTiles* piece = CreateGroupZone::instance->GroupTilesInfo()[plan->slot];
    Frames(20);
    EXPECT_GT(piece->parentGroup->localScale().x, 1.001f);
    // Two seconds on screen, then a rest as long as the pause, then again.
    Frames(110);
    EXPECT_FALSE(Hint()["showing"]);
    // The pulse must leave the piece at its exact normal size, or it would stay enlarged in the
    // tray.
    EXPECT_FLOAT_EQ(piece->parentGroup->localScale().x, 1);
    Frames(60 * 11);
    EXPECT_FALSE(Hint()["showing"]);
    Frames(70);
    EXPECT_TRUE(Hint()["showing"]);
    // It costs nothing.
    EXPECT_EQ(UserDataManager::instance->DataModel()->coin, coins);
    EXPECT_EQ(InGameState::instance->RotateAmountTotal(), rotates);
}

TEST_F(MatchSceneTest, NoHintWhileTouchedInAPopupOrSwitchedOff) {
    Load();
    // A touch starts the pause again; holding the pointer down blocks it.
    Frames(60 * 10);
    Input::PointerDown(Input::kMousePointerId, {270, 300});
    Frames(60 * 5);
    EXPECT_FALSE(Hint()["showing"]) << "while pressed";
    // Ten seconds after this release no hint may show, although 25 seconds have passed since the
    // first wait began. Three more seconds bring the count from the release to 13, which is past
    // the pause.
    Input::PointerUp(Input::kMousePointerId, {270, 300});
    Frames(60 * 10);
    EXPECT_FALSE(Hint()["showing"]) << "the pause counts from the release";
    Frames(60 * 3);
    EXPECT_TRUE(Hint()["showing"]);

    // A popup hides a showing hint and holds it off.
    PopupManager::instance->ShowPopupBase(PUType::PAUSE_MENU, nullptr);
    // Two frames are enough for the popup to hide the hint, well before its two seconds would be
    // over.
    Frames(2);
    EXPECT_FALSE(Hint()["showing"]);
    Frames(60 * 15);
    EXPECT_FALSE(Hint()["showing"]);
    PopupManager::instance->ClosePopupByType(PUType::PAUSE_MENU);
    Frames(60);

    // Switched off in the profile: never, and the choice is saved.
    UserDataManager::instance->SetupHint(false);
    Frames(60 * 15);
    EXPECT_FALSE(Hint()["showing"]);
    EXPECT_FALSE(Hint()["enabled"]);
    // Switching hints on again needs no new scene: within 13 seconds the hint is back.
    UserDataManager::instance->SetupHint(true);
    Frames(60 * 13);
    EXPECT_TRUE(Hint()["showing"]);
}

TEST_F(MatchSceneTest, PlayedDropsAndALeftMatchReachTheStatisticsPopupAndTheReport) {
    CommandLine::Set("autoplay");
    Load();
    // This counter is static and may carry tiles from earlier tests, so the later check uses the
    // difference.
    const int tilesBefore = MatchStats::tilesCleared;
    Frames(1500);
    // A reference to the live model, not a copy: the checks after the restart rely on seeing the
    // updated counts through it.
    const UserDataModel& profile = *UserDataManager::instance->DataModel();
    EXPECT_GT(profile.statTilesCleared, 0);
    // The board counts a group once its tiles have flown; the profile at the drop.
    EXPECT_GE(profile.statTilesCleared, MatchStats::tilesCleared - tilesBefore);
    EXPECT_GE(profile.statBiggestGroup, 3);
    // Levels the autoplayer cleared count as cleared matches; leaving this one counts it
    // too, with its score and goal.
    const int played = profile.statMatchesPlayed;
    // This holds as long as the autoplayer lost no match in the 25 seconds; a lost one would count
    // as played but not as cleared.
    EXPECT_EQ(profile.statLevelsCleared, played);
    // Read before the restart, because the match being left is recorded with this score.
    const int score = ScoreManager::instance->Score();
    InGameState::instance->WaitToRestartGame(true);
    EXPECT_EQ(profile.statMatchesPlayed, played + 1);
    ASSERT_EQ(profile.recentMatches.size(), static_cast<size_t>(played + 1));
    EXPECT_EQ(profile.recentMatches.back().score, score);
    EXPECT_FALSE(profile.recentMatches.back().cleared);

    auto* pu = PopupManager::instance->ShowPopup<StatisticsPopup>(PUType::STATISTICS);
    ASSERT_TRUE(pu);
    Frames(30);
    // The lines are worked out from the profile here, then used as the common measure for the
    // popup's texts and for the report's labels.
    const auto lines = PlayerStats::Lines(PlayerStats::Summarize(profile));
    ASSERT_EQ(pu->txtValues.size(), lines.size());
    std::ostringstream out, err;
    // The report is given the data directory, not the live model, so it also shows that the
    // figures were written there. It returns 0 on success, and the two streams catch its text.
    ASSERT_EQ(RunStatsReport(Application::persistentDataPath(), out, err), 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(pu->txtValues[i]->text(), lines[i].second) << lines[i].first;
        EXPECT_NE(out.str().find(lines[i].first), std::string::npos);
    }
    // The match just left is listed under its running number with score and goal: as the third
    // match with a score of 420 it would begin "3. 420 / ".
    EXPECT_NE(out.str().find(std::to_string(played + 1) + ". " + std::to_string(score) + " / "),
              std::string::npos)
        << out.str();
}

}  // namespace
