// Saving the match again and again reuses the capture's and the writer's copies: what
// lands on disk is exactly a fresh record's encoding, whatever the last save left in the
// buffers, and once warm a save costs the main thread only what the writer's queue takes.
#include <vector>

#include "HeapCounter.h"
#include "engine/io/SaveSerializer.h"
#include "support/ProgressFixture.h"

using namespace engine;

namespace {

IntGrid GridOf(std::vector<std::vector<int>> rows) {
    return IntGrid::FromRows(rows);
}

// Matches of every shape the buffers must follow: boards and pieces that grow and
// shrink, slots that empty and fill, a match that ends.
std::vector<MatchSnapshot> Matches() {
    std::vector<MatchSnapshot> out;
    MatchSnapshot a;
    a.board = GridOf({{0, 1, -1}, {2, 0, 0}, {-1, 3, 3}});
    a.tray[0] = {true, GridOf({{1, 0}, {2, 2}}), 1};
    a.tray[1] = {false, {}, 0};
    a.tray[2] = {true, GridOf({{4}}), 2};
    a.score = 480;
    a.goal = 900;
    out.push_back(a);
    MatchSnapshot b = a;  // a bigger board, the empty slot filled, a wide piece
    b.board = GridOf({{1, 1, 1, 1}, {0, 0, 0, 0}, {2, 2, 2, 2}, {3, 0, 3, 0}});
    b.tray[1] = {true, GridOf({{5, 5, 5}}), 0};
    b.tray[0] = {true, GridOf({{1}, {1}, {1}}), 3};
    b.score = 520;
    b.goal.reset();
    out.push_back(b);
    MatchSnapshot c = a;  // smaller again, two slots empty
    c.board = GridOf({{4, 4}, {0, 1}});
    c.tray[0] = {false, {}, 0};
    c.tray[2] = {false, {}, 0};
    c.moveCount = 15;
    out.push_back(c);
    MatchSnapshot d = c;  // the level ended: nothing to resume
    d.ended = true;
    out.push_back(d);
    return out;
}

// The record a save of `s` must hold, built from scratch.
SaveGameModel Fresh(const SaveGameModel& before, const MatchSnapshot& s) {
    SaveGameModel m = before;
    if (s.ended) {
        m.isSave = false;
        return m;
    }
    m.isSave = true;
    m.holderArr = RowInt::Serialize(s.board);
    m.score = s.score;
    m.freeRotate = s.freeRotate;
    m.listGroup = GroupsSerialize{};
    m.listGroup->groupsInfo.assign(3, GroupSerialize{});
    for (size_t i = 0; i < 3; ++i)
        if (s.tray[i].active) {
            m.listGroup->groupsInfo[i].groupArr = RowInt::Serialize(s.tray[i].tiles);
            m.listGroup->groupsInfo[i].curRotate = s.tray[i].curRotate;
        }
    m.matchCount = s.matchCount;
    m.moveCount = s.moveCount;
    m.rotateUsed = s.rotateUsed;
    m.goal = s.goal;
    return m;
}

}  // namespace

// A manager whose match is whichever of Matches() `at` names.
class SaveRecycle : public ProgressFixture {
  protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        SaveGameManager::SetMatchCapture([this](MatchSnapshot& s) {
            s = matches[at];
            return true;
        });
        mgr = Make<SaveGameManager>();
    }
    const std::vector<MatchSnapshot> matches = Matches();
    size_t at = 0;
    SaveGameManager* mgr = nullptr;
};

TEST_F(SaveRecycle, EverySaveWritesAFreshRecordsBytes) {
    for (int round = 0; round < 3; ++round)
        for (at = 0; at < matches.size(); ++at) {
            const SaveGameModel expected = Fresh(*mgr->DataModel(), matches[at]);
            mgr->SaveGame();
            FileWriteQueue::Shared().Flush();
            const std::string want = SaveSerializer::Serialize(expected, "SaveGameModel");
            auto bytes = FileIo::ReadAll(DataFile("saveGame.dat"));
            ASSERT_TRUE(bytes.has_value());
            EXPECT_EQ(*bytes, want) << "round " << round << ", match " << at;
            EXPECT_EQ(SaveSerializer::Serialize(*mgr->DataModel(), "SaveGameModel"), want);
        }
}

TEST_F(SaveRecycle, AWarmSaveCostsTheMainThreadOnlyTheWritersQueue) {
    auto saveAll = [&] {
        long total = 0;
        for (at = 0; at < matches.size(); ++at) {
            FileWriteQueue::Shared().Flush();  // the last write has landed, as between drops
            HeapCounter::Start();
            mgr->SaveGame();
            total += HeapCounter::Stop().allocations;
        }
        return total;
    };
    // Spare rows change hands between the board and the pieces until each has grown to
    // the widest it serves.
    for (int i = 0; i < 12; ++i) saveAll();
    // What is left is the writer's queue: it copies the path of every write and takes a
    // new block for its list every few writes.
    EXPECT_LE(saveAll(), static_cast<long>(matches.size()) + 1);
}
