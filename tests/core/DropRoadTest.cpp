#include <string>
#include <vector>

#include "core/DropHooks.h"
#include "core/GoalManager.h"
#include "progress/ScoreManager.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using namespace coretest;

namespace {

// The road of one drop as the hooks of the systems above the match see it: each hook
// writes down what the match looks like when it is called.
class DropRoadTest : public ManagedTest {
  protected:
    void SetUp() override {
        ManagedTest::SetUp();
        GameObject* s = GameObject::Create("ScoreManager", canvas);
        s->SetActive(false);
        score = s->AddComponent<ScoreManager>();
        score->matchPoint = {10, 20, 30, 40, 50};
        s->SetActive(true);
        GameObject* g = GameObject::Create("GoalManager", canvas);
        g->SetActive(false);
        goal = g->AddComponent<GoalManager>();
        goal->goalConfigsDefault.goalConfigs = {{1, 1000, 10, 10}};
        g->SetActive(true);
        // One grass corner, so that a scoring drop grows one more cell.
        MakeBoard({"########", "########", "########", "########", "########", "########",
                   "########", "#######."});
        MakeTray();
        Frames(40);

        DropHooks::countMove = [this] {
            Note("move", board->HoldersDataInt()(0, 2) == 0 ? "cell empty" : "cell taken");
        };
        DropHooks::askForcedAd = [this] {
            Note("ad", "grass " + std::to_string(board->VacantCount()) + " score " +
                           std::to_string(score->Score()) + " end " +
                           MatchEndName(game->IsGameOver()));
        };
        DropHooks::isScriptedMatch = [this] {
            Note("scripted?", "moves " + std::to_string(game->MoveCount()));
            return scripted;
        };
        DropHooks::tellTutorial = [this] {
            Note("tutorial", "moves " + std::to_string(game->MoveCount()) +
                                 (Saved()->isSave ? " saved" : " not saved"));
        };
    }
    void TearDown() override {
        DropHooks::Clear();
        ManagedTest::TearDown();
    }
    void Note(const std::string& step, const std::string& seen) {
        road.push_back(step + ": " + seen);
    }
    // Through the real pointer path, with an end-of-drag action of the test's own.
    void DragWithEndAction(int slot, int row, int col) {
        const Vector2 at = LiftAndAim(slot, row, col);
        game->onEndDrag.push_back([this] { Note("end of drag", "tiles placed"); });
        Input::PointerUp(0, at);
        Frames(1);
    }

    ScoreManager* score = nullptr;
    GoalManager* goal = nullptr;
    bool scripted = false;
    std::vector<std::string> road;
};

TEST_F(DropRoadTest, AScoringDropMeetsEveryHookInTheOrderOfTheRoad) {
    Paint(Rows({"11......"}));
    Piece(0, Rows({"1"}));
    DragWithEndAction(0, 0, 2);
    EXPECT_EQ(road,
              (std::vector<std::string>{
                  "move: cell empty",                       // before the tiles land
                  "ad: grass 2 score 10 end LevelCleared",  // after points, goal, grass
                  "end of drag: tiles placed",
                  "scripted?: moves 1",           // after the move counter, before the save
                  "tutorial: moves 1 not saved",  // a match that has ended leaves nothing to resume
              }));
    EXPECT_EQ(game->IsGameOver(), MatchEnd::LevelCleared);
    EXPECT_FALSE(game->IsDrag());
    EXPECT_FALSE(game->IsDropSuccess());
}

TEST_F(DropRoadTest, ADropThatClearsNothingAsksNoAdAndARefusedOneMeetsNoHook) {
    Piece(0, Rows({"12"}));
    DragWithEndAction(0, 3, 3);
    EXPECT_EQ(road, (std::vector<std::string>{"move: cell empty", "end of drag: tiles placed",
                                              "scripted?: moves 1", "tutorial: moves 1 saved"}));
    road.clear();
    Paint(Rows({"..5....."}));
    Piece(1, Rows({"3"}));
    DragWithEndAction(1, 0, 2);  // onto a tile: refused
    EXPECT_EQ(road, (std::vector<std::string>{"end of drag: tiles placed"}));
    EXPECT_EQ(game->MoveCount(), 1);
}

TEST_F(DropRoadTest, AScriptedMatchIsNotSavedAndAcceptsOnlyItsAnchor) {
    scripted = true;
    DropHooks::scriptedAnchor = [] { return std::optional<Vector2Int>(Vector2Int{4, 4}); };
    GroupTiles* p = Piece(0, Rows({"12"}));
    board->CheckHoldersBoard(AnchorPoint(2, 2), p);
    EXPECT_FALSE(game->IsDropSuccess());
    EXPECT_EQ(board->CurInputCount(), 2);  // the cells stay lit, the drop is refused
    board->CheckHoldersBoard(AnchorPoint(4, 4), p);
    EXPECT_TRUE(game->IsDropSuccess());
    game->SetIsDrag(true);
    game->SetIsEndDrag(true);
    EXPECT_EQ(board->HoldersDataInt()(4, 5), 2);
    EXPECT_EQ(road.back(), "tutorial: moves 1 not saved");
}

}  // namespace
