#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/MatchPrefabs.h"
#include "core/BoardRules.h"
#include "core/CreateGroupZone.h"
#include "core/GroupTiles.h"
#include "core/HolderBar.h"
#include "core/HolderTile.h"
#include "core/InGameState.h"
#include "core/SingleTile.h"
#include "core/ThemeManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUnits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Input.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManagers.h"
#include "progress/SaveGameManager.h"
#include "progress/UserDataManager.h"

namespace coretest {

// In the real scene (scaled canvas): the pointer step that brings a lifted piece's cell
// (0, 0) over board cell (row, col).
inline engine::Vector2 SceneAimStep(const GroupTiles* piece, int row, int col) {
    const engine::Vector3 cell = HolderBar::instance->HolderComPos(row, col);
    const float half = 60 * engine::CanvasUnits::scaleFactor();
    const engine::Vector3 corner = piece->ReferencePoint();
    return {cell.x - half - corner.x, -(cell.y + half - corner.y)};
}

// A fresh folder for the save files of one test, apart from other test processes.
inline std::string TempDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("fd_core_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Text rows to a grid: digits are tile values, '#' grass, '.' empty.
inline IntGrid Rows(const std::vector<std::string>& rows) {
    IntGrid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()), 0);
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c) {
            const char ch = rows[r][c];
            g(r, c) = ch == '#' ? -1 : ch == '.' ? 0 : ch - '0';
        }
    return g;
}

// A canvas at 1080 x 1920 window pixels (one unit a pixel), the theme and match controller,
// a board of the given shape with no random start, and a tray of three slots. Without the
// difficulty tables the board draws no grass and no starting tiles.
class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Shutdown();
        engine::Debug::SetQuiet(true);  // the managers report their offline start-up at length
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Input::Reset();
        engine::Random::InitState(3);
        engine::Application::SetPersistentDataPath(
            TempDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        GroupTiles::tileXSize = GroupTiles::tileYSize = 0;
        BeforeMatch();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::CanvasScaler>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::GraphicRaycaster>();
        canvas = root->transform();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* th = engine::GameObject::Create("ThemeManager", canvas);
        th->SetActive(false);
        theme = th->AddComponent<ThemeManager>();
        theme->tileTheme = TileTheme::Load(TileTheme::kDefaultFile, 120);
        th->SetActive(true);
        engine::GameObject* st = engine::GameObject::Create("InGameState", canvas);
        st->SetActive(false);
        game = st->AddComponent<InGameState>();
        game->canvasRect = canvas;
        game->tilePrefab = MatchPrefabs::MakeSingleTile;
        st->SetActive(true);
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        engine::Input::Reset();
        engine::Debug::SetQuiet(false);
    }
    // Runs before the match objects exist (the managers come up here).
    virtual void BeforeMatch() {}

    HolderBar* MakeBoard(const std::vector<const char*>& shape) {
        engine::GameObject* go = engine::GameObject::Create("Board", canvas);
        go->SetActive(false);
        go->transform()->SetLayout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -400}, {1000, 1000});
        board = go->AddComponent<HolderBar>();
        board->tileData = TilesShape::FromText(shape);
        board->parentGroup = go->transform();
        board->prefabHolderTile = MatchPrefabs::MakeHolderTile;
        board->verticalPaddingTop = board->verticalPaddingBot = board->horizontalPadding = 24;
        board->tileXOffset = 0;
        board->tileYOffset = 4;
        go->SetActive(true);
        return board;
    }
    HolderBar* MakeBoard8() {
        return MakeBoard({"########", "########", "########", "########", "########", "########",
                          "########", "########"});
    }
    CreateGroupZone* MakeTray() {
        engine::GameObject* go = engine::GameObject::Create("Tray", canvas);
        go->SetActive(false);
        go->transform()->SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {1040, 390});
        tray = go->AddComponent<CreateGroupZone>();
        for (int i = 0; i < 3; ++i)
            tray->groupTilesInfo.push_back(
                MatchPrefabs::MakePieceSlot(go->transform(), i, {(i - 1) * 344.f, 194}));
        go->SetActive(true);
        return tray;
    }
    // Lays tiles on the board through CreateTile (grass comes from the shape's holes).
    void Paint(const IntGrid& g) {
        for (int r = 0; r < g.rows(); ++r)
            for (int c = 0; c < g.cols(); ++c)
                if (g(r, c) > 0) board->CreateTile(r, c, g(r, c), 0, 0);
    }
    // The board as text rows, in the form Rows() reads.
    static std::vector<std::string> Text(const IntGrid& g) {
        std::vector<std::string> out;
        for (int r = 0; r < g.rows(); ++r) {
            std::string s;
            for (int c = 0; c < g.cols(); ++c)
                s += g(r, c) < 0 ? '#' : g(r, c) == 0 ? '.' : char('0' + g(r, c));
            out.push_back(s);
        }
        return out;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(1 / 60.0);
    }
    // The piece in `slot` at its resting place, its tiles in place.
    GroupTiles* Piece(int slot, const IntGrid& grid, int rotate = 0) {
        GroupTiles* g = tray->groupTilesInfo[slot];
        g->CreateGroup(grid, rotate);
        g->PreCheckOnBoard(board->CheckCanPutGroupOnBoard(g));
        Frames(30);  // the appear tween, then the fit look
        return g;
    }
    // The world point that anchors `piece` on board cell (row, col).
    engine::Vector3 AnchorPoint(int row, int col) const {
        engine::Vector3 cell = board->HolderComPos(row, col);
        return cell + engine::Vector3(-board->TileXSize() / 2, board->TileYSize() / 2);
    }
    // Window pixels (y down) of a world point.
    static engine::Vector2 Window(engine::Vector3 world) {
        return {world.x, float(engine::Screen::height) - world.y};
    }

    // Presses on the slot's piece and moves the pointer so that piece cell (0, 0) heads for
    // board cell (row, col); the piece catches up over the next frames. Returns where the
    // pointer is.
    engine::Vector2 LiftAndAim(int slot, int row, int col, int pointer = 0) {
        GroupTiles* g = tray->groupTilesInfo[slot];
        engine::Vector2 at = Window(g->GetStartPos(false));
        engine::Input::PointerDown(pointer, at);
        Frames(1);
        const engine::Vector3 d = AnchorPoint(row, col) - g->ReferencePoint();
        at += engine::Vector2{d.x, -d.y};
        engine::Input::PointerMove(pointer, at);
        Frames(20);
        return at;
    }
    // Drops whatever the slot holds on the first anchor that fits.
    void DropAnywhere(int slot) {
        GroupTiles* g = tray->groupTilesInfo[slot];
        auto a = BoardRules::FirstFit(board->HoldersDataInt(), g->TileArrDataInt());
        ASSERT_TRUE(a);
        DragPiece(slot, a->x, a->y);
    }
    // The real pointer path: lift, aim, release.
    void DragPiece(int slot, int row, int col, int pointer = 0) {
        engine::Input::PointerUp(pointer, LiftAndAim(slot, row, col, pointer));
        Frames(1);
    }

    engine::RectTransform* canvas = nullptr;
    ThemeManager* theme = nullptr;
    InGameState* game = nullptr;
    HolderBar* board = nullptr;
    CreateGroupZone* tray = nullptr;
};

// BoardTest with the player-data and tuning managers up and the level tables ready, so
// the tray draws real pieces and the controller reads the profile and the saved match.
class ManagedTest : public BoardTest {
  protected:
    void BeforeMatch() override {
        CreateProgressManagers(nullptr);
        for (int i = 0; i < 2000 && !DifficultyManager::instance->IsLoadLevelDataComplete(); ++i)
            Frames(1);
        ASSERT_TRUE(DifficultyManager::instance->IsLoadLevelDataComplete());
        PrepareSave();
    }
    // Lets a test write the saved match before the board and tray read it.
    virtual void PrepareSave() {}
    UserDataModel* Profile() const { return UserDataManager::instance->DataModel(); }
    SaveGameModel* Saved() const { return SaveGameManager::instance->DataModel(); }
};

}  // namespace coretest
