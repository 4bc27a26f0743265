// Each segment end to end in the real match scene, played through the pointer path: the
// steps in order, the taught drops clearing what they teach, and what the profile keeps.
#include "progress/SaveGameManager.h"
#include "support/TutorialSceneFixture.h"
#include "ui/PopupManager.h"

using namespace engine;

namespace {

using C = NextStepCondition;

// The top popup's claim or OK button once it takes taps.
Button* AnswerButton() {
    if (PopupManager::instance->activePUs.empty()) return nullptr;
    PopupBase* pu = PopupManager::instance->activePUs.back();
    std::vector<Button*> buttons;
    pu->gameObject()->GetComponentsInChildren<Button>(buttons);
    for (Button* b : buttons)
        if ((b->gameObject()->name == "BtnClaim" || b->gameObject()->name == "BtnOK") &&
            b->IsInteractable())
            return b;
    return nullptr;
}

// The board as the script leaves it: only the garden bed's grass corners and the tiles
// listed, every other cell empty.
void ExpectOnlyTiles(const HolderBar& b, std::vector<std::tuple<int, int, int>> tiles) {
    for (int r = 0; r < b.RowNumber(); ++r)
        for (int c = 0; c < b.ColNumber(); ++c) {
            int want = 0;
            for (auto [tr, tc, v] : tiles)
                if (tr == r && tc == c) want = v;
            const int got = b.HoldersDataInt()(r, c);
            if (got == -1) continue;  // grass
            EXPECT_EQ(got, want) << "cell " << r << "," << c;
        }
}

TEST_F(TutorialSceneTest, LevelOneTeachesOnTheBoardAndAcceptsOnlyTheTaughtDrop) {
    Open(0, 0);
    ASSERT_TRUE(tut->IsShowTutorial());
    // A scripted match: no starting tiles, the scripted pieces in the tray.
    ExpectOnlyTiles(*board, {});
    EXPECT_EQ(Slot(0)->TileArrDataInt(), IntGrid::FromRows({{1, 2}}));
    EXPECT_EQ(Slot(1)->TileArrDataInt(), IntGrid::FromRows({{1, 0, 0}, {1, 1, 3}}));
    EXPECT_EQ(Slot(2)->TileArrDataInt(), IntGrid::FromRows({{0, 3}, {2, 3}}));
    // While the step sets up, the screen is locked: a press lifts nothing.
    EXPECT_FALSE(Drag(0, 3, 2));
    ASSERT_TRUE(UntilAsked(2));
    ExpectOnlyTiles(*board, {{2, 3, 2}, {4, 3, 2}});
    // Another piece lies under the dimming; the taught one one cell off is refused.
    EXPECT_FALSE(Drag(1, 3, 1));
    EXPECT_TRUE(Drag(0, 3, 3));
    EXPECT_EQ(tut->curStep, 2);
    EXPECT_TRUE(Slot(0)->IsActive());
    ExpectOnlyTiles(*board, {{2, 3, 2}, {4, 3, 2}});
    // At the accepted anchor the three 2s clear; the 1 stays.
    EXPECT_TRUE(Drag(0, 3, 2));
    EXPECT_EQ(tut->curStep, 3);
    ExpectOnlyTiles(*board, {{3, 2, 1}});
    EXPECT_EQ(Score(), 10);
    EXPECT_FALSE(SaveGameManager::instance->DataModel()->isSave);  // a scripted match
    // Frozen: no drag while the score is explained.
    ASSERT_TRUE(RunUntil([&] { return Time::timeScale == 0; }, 1));
    EXPECT_FALSE(Drag(2, 0, 3));
    ASSERT_TRUE(RunUntil([&] { return tut->curStep == 4; }, 3));
    ASSERT_TRUE(Continue());
    ASSERT_TRUE(UntilAsked(5));
    EXPECT_TRUE(Drag(1, 3, 1));
    EXPECT_EQ(tut->curStep, 6);
    // Four 1s in one group: the bigger match.
    ExpectOnlyTiles(*board, {{4, 3, 3}});
    EXPECT_EQ(Score(), 25);
    ASSERT_TRUE(RunUntil([&] { return tut->curStep == 7; }, 3));
    ASSERT_TRUE(Continue());
    EXPECT_EQ(tut->curStep, 8);
    ASSERT_TRUE(Continue());
    EXPECT_EQ(tut->curStep, 9);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(StoredStep(), 8);
    FileWriteQueue::Shared().Flush();
    EXPECT_TRUE(SaveGameManager::instance->DataModel()->isSave);
    // The match goes on as an ordinary one: the last piece drops anywhere.
    Run(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(Drag(2, 0, 3));
    EXPECT_FALSE(Slot(2)->IsActive() &&
                 Slot(2)->TileArrDataInt() == IntGrid::FromRows({{0, 3}, {2, 3}}));
}

TEST_F(TutorialSceneTest, ClearingLevelThreeLeadsIntoTheTurningLessonOfLevelFour) {
    Open(2, 8);
    EXPECT_FALSE(tut->IsShowTutorial());
    GoalManager::instance->GoalScore(GoalManager::instance->Goal());  // the level is cleared
    ASSERT_EQ(InGameState::instance->IsGameOver(), MatchEnd::LevelCleared);
    // The banner, the level-complete popup and a new rank's reward, each answered.
    ASSERT_TRUE(RunUntil(
        [] {
            if (Button* b = AnswerButton()) b->onClick.Invoke();
            return PopupManager::instance->activePUs.empty() &&
                   DifficultyManager::instance->CurIndexLevel() == 3 &&
                   InGameState::instance->IsGameOver() == MatchEnd::Playing;
        },
        15));
    EXPECT_EQ(DifficultyManager::instance->CurIndexLevel(), 3);
    EXPECT_TRUE(tut->IsShowTutorial());
    EXPECT_EQ(tut->curStep, 11);
    ExpectOnlyTiles(*board, {});
    EXPECT_EQ(Slot(1)->TileArrDataInt(), IntGrid::FromRows({{2}, {2}, {1}}));

    const int owned = UserDataManager::instance->DataModel()->rotateItem;
    ASSERT_TRUE(UntilAsked(11));
    // A drop is refused while the step asks for a turn.
    EXPECT_FALSE(Drag(1, 2, 3));
    Tap(Slot(1)->GetStartPos(true));
    EXPECT_EQ(tut->curStep, 12);
    Frames(20);
    Tap(Slot(1)->GetStartPos(true));
    EXPECT_EQ(tut->curStep, 13);
    EXPECT_EQ(Slot(1)->TileArrDataInt(), IntGrid::FromRows({{1}, {2}, {2}}));
    // Locked now: a third turn is impossible.
    Frames(20);
    Tap(Slot(1)->GetStartPos(true));
    EXPECT_EQ(Slot(1)->TileArrDataInt(), IntGrid::FromRows({{1}, {2}, {2}}));
    ASSERT_TRUE(UntilAsked(14));
    EXPECT_TRUE(Drag(1, 2, 3));
    EXPECT_EQ(tut->curStep, 15);
    // The 1 joins (1, 3) and (1, 4); the 2s join (5, 3) and (4, 4): two groups at once.
    ExpectOnlyTiles(*board, {});
    ASSERT_TRUE(Continue());
    EXPECT_EQ(tut->curStep, 16);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(StoredStep(), 15);
    EXPECT_EQ(UserDataManager::instance->DataModel()->rotateItem, owned + 30);
    ExpectOnlyTiles(
        *board,
        {{4, 1, 1}, {5, 1, 1}, {6, 2, 2}, {6, 3, 2}, {1, 4, 3}, {1, 5, 3}, {2, 6, 4}, {3, 6, 4}});
}

TEST_F(TutorialSceneTest, LevelFiveShowsTheGrassWhenItFirstGrows) {
    Open(4, 15);
    ASSERT_TRUE(tut->IsShowTutorial());
    EXPECT_FALSE(tut->IsCustomMatch());
    ASSERT_EQ(tut->curPassCondition, C::GRASS_GENERATE);
    ExpectOnlyTiles(*board, {});  // no starting tiles while a segment shows
    Frames(30);
    // Two tiles beside where slot 0's first tile lands make the drop score.
    GroupTiles* piece = Slot(0);
    const IntGrid& g = piece->TileArrDataInt();
    int j = 0;
    while (g(0, j) == 0) ++j;
    board->CreateTile(3, 2 + j, g(0, j), 0, 0);
    board->CreateTile(3, 1 + j, g(0, j), 0, 0);
    const int grassBefore = board->VacantCount();
    ASSERT_TRUE(Drag(0, 3, 3));
    EXPECT_EQ(board->VacantCount(), grassBefore + 1);
    EXPECT_EQ(tut->curStep, 18);
    ASSERT_TRUE(RunUntil([&] { return tut->IsBubbleShown() && Time::timeScale == 0; }, 3));
    EXPECT_EQ(tut->LiftedCount(), board->VacantCount());
    ASSERT_TRUE(Continue());
    EXPECT_EQ(tut->curStep, 19);
    ASSERT_TRUE(Continue());
    EXPECT_EQ(tut->curStep, 20);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(StoredStep(), 19);
    Run(1);
    EXPECT_EQ(tut->LiftedCount(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
}

TEST_F(TutorialSceneTest, LevelTwelveTeachesDoubleAndTripleCombos) {
    Open(11, 19);
    ASSERT_TRUE(tut->IsCustomMatch());
    ASSERT_TRUE(UntilAsked(22));
    ExpectOnlyTiles(*board, {{2, 2, 1}, {3, 2, 1}, {3, 4, 2}, {4, 4, 2}});
    const int before = ScoreManager::instance->MatchCount();
    EXPECT_TRUE(Drag(0, 2, 3));
    EXPECT_EQ(tut->curStep, 23);
    ExpectOnlyTiles(*board, {});
    EXPECT_EQ(board->LastMatches().size(), 2u);
    EXPECT_EQ(Score(), (10 + 10) * 2);
    ASSERT_TRUE(UntilAsked(24));
    ExpectOnlyTiles(*board, {{1, 3, 3}, {1, 4, 3}, {2, 2, 1}, {3, 2, 1}, {3, 4, 2}, {4, 4, 2}});
    EXPECT_TRUE(Drag(1, 2, 3));
    EXPECT_EQ(tut->curStep, 25);
    EXPECT_EQ(board->LastMatches().size(), 3u);
    EXPECT_EQ(Score(), 40 + (10 + 10 + 10) * 3);
    EXPECT_EQ(ScoreManager::instance->MatchCount(), before + 2);
    ASSERT_TRUE(RunUntil([&] { return tut->curStep == 26; }, 3));
    ASSERT_TRUE(Continue());
    EXPECT_EQ(tut->curStep, 27);
    EXPECT_FALSE(tut->IsShowTutorial());
    EXPECT_EQ(StoredStep(), 26);
}

}  // namespace

namespace {

TEST_F(TutorialSceneTest, GrassOnACellTheLessonNeedsMakesWayForIt) {
    Open(11, 19);
    // Grass has reached a cell of a scripted tile and one the taught drop covers.
    IntGrid cells = board->HoldersDataInt();
    cells(3, 2) = cells(3, 3) = -1;
    board->LayCells(cells);
    const int grass = board->VacantCount();
    ASSERT_TRUE(UntilAsked(22));
    EXPECT_EQ(Cell(3, 2), 1);
    EXPECT_EQ(Cell(3, 3), 0);
    EXPECT_EQ(board->VacantCount(), grass - 2);
    EXPECT_TRUE(Drag(0, 2, 3));
    EXPECT_EQ(tut->curStep, 23);
    EXPECT_EQ(board->LastMatches().size(), 2u);
}

TEST_F(TutorialSceneTest, StoppingMidSegmentStartsItAgainFromItsFirstStep) {
    Open(0, 0);
    ASSERT_TRUE(UntilAsked(2));
    ASSERT_TRUE(Drag(0, 3, 2));
    ASSERT_EQ(tut->curStep, 3);
    // The app stops here; nothing of the segment was kept.
    FileWriteQueue::Shared().Flush();
    Engine::Shutdown();
    SceneManager::ClearRegistry();
    Reopen();
    EXPECT_EQ(StoredStep(), 0);
    EXPECT_EQ(tut->curStep, 2);
    EXPECT_EQ(Score(), 0);
    ExpectOnlyTiles(*board, {});
    EXPECT_EQ(Slot(0)->TileArrDataInt(), IntGrid::FromRows({{1, 2}}));
}

}  // namespace

namespace {

TEST_F(TutorialSceneTest, OnlyATurnThatHappensAdvancesTheTurningLesson) {
    Open(3, 8);
    ASSERT_TRUE(UntilAsked(11));
    // No rotate to spend: the button offers more instead of turning, and the step waits.
    UserDataManager::instance->DataModel()->rotateItem = 0;
    InGameState::instance->SetRotateAmountFree(0);
    Tap(Slot(1)->GetStartPos(true));
    EXPECT_EQ(Slot(1)->CountRotate(), 0);
    EXPECT_EQ(tut->curStep, 11);
    Frames(20);
    if (PopupManager::instance) PopupManager::instance->CloseTopPU();
    Frames(30);
    InGameState::instance->SetRotateAmountFree(5);
    Tap(Slot(1)->GetStartPos(true));
    EXPECT_EQ(Slot(1)->CountRotate(), 1);
    EXPECT_EQ(tut->curStep, 12);
}

}  // namespace
