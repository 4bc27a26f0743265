#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "content/MatchScene.h"
#include "core/AutoPlayer.h"
#include "engine/core/CommandLine.h"
#include "engine/io/StateDump.h"
#include "engine/ui/CanvasUnits.h"
#include "support/SeededProfile.h"

using namespace coretest;

namespace {

// The real match scene in a 540 x 960 window (half a canvas unit a pixel), driven only
// through pointers, as a player or a script would.
class MatchSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Shutdown();
        Debug::SetQuiet(true);
        Screen::width = 540;
        Screen::height = 960;
        Input::Reset();
        Random::InitState(1);
        const std::string dir = TempDataDir(
            std::string("scene_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
        for (int i = 0; i < 2000 && !(HolderBar::IsAlive() && CreateGroupZone::IsAlive()); ++i)
            Frames(1);
        ASSERT_TRUE(HolderBar::IsAlive());
        Frames(40);  // the first set appears
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(1 / 60.0);
    }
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
        EXPECT_GT(slot["center"][1].get<float>(), 1500);  // near the bottom of the screen
        EXPECT_GT(slot["rotateCenter"][1].get<float>(), slot["center"][1].get<float>());
    }
    // Cells step by one cell size, left to right and top to bottom.
    const auto& c = d["cellCenters"];
    EXPECT_NEAR(c[0][1][0].get<float>() - c[0][0][0].get<float>(), 120, 1e-2);
    EXPECT_NEAR(c[1][0][1].get<float>() - c[0][0][1].get<float>(), 120, 1e-2);
    EXPECT_NEAR((c[0][0][0].get<float>() + c[0][7][0].get<float>()) / 2, 540, 1e-2);
    EXPECT_EQ(d["stats"]["isGameOver"], 0);
}

TEST_F(MatchSceneTest, PressMoveReleaseOverAFreeCellPlacesThePiece) {
    Load();
    const int dropsBefore = StateDump::Build()["stats"]["drops"];
    GroupTiles* piece = CreateGroupZone::instance->GroupTilesInfo()[1];
    const IntGrid grid = piece->TileArrDataInt();
    nlohmann::json d = StateDump::Build();
    // Press on the slot's centre; once lifted, aim the piece's cell (0, 0) at cell (4, 2).
    Vector2 at = Px(d["tray"][1]["center"]);
    Input::PointerDown(0, at);
    Frames(1);
    ASSERT_TRUE(piece->IsDragged());
    at += SceneAimStep(piece, 4, 2);
    Input::PointerMove(0, at);
    Frames(20);
    Input::PointerUp(0, at);
    Frames(2);
    d = StateDump::Build();
    EXPECT_EQ(d["stats"]["drops"].get<int>(), dropsBefore + 1);
    for (int i = 0; i < grid.rows(); ++i)
        for (int j = 0; j < grid.cols(); ++j) {
            if (grid(i, j) > 0) {
                EXPECT_EQ(d["board"]["cells"][4 + i][2 + j], grid(i, j));
            }
        }
    EXPECT_FALSE(d["tray"][1]["active"].get<bool>());
}

TEST_F(MatchSceneTest, AutoplayKeepsDroppingAndClearing) {
    CommandLine::Set("autoplay");
    Load();
    const nlohmann::json before = StateDump::Build();
    Frames(1500);
    const nlohmann::json after = StateDump::Build();
    EXPECT_GE(after["stats"]["drops"].get<int>(), 10);
    EXPECT_GT(after["stats"]["tilesCleared"].get<int>(), 0);
    EXPECT_NE(after["board"]["cells"], before["board"]["cells"]);
}

}  // namespace
