/*
 * Follows a match from capture to resume. A registered callback fills a MatchSnapshot, the manager
 * turns it into a SaveGameModel, and the record goes to saveGame.dat. SaveGame only takes the
 * snapshot and leaves the write to a queue, so a test must flush the queue before reading the
 * file, while RealSaveGame and RestartGame have written it by the time they return. On the next
 * start the saved level and the board bounds decide whether the match may be resumed. The RowInt
 * tests cover the grid format inside the record.
 */
#include <nlohmann/json.hpp>

#include "engine/io/JsonUtility.h"
#include "engine/io/SaveSerializer.h"
#include "progress/RemoteConfigManager.h"
#include "progress/UserDataManager.h"
#include "support/ProgressFixture.h"

using namespace engine;

namespace {
IntGrid GridOf(std::vector<std::vector<int>> rows) {
    return IntGrid::FromRows(rows);
}

// The five counters all hold different numbers, so two fields swapped on the way to disk and back
// would be noticed.
MatchSnapshot AMatch() {
    MatchSnapshot s;
    s.board = GridOf({{0, 1, -1}, {2, 0, 0}, {-1, 3, 3}});
    s.tray[0] = {true, GridOf({{1, 0}, {2, 2}}), 1};
    s.tray[1] = {false, {}, 3};  // an empty slot keeps no rotation
    s.tray[2] = {true, GridOf({{4}}), 2};
    s.score = 480;
    s.matchCount = 6;
    s.freeRotate = 2;
    s.moveCount = 14;
    s.rotateUsed = 3;
    return s;
}

// Uses EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
// returns a value. After a failure the caller gets a default record.
SaveGameModel ReadSave(const std::string& path) {
    SaveGameModel m;
    auto bytes = FileIo::ReadAll(path);
    EXPECT_TRUE(bytes.has_value());
    if (bytes) {
        EXPECT_TRUE(SaveSerializer::Deserialize(*bytes, SaveGameModel::kSaveTypeName, m));
    }
    return m;
}
}  // namespace

class SaveGame : public ProgressFixture {};

TEST_F(SaveGame, AFirstStartWritesAnEmptyMatch) {
    Make<SaveGameManager>();
    SaveGameModel m = ReadSave(DataFile("saveGame.dat"));
    EXPECT_FALSE(m.isSave);
    EXPECT_EQ(m.freeRotate, 5);
    ASSERT_TRUE(m.listGroup.has_value());
    EXPECT_TRUE(m.listGroup->groupsInfo.empty());
}

TEST_F(SaveGame, QuittingAfterADropRestoresTheWholeMatch) {
    MatchSnapshot match = AMatch();
    // The callback is registered statically and refers to the local match, so match must outlive
    // every save made through it. In return, later edits to match are seen by the next capture.
    SaveGameManager::SetMatchCapture([&](MatchSnapshot& s) {
        s = match;
        return true;
    });
    // There is no flush before Restart: a save that is still queued when the game quits has to be
    // on disk before the next manager loads.
    Make<SaveGameManager>()->SaveGame();
    Restart();

    auto* m = Make<SaveGameManager>();
    const SaveGameModel& s = *m->DataModel();
    ASSERT_TRUE(s.isSave);
    // The second argument holds the largest size accepted, in rows and columns. The result is an
    // optional, empty when the grid is larger.
    EXPECT_EQ(RowInt::Deserialize(s.holderArr, {3, 3}).value(), match.board);
    ASSERT_EQ(s.listGroup->groupsInfo.size(), 3u);
    EXPECT_EQ(RowInt::Deserialize(*s.listGroup->groupsInfo[0].groupArr, {2, 2}).value(),
              match.tray[0].tiles);
    EXPECT_EQ(s.listGroup->groupsInfo[0].curRotate, 1);
    EXPECT_FALSE(s.listGroup->groupsInfo[1].groupArr.has_value());
    EXPECT_EQ(s.listGroup->groupsInfo[1].curRotate, 0);
    EXPECT_EQ(s.listGroup->groupsInfo[2].curRotate, 2);
    EXPECT_EQ(s.score, 480);
    EXPECT_EQ(s.matchCount, 6);
    EXPECT_EQ(s.freeRotate, 2);
    EXPECT_EQ(s.moveCount, 14);
    EXPECT_EQ(s.rotateUsed, 3);
}

TEST_F(SaveGame, AnEndedMatchLeavesNothingToResume) {
    MatchSnapshot match = AMatch();
    SaveGameManager::SetMatchCapture([&](MatchSnapshot& s) {
        s = match;
        return true;
    });
    auto* m = Make<SaveGameManager>();
    m->RealSaveGame();
    ASSERT_TRUE(ReadSave(DataFile("saveGame.dat")).isSave);
    match.ended = true;  // the last drop cleared the level
    m->RealSaveGame();
    EXPECT_FALSE(ReadSave(DataFile("saveGame.dat")).isSave);
}

TEST_F(SaveGame, WithoutAMatchNothingIsCapturedOrWritten) {
    auto* m = Make<SaveGameManager>();
    // Creating the manager wrote a default record. With that removed, a file found at the end can
    // only come from one of the saves below.
    FileIo::Remove(DataFile("saveGame.dat"));
    m->SaveGame();
    m->RealSaveGame();
    // A callback that returns false means that no match is running and must have the same effect
    // as no callback.
    SaveGameManager::SetMatchCapture([](MatchSnapshot&) { return false; });
    m->SaveGame();
    // Without the flush a wrongly queued write could land after the check and go unnoticed.
    FileWriteQueue::Shared().Flush();
    EXPECT_FALSE(FileIo::Exists(DataFile("saveGame.dat")));
}

TEST_F(SaveGame, QuickSavesLandInOrderWhileTheMatchMovesOn) {
    MatchSnapshot match = AMatch();
    SaveGameManager::SetMatchCapture([&](MatchSnapshot& s) {
        s = match;
        return true;
    });
    auto* m = Make<SaveGameManager>();
    for (int drop = 1; drop <= 30; ++drop) {
        match.moveCount = drop;
        match.score = drop * 10;
        m->SaveGame();  // snapshot now; the write happens on the worker
    }
    match.moveCount = 999;  // changes after the last save are not in the file
    FileWriteQueue::Shared().Flush();
    SaveGameModel s = ReadSave(DataFile("saveGame.dat"));
    // The last drop is number 30 with a score of 30 * 10. An older snapshot landing late would
    // leave smaller numbers.
    EXPECT_EQ(s.moveCount, 30);
    EXPECT_EQ(s.score, 300);
    Frames(1);  // the outcome comes back on the main thread
    EXPECT_TRUE(m->IsHaveData());
}

TEST_F(SaveGame, ADirectSaveAfterQueuedOnesLandsLast) {
    MatchSnapshot match = AMatch();
    SaveGameManager::SetMatchCapture([&](MatchSnapshot& s) {
        s = match;
        return true;
    });
    auto* m = Make<SaveGameManager>();
    for (int i = 0; i < 5; ++i) m->SaveGame();
    m->RestartGame();  // a direct save: waits for the queued writes
    SaveGameModel s = ReadSave(DataFile("saveGame.dat"));
    // The queued snapshots carry 14 moves. If the direct save did not wait for them, one could
    // land afterwards and bring the old count back.
    EXPECT_EQ(s.moveCount, 0);
    EXPECT_EQ(s.rotateUsed, 0);
    EXPECT_TRUE(s.isSave);  // kept as it was
}

TEST_F(SaveGame, RestartGameTakesTheFreeRotatesFromTheRemoteValue) {
    auto* remoteManager = Make<RemoteConfigManager>("remote");
    // Set directly on the manager. No frame runs in this test, so no fetch can replace the 8.
    remoteManager->freeRotatePerMatch = 8;
    auto* m = Make<SaveGameManager>();
    m->DataModel()->freeRotate = 1;
    m->RestartGame();
    EXPECT_EQ(ReadSave(DataFile("saveGame.dat")).freeRotate, 8);
}

TEST_F(SaveGame, AFailedBackgroundWriteIsReportedLikeAnyFailedSave) {
    MatchSnapshot match = AMatch();
    SaveGameManager::SetMatchCapture([&](MatchSnapshot& s) {
        s = match;
        return true;
    });
    auto* m = Make<SaveGameManager>();
    // Installed after the manager exists, so the first default record is written normally. The
    // later save then stops before its new file is renamed over that record.
    FileIo::SetInterruptBeforeRenameForTests([](const std::string&) { return true; });
    m->SaveGame();
    FileWriteQueue::Shared().Flush();
    // The worker's failure is reported on the main thread, which takes a frame.
    Frames(1);
    EXPECT_EQ(CountErrors({"Can't save", DataFile("saveGame.dat"), "interrupted"}), 1);
    EXPECT_FALSE(ReadSave(DataFile("saveGame.dat")).isSave);  // the old record stands
}

TEST_F(SaveGame, TheMatchCarriesItsLevelAndGoalAndAnotherLevelsMatchIsDropped) {
    MatchSnapshot match = AMatch();
    match.goal = 398;
    SaveGameManager::SetMatchCapture([&](MatchSnapshot& s) {
        s = match;
        return true;
    });
    // Created before the save manager, which takes the level to store in the record from it.
    auto* user = Make<UserDataManager>("user");
    user->SetupLevel(2);
    Make<SaveGameManager>()->RealSaveGame();
    SaveGameModel onDisk = ReadSave(DataFile("saveGame.dat"));
    EXPECT_EQ(onDisk.level, 2);
    EXPECT_EQ(onDisk.goal, 398);
    Restart();

    // Same level: resumed with its goal.
    Make<UserDataManager>("user");
    auto* m = Make<SaveGameManager>();
    ASSERT_NE(m->SavedMatch(), nullptr);
    EXPECT_EQ(m->SavedMatch()->goal, 398);
    Restart();

    // The level moved on and the app died before the match was closed: not resumed.
    Make<UserDataManager>("user")->SetupLevel(3);
    m = Make<SaveGameManager>();
    // The record says 2 and the user is at 3. The match is dropped and the file is closed as well,
    // so the next start does not meet it again.
    EXPECT_EQ(m->SavedMatch(), nullptr);
    EXPECT_FALSE(ReadSave(DataFile("saveGame.dat")).isSave);
    EXPECT_EQ(CountErrors({"level index 2", "at 3"}), 1);
    EXPECT_FALSE(FileIo::Exists(DataFile("saveGame.dat.bad")));  // stale, not damaged
}

TEST_F(SaveGame, AFileFromBeforeLevelAndGoalWereSavedResumesAsBefore) {
    SaveGameModel old;
    old.isSave = true;
    old.holderArr = RowInt::Serialize(AMatch().board);
    old.score = 77;
    // Without the two newer members, as an older build wrote the file.
    nlohmann::json payload = JsonUtility::ToJsonValue(old);
    // Missing members are read back as empty optionals. With no level stored there is nothing to
    // compare with the user's level 9, so the match is resumed.
    payload.erase("level");
    payload.erase("goal");
    // Wrap puts a valid envelope around the edited payload. Serializing the model itself would
    // bring the two members back.
    WriteRaw("saveGame.dat", SaveSerializer::Wrap(payload.dump(), SaveGameModel::kSaveTypeName));
    Make<UserDataManager>("user")->SetupLevel(9);
    auto* m = Make<SaveGameManager>();
    ASSERT_NE(m->SavedMatch(), nullptr);
    EXPECT_EQ(m->SavedMatch()->score, 77);
    EXPECT_FALSE(m->SavedMatch()->level.has_value());
    EXPECT_FALSE(m->SavedMatch()->goal.has_value());
}

TEST_F(SaveGame, AMatchThatDoesNotFitTheBoardAndTrayIsSetAsideBeforeAnythingIsBuilt) {
    // As the cases show, the board must be exactly 3 x 3, a piece may have at most 2 rows, and 4
    // is the highest tile. A board cell may be -1, but a cell of a piece may not.
    const SavedMatchBounds bounds{3, 3, 2, 4};
    RowInt huge;  // 32768 rows, the first of 131072 cells
    huge.rows.resize(32768);
    huge.rows[0].cols.assign(131072, 0);
    auto board = [](std::vector<std::vector<int>> rows) { return RowInt::Serialize(GridOf(rows)); };
    struct Case {
        const char* what;
        RowInt board;
        std::optional<RowInt> piece;
        const char* reason;  // empty: it fits
    };
    const std::vector<Case> cases = {
        {"fits", board({{0, 1, -1}, {2, 0, 0}, {-1, 3, 4}}), board({{1, 0}, {2, 2}}), ""},
        {"no piece", board({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), std::nullopt, ""},
        {"huge board", huge, std::nullopt, "32768 x 131072"},
        {"another shape", board({{0, 0}, {0, 0}}), std::nullopt, "2 x 2"},
        {"ragged board", RowInt{{ColInt{{0, 0, 0}}, ColInt{{0}}, ColInt{{0, 0, 0}}}}, std::nullopt,
         "row 1 has 1 cells"},
        {"unknown tile", board({{0, 0, 0}, {0, 5, 0}, {0, 0, 0}}), std::nullopt, "holds 5"},
        {"below grass", board({{0, 0, 0}, {0, -2, 0}, {0, 0, 0}}), std::nullopt, "holds -2"},
        {"piece too tall", board({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), board({{1}, {1}, {1}}),
         "slot 0"},
        {"piece of 600 x 600", board({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}),
         RowInt::Serialize(IntGrid(600, 600, 1)), "600 rows"},
        {"grass in a piece", board({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), board({{1, -1}}),
         "holds -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveGameModel saved;
        saved.isSave = true;
        saved.holderArr = c.board;
        saved.listGroup->groupsInfo.resize(3);
        saved.listGroup->groupsInfo[0].groupArr = c.piece;
        WriteRaw("saveGame.dat", SaveSerializer::Serialize(saved, SaveGameModel::kSaveTypeName));
        // Every case counts its own error line, so those of the case before must go.
        errors.clear();
        auto* m = Make<SaveGameManager>();
        const bool fits = std::string(c.reason).empty();
        EXPECT_EQ(m->CheckSavedMatchFits(bounds), fits);
        EXPECT_EQ(m->SavedMatch() != nullptr, fits);
        // A match that doesn't fit is treated as damaged and kept as a .bad copy, unlike a match
        // that merely belongs to another level.
        EXPECT_EQ(FileIo::Exists(DataFile("saveGame.dat.bad")), !fits);
        if (!fits) {
            EXPECT_EQ(CountErrors({"cannot be resumed", c.reason}), 1);
            EXPECT_FALSE(ReadSave(DataFile("saveGame.dat")).isSave);
        }
        Restart();
        // A copy left behind would make the next fitting case look as if it had been set aside.
        FileIo::Remove(DataFile("saveGame.dat.bad"));
    }
}

TEST(RowInt, SerializeAndDeserializeKeepTheGrid) {
    IntGrid g = IntGrid::FromRows({{1, 2, 3}, {4, 5, 6}});
    RowInt r = RowInt::Serialize(g);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1].cols, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(RowInt::Deserialize(r, {2, 3}), g);
}

TEST(RowInt, MissingOrRaggedRowsStillGiveARectangularGrid) {
    EXPECT_TRUE(RowInt::Deserialize(RowInt{}, {8, 8})->empty());
    // A null or empty source gives an empty grid and not an empty optional, which is reserved for
    // sizes beyond the bounds.
    EXPECT_TRUE(RowInt::Deserialize(static_cast<const RowInt*>(nullptr), {8, 8})->empty());
    RowInt ragged{{ColInt{{1, 2, 3}}, ColInt{{4}}, ColInt{{5, 6, 7, 8}}}};
    // The first row sets the width, here 3. The short row is filled up with zeros, and the 8 at
    // the end of the long row is cut off.
    IntGrid g = RowInt::Deserialize(ragged, {8, 8}).value();
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 3);
    EXPECT_EQ(g(1, 0), 4);
    EXPECT_EQ(g(1, 2), 0);
    EXPECT_EQ(g(2, 2), 7);
}

TEST(RowInt, ASizeBeyondTheBoundsBuildsNothing) {
    // 32768 rows of which the first claims 131072 cells: a handful of bytes in a file,
    // 4 G cells if it were built.
    RowInt huge;
    // 32768 * 131072 is exactly 2^32, which wraps to 0 in 32-bit arithmetic. Rows and columns
    // therefore have to be checked one by one and not by their product.
    huge.rows.resize(32768);
    huge.rows[0].cols.assign(131072, 0);
    EXPECT_FALSE(RowInt::Deserialize(huge, {8, 8}).has_value());
    // Nine columns are one too many for a limit of 8 but fit a limit of 9, so the bound itself is
    // still allowed.
    RowInt wide{{ColInt{std::vector<int>(9, 1)}}};
    EXPECT_FALSE(RowInt::Deserialize(wide, {8, 8}).has_value());
    EXPECT_TRUE(RowInt::Deserialize(wide, {1, 9}).has_value());
}
