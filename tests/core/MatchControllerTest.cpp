/*
 * Follows the match state through turns, drops, endings, saves and pauses of the app. Turning a
 * piece takes from the free rotates, which may drop below zero as a debt; the drop settles that
 * debt from the owned ones, and a new match wipes it. The save tests compare the stored model with
 * the live board and tray, and the pause test replaces the wall clock so that long absences take
 * no real time.
 */
#include "core/BoardRules.h"
#include "engine/core/Time.h"
#include "progress/RowInt.h"
#include "support/CoreTestSupport.h"

using namespace engine;

using namespace coretest;

namespace {

class MatchControllerTest : public ManagedTest {
  protected:
    // Board and tray come first and get 40 frames to settle. The listener is added last, so
    // lastRotate holds totals reported during the test itself.
    void SetUp() override {
        ManagedTest::SetUp();
        MakeBoard8();
        MakeTray();
        Frames(40);
        rotateHandler = game->onRotate.Add([this](int total) { lastRotate = total; });
    }
    void TearDown() override {
        // The clock and the pause settings are static and outlive a test. The pause test installs
        // functions that refer to its local variables, so leaving them in place would let a later
        // test call into a dead stack frame.
        WallClock::Reset();
        InGameState::onPauseAdDue = nullptr;
        InGameState::timePauseApp = 30;
        InGameState::isShowForceAdPauseApp = false;
        ManagedTest::TearDown();
    }
    int Free() const { return game->RotateAmountFree(); }
    int Owned() const { return Profile()->rotateItem; }
    // A two-tile piece in the slot, turned once, so it costs a rotate.
    GroupTiles* TurnedPiece(int slot) {
        GroupTiles* g = Piece(slot, Rows({"12"}));
        g->RotateClockwise();
        Frames(20);
        return g;
    }
    int rotateHandler = 0;
    // Starts at a value that no expected total equals, so a missing call shows up.
    int lastRotate = -100;
};

TEST_F(MatchControllerTest, ATurnWithNoFreeRotatesIsSettledFromTheOwnedOnesAtTheDrop) {
    // The turn brings the free count to -1 while the three owned ones stay, giving a total of 2.
    // The drop then takes one owned rotate to bring the free count back to 0: 0 + 2 is still 2, so
    // the player sees no second charge.
    game->SetRotateAmountFree(0);
    Profile()->rotateItem = 3;
    TurnedPiece(0);
    EXPECT_EQ(Free(), -1);
    EXPECT_EQ(game->RotateAmountTotal(), 2);
    EXPECT_EQ(lastRotate, 2);
    DropAnywhere(0);
    EXPECT_EQ(Free(), 0);
    EXPECT_EQ(Owned(), 2);
    EXPECT_EQ(game->RotateAmountTotal(), 2);
    EXPECT_EQ(game->RotateUsed(), 1);
}

TEST_F(MatchControllerTest, AMatchEndingWithATurnedPieceInTheTrayChargesNothing) {
    game->SetRotateAmountFree(0);
    Profile()->rotateItem = 2;
    TurnedPiece(1);
    // The debt is open at this point and no drop has settled it. The new match sets the free count
    // to its maximum, and both owned rotates remain.
    ASSERT_EQ(Free(), -1);
    game->SetIsGameOver(MatchEnd::OutOfSpace);
    game->SetupNewMatch(false);
    game->WaitToRestartGame(false);
    EXPECT_EQ(Owned(), 2);
    EXPECT_EQ(Free(), InGameState::MAX_ROTATE_PER_MATCH);
    EXPECT_EQ(lastRotate, InGameState::MAX_ROTATE_PER_MATCH + 2);
    EXPECT_EQ(game->RotateUsed(), 0);
    EXPECT_EQ(game->MoveCount(), 0);
    EXPECT_EQ(game->ReviveTime(), 0);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::Playing);
}

TEST_F(MatchControllerTest, TheFirstEndOfAMatchWinsUntilAReviveResumesIt) {
    game->SetIsGameOver(MatchEnd::OutOfSpace);
    // Once an end is set, a different end is ignored.
    game->SetIsGameOver(MatchEnd::LevelCleared);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::OutOfSpace);
    game->SetIsGameOver(MatchEnd::Playing);  // a revive
    game->SetIsGameOver(MatchEnd::LevelCleared);
    EXPECT_EQ(game->IsGameOver(), MatchEnd::LevelCleared);
}

TEST_F(MatchControllerTest, ADropIsSavedWithTheBoardTrayAndCounters) {
    DropAnywhere(0);
    ASSERT_EQ(game->MoveCount(), 1);
    const SaveGameModel* m = Saved();
    EXPECT_TRUE(m->isSave);
    EXPECT_EQ(RowInt::Deserialize(m->holderArr, {8, 8}).value(), board->HoldersDataInt());
    EXPECT_EQ(m->moveCount, 1);
    EXPECT_EQ(m->freeRotate, Free());
    ASSERT_TRUE(m->listGroup);
    // The emptied slot keeps its entry, without a grid, so the other pieces stay at their own slot
    // index when read back.
    ASSERT_EQ(m->listGroup->groupsInfo.size(), 3u);
    EXPECT_FALSE(m->listGroup->groupsInfo[0].groupArr);  // the emptied slot
    ASSERT_TRUE(m->listGroup->groupsInfo[1].groupArr);
    EXPECT_EQ(RowInt::Deserialize(*m->listGroup->groupsInfo[1].groupArr, {5, 5}).value(),
              tray->groupTilesInfo[1]->TileArrDataInt());
}

TEST_F(MatchControllerTest, AMatchThatHasEndedLeavesNothingToResume) {
    DropAnywhere(0);
    ASSERT_TRUE(Saved()->isSave);
    game->SetIsGameOver(MatchEnd::LevelCleared);
    // Saving is asked for directly, and even then the ended match must not be marked as one to
    // resume.
    SaveGameManager::instance->RealSaveGame();
    EXPECT_FALSE(Saved()->isSave);
}

TEST_F(MatchControllerTest, PauseTimeCountsAsPlayAndOnlyALongAbsenceAsksForTheAd) {
    int64_t now = WallClock::NowSeconds();
    WallClock::Set([&now] { return now; });
    InGameState::isShowForceAdPauseApp = true;
    InGameState::timePauseApp = 30;
    game->OnApplicationPause(true);  // a fresh stretch of play starts at `now`
    game->OnApplicationPause(false);
    // Taken after the first pause and resume, which may already have added play time of its own.
    const int playBefore = Profile()->playTimeThisMatch;
    int ads = 0;
    InGameState::onPauseAdDue = [&ads] { ++ads; };

    struct Away {
        int64_t seconds;
        bool sentAwayByTheGame;  // a rewarded video, the store
        int adsAfter;
    };
    // With a limit of 30 s, 29 asks for nothing, exactly 30 asks once, 600 does not count because
    // the game itself sent the player away, and 31 asks again. Each round plays 10 s before the
    // pause, so play time grows by 40 s and the absences add nothing.
    for (const Away& a :
         {Away{29, false, 0}, Away{30, false, 1}, Away{600, true, 1}, Away{31, false, 2}}) {
        now += 10;
        // This holds for one absence: after the resume the flag must be true again, which the end
        // of the loop checks.
        if (a.sentAwayByTheGame) game->SetIsShowAdOnPause(false);
        game->OnApplicationPause(true);
        now += a.seconds;
        game->OnApplicationPause(false);
        EXPECT_EQ(ads, a.adsAfter) << a.seconds;
        EXPECT_TRUE(game->IsShowAdOnPause());
    }
    EXPECT_EQ(Profile()->playTimeThisMatch, playBefore + 4 * 10);
    // Without the remote switch no absence asks for it.
    InGameState::isShowForceAdPauseApp = false;
    EXPECT_FALSE(game->WantsPauseAd(3600));
}

}  // namespace
