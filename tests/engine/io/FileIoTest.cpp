/*
 * Exercises whole-file reads, atomic replacement, moving files aside and the folder check against
 * a real temporary folder. Failures come back as false or an empty optional with a message, and
 * the tests look for telling fragments of that message. Two static hooks simulate trouble: one
 * fails a write at its start, the other cuts it off between writing the temporary file and
 * renaming it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileIo.h"
#include "support/TempFolder.h"

using namespace engine;

class FileIoTest : public ::testing::Test {
  protected:
    // The hooks outlive the fixture, so they are cleared here even when a failed ASSERT leaves a
    // test early; otherwise the next test would inherit them.
    void TearDown() override {
        FileIo::SetInterruptBeforeRenameForTests(nullptr);
        FileIo::SetWriteFaultForTests(nullptr);
    }
    // Writes with a plain stream, so test data does not depend on WriteAtomic or its hooks. The
    // temporary stream closes at the end of the statement.
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.File(name), std::ios::binary) << bytes;
    }
    // The marker keeps a failed read apart from an empty file.
    std::string Get(const std::string& name) {
        return FileIo::ReadAll(dir.File(name)).value_or("<none>");
    }
    TempFolder dir;
};

TEST_F(FileIoTest, AtomicWriteReplacesTheWholeFile) {
    std::string path = dir.File("a.dat");
    ASSERT_TRUE(FileIo::WriteAtomic(path, "a much longer first record"));
    // Shorter than the first record, so leftover bytes of the longer one would show.
    ASSERT_TRUE(FileIo::WriteAtomic(path, "short"));
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), "short");
    EXPECT_FALSE(FileIo::Exists(FileIo::TempPathFor(path)));
}

TEST_F(FileIoTest, AWriteInterruptedBeforeItsRenameLeavesTheOldRecord) {
    std::string path = dir.File("b.dat");
    ASSERT_TRUE(FileIo::WriteAtomic(path, "old record"));
    // Returning true ends the write just before the rename, which leaves the target as it was and
    // the temporary file in place.
    FileIo::SetInterruptBeforeRenameForTests([](const std::string&) { return true; });
    std::string err;
    EXPECT_FALSE(FileIo::WriteAtomic(path, "new record", &err));
    EXPECT_NE(err.find("interrupted"), std::string::npos);
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), "old record");
    // What the dead write left behind does not stand in the way of the next one.
    EXPECT_TRUE(FileIo::Exists(FileIo::TempPathFor(path)));
    FileIo::SetInterruptBeforeRenameForTests(nullptr);
    ASSERT_TRUE(FileIo::WriteAtomic(path, "newer record"));
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), "newer record");
}

TEST_F(FileIoTest, FailuresAreReportedNotThrown) {
    std::string err;
    EXPECT_FALSE(FileIo::ReadAll(dir.File("missing.dat"), &err).has_value());
    EXPECT_NE(err.find("missing.dat"), std::string::npos);
    err.clear();
    // Missing parent folders are an error here; CheckWritableFolder is the call that creates them.
    EXPECT_FALSE(FileIo::WriteAtomic(dir.File("no/such/folder/c.dat"), "x", &err));
    EXPECT_FALSE(err.empty());
}

TEST_F(FileIoTest, ReadsStopAtTheCapAndRefuseWhatIsNotAFile) {
    Put("big.dat", std::string(5000, 'x'));
    std::string err;
    // The cap is inclusive: 5000 bytes fail at 4999 and pass at 5000.
    EXPECT_FALSE(FileIo::ReadAll(dir.File("big.dat"), &err, 4999).has_value());
    EXPECT_NE(err.find("too large"), std::string::npos) << err;
    EXPECT_EQ(FileIo::ReadAll(dir.File("big.dat"), &err, 5000)->size(), 5000u);
    // A 200 MiB file is refused from its size alone: nothing of it is read.
    {
        std::ofstream(dir.File("huge.dat")) << "";
        // Sets the length without writing any data, so the file takes hardly any room where sparse
        // files are supported.
        ASSERT_EQ(::truncate(dir.File("huge.dat").c_str(), 200L << 20), 0);
    }
    EXPECT_FALSE(FileIo::ReadAll(dir.File("huge.dat"), &err, 4u << 20).has_value());

    std::filesystem::create_directory(dir.File("folder.dat"));
    // Other covers what exists but is not a regular file, such as this folder or the pipe below.
    EXPECT_EQ(FileIo::KindOf(dir.File("folder.dat")), FileIo::Kind::Other);
    EXPECT_FALSE(FileIo::ReadAll(dir.File("folder.dat"), &err).has_value());
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    // A pipe in the file's place is refused at once instead of waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.File("pipe.dat").c_str(), 0600), 0);
    EXPECT_EQ(FileIo::KindOf(dir.File("pipe.dat")), FileIo::Kind::Other);
    // Opening a pipe normally blocks until a writer appears, so a mistake here would hang the test
    // and not merely fail it.
    EXPECT_FALSE(FileIo::ReadAll(dir.File("pipe.dat"), &err).has_value());
    EXPECT_EQ(FileIo::KindOf(dir.File("none.dat")), FileIo::Kind::Missing);
}

TEST_F(FileIoTest, MovingAsideKeepsTheLastThreeNewestFirst) {
    // Three are kept, so the fourth move pushes "first" out.
    for (const char* bytes : {"first", "second", "third", "fourth"}) {
        Put("p.dat", bytes);
        auto moved = FileIo::MoveAside(dir.File("p.dat"), ".bad", 3);
        ASSERT_TRUE(moved.has_value());
        // The newest takes the bare suffix and older ones shift to .1 and .2, so the returned path
        // is the same on each pass.
        EXPECT_EQ(*moved, dir.File("p.dat.bad"));
        EXPECT_FALSE(FileIo::Exists(dir.File("p.dat")));
    }
    EXPECT_EQ(Get("p.dat.bad"), "fourth");
    EXPECT_EQ(Get("p.dat.bad.1"), "third");
    EXPECT_EQ(Get("p.dat.bad.2"), "second");
    EXPECT_EQ(FileIo::KindOf(dir.File("p.dat.bad.3")), FileIo::Kind::Missing);
    // A folder in the file's place moves aside the same way, and goes when it is oldest.
    std::filesystem::create_directories(dir.File("p.dat/inside"));
    // The folder is not empty, so dropping it later means removing its contents too.
    ASSERT_TRUE(FileIo::MoveAside(dir.File("p.dat"), ".bad", 3).has_value());
    EXPECT_EQ(FileIo::KindOf(dir.File("p.dat.bad")), FileIo::Kind::Other);
    EXPECT_EQ(FileIo::KindOf(dir.File("p.dat")), FileIo::Kind::Missing);
    // The first two moves shift the folder to .bad.1 and .bad.2, and the third drops it. That
    // leaves "later" in the last slot.
    for (int i = 0; i < 3; ++i) {
        Put("p.dat", "later");
        ASSERT_TRUE(FileIo::MoveAside(dir.File("p.dat"), ".bad", 3).has_value());
    }
    EXPECT_EQ(Get("p.dat.bad.2"), "later");
    std::string err;
    EXPECT_FALSE(FileIo::MoveAside(dir.File("gone.dat"), ".bad", 3, &err).has_value());
    EXPECT_NE(err.find("gone.dat"), std::string::npos);
}

TEST_F(FileIoTest, AFolderCheckNamesWhyItCannotBeUsed) {
    std::string err;
    EXPECT_TRUE(FileIo::CheckWritableFolder(dir.File("made/on/demand"), &err)) << err;
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("made/on/demand")));  // the probe is gone
    Put("plain", "a file, not a folder");
    // The parent is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(FileIo::CheckWritableFolder(dir.File("plain/data"), &err));
    EXPECT_NE(err.find("cannot be created"), std::string::npos) << err;
    EXPECT_FALSE(FileIo::CheckWritableFolder(dir.File("plain"), &err));
    // Stands in for a folder without write permission, and works for root too, whom permission
    // bits would not hold back.
    FileIo::SetWriteFaultForTests([](const std::string&) { return true; });
    EXPECT_FALSE(FileIo::CheckWritableFolder(dir.path(), &err));
    EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
}

TEST_F(FileIoTest, AnInjectedFaultFailsTheWriteBeforeItTouchesTheDisk) {
    ASSERT_TRUE(FileIo::WriteAtomic(dir.File("f.dat"), "old"));
    // Matches by path, so the write to g.dat at the end goes through while the hook is still set.
    FileIo::SetWriteFaultForTests(
        [](const std::string& path) { return path.find("f.dat") != std::string::npos; });
    std::string err;
    EXPECT_FALSE(FileIo::WriteAtomic(dir.File("f.dat"), "new", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(Get("f.dat"), "old");
    // No temporary file is left, unlike after an interrupted rename: this fault strikes before
    // anything is created.
    EXPECT_FALSE(FileIo::Exists(FileIo::TempPathFor(dir.File("f.dat"))));
    EXPECT_TRUE(FileIo::WriteAtomic(dir.File("g.dat"), "other files still write"));
}
