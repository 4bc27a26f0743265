#include "ProgressFixture.h"
#include "engine/io/SaveSerializer.h"
#include "progress/RemoteConfigManager.h"

namespace {
IntGrid GridOf(std::vector<std::vector<int>> rows) {
    return IntGrid::FromRows(rows);
}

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
    SaveGameManager::SetMatchCapture([&] { return std::optional<MatchSnapshot>(match); });
    Make<SaveGameManager>()->SaveGame();
    Restart();

    auto* m = Make<SaveGameManager>();
    const SaveGameModel& s = *m->DataModel();
    ASSERT_TRUE(s.isSave);
    EXPECT_EQ(RowInt::Deserialize(s.holderArr), match.board);
    ASSERT_EQ(s.listGroup->groupsInfo.size(), 3u);
    EXPECT_EQ(RowInt::Deserialize(*s.listGroup->groupsInfo[0].groupArr), match.tray[0].tiles);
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
    SaveGameManager::SetMatchCapture([&] { return std::optional<MatchSnapshot>(match); });
    auto* m = Make<SaveGameManager>();
    m->RealSaveGame();
    ASSERT_TRUE(ReadSave(DataFile("saveGame.dat")).isSave);
    match.ended = true;  // the last drop cleared the level
    m->RealSaveGame();
    EXPECT_FALSE(ReadSave(DataFile("saveGame.dat")).isSave);
}

TEST_F(SaveGame, WithoutAMatchNothingIsCapturedOrWritten) {
    auto* m = Make<SaveGameManager>();
    FileIo::Remove(DataFile("saveGame.dat"));
    m->SaveGame();
    m->RealSaveGame();
    SaveGameManager::SetMatchCapture([] { return std::optional<MatchSnapshot>(); });
    m->SaveGame();
    FileWriteQueue::Shared().Flush();
    EXPECT_FALSE(FileIo::Exists(DataFile("saveGame.dat")));
}

TEST_F(SaveGame, QuickSavesLandInOrderWhileTheMatchMovesOn) {
    MatchSnapshot match = AMatch();
    SaveGameManager::SetMatchCapture([&] { return std::optional<MatchSnapshot>(match); });
    auto* m = Make<SaveGameManager>();
    for (int drop = 1; drop <= 30; ++drop) {
        match.moveCount = drop;
        match.score = drop * 10;
        m->SaveGame();  // snapshot now; the write happens on the worker
    }
    match.moveCount = 999;  // changes after the last save are not in the file
    FileWriteQueue::Shared().Flush();
    SaveGameModel s = ReadSave(DataFile("saveGame.dat"));
    EXPECT_EQ(s.moveCount, 30);
    EXPECT_EQ(s.score, 300);
    Frames(1);  // the outcome comes back on the main thread
    EXPECT_TRUE(m->IsHaveData());
}

TEST_F(SaveGame, ADirectSaveAfterQueuedOnesLandsLast) {
    MatchSnapshot match = AMatch();
    SaveGameManager::SetMatchCapture([&] { return std::optional<MatchSnapshot>(match); });
    auto* m = Make<SaveGameManager>();
    for (int i = 0; i < 5; ++i) m->SaveGame();
    m->RestartGame();  // a direct save: waits for the queued writes
    SaveGameModel s = ReadSave(DataFile("saveGame.dat"));
    EXPECT_EQ(s.moveCount, 0);
    EXPECT_EQ(s.rotateUsed, 0);
    EXPECT_TRUE(s.isSave);  // kept as it was
}

TEST_F(SaveGame, RestartGameTakesTheFreeRotatesFromTheRemoteValue) {
    auto* remoteManager = Make<RemoteConfigManager>("remote");
    remoteManager->freeRotatePerMatch = 8;
    auto* m = Make<SaveGameManager>();
    m->DataModel()->freeRotate = 1;
    m->RestartGame();
    EXPECT_EQ(ReadSave(DataFile("saveGame.dat")).freeRotate, 8);
}

TEST_F(SaveGame, AFailedBackgroundWriteIsReportedLikeAnyFailedSave) {
    MatchSnapshot match = AMatch();
    SaveGameManager::SetMatchCapture([&] { return std::optional<MatchSnapshot>(match); });
    auto* m = Make<SaveGameManager>();
    FileIo::SetInterruptBeforeRenameForTests([](const std::string&) { return true; });
    m->SaveGame();
    FileWriteQueue::Shared().Flush();
    Frames(1);
    if (CommonLog::kEnabled) {  // release builds drop the chatty log
        EXPECT_TRUE(Logged("Can's save"));
    }
    EXPECT_FALSE(ReadSave(DataFile("saveGame.dat")).isSave);  // the old record stands
}

TEST(RowInt, SerializeAndDeserializeKeepTheGrid) {
    IntGrid g = IntGrid::FromRows({{1, 2, 3}, {4, 5, 6}});
    RowInt r = RowInt::Serialize(g);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1].cols, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(RowInt::Deserialize(r), g);
}

TEST(RowInt, MissingOrRaggedRowsStillGiveARectangularGrid) {
    EXPECT_TRUE(RowInt::Deserialize(RowInt{}).empty());
    EXPECT_TRUE(RowInt::Deserialize(static_cast<const RowInt*>(nullptr)).empty());
    RowInt ragged{{ColInt{{1, 2, 3}}, ColInt{{4}}, ColInt{{5, 6, 7, 8}}}};
    IntGrid g = RowInt::Deserialize(ragged);
    ASSERT_EQ(g.rows(), 3);
    ASSERT_EQ(g.cols(), 3);
    EXPECT_EQ(g(1, 0), 4);
    EXPECT_EQ(g(1, 2), 0);
    EXPECT_EQ(g(2, 2), 7);
}
