/*
 * Exercises whole-file reads and atomic writes in a temporary folder. A write goes to a temporary
 * path first and is then renamed over the target, so the tests look at both paths: after a success
 * only the target remains, after an interruption the old target is still whole.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/io/FileIo.h"

class FileIoTest : public ::testing::Test {
  protected:
    // The hook outlives a test object, so it is cleared here even when a test stops early at a
    // failed assertion; otherwise it would interrupt the writes of later tests.
    void TearDown() override { FileIo::SetInterruptBeforeRenameForTests(nullptr); }
    TempFolder dir;
};

TEST_F(FileIoTest, AtomicWriteReplacesTheWholeFile) {
    std::string path = dir.File("a.dat");
    ASSERT_TRUE(FileIo::WriteAtomic(path, "a much longer first record"));
    // Shorter than the first record, so a tail left over from the old content would show.
    ASSERT_TRUE(FileIo::WriteAtomic(path, "short"));
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), "short");
    EXPECT_FALSE(FileIo::Exists(FileIo::TempPathFor(path)));
}

TEST_F(FileIoTest, AWriteInterruptedBeforeItsRenameLeavesTheOldRecord) {
    std::string path = dir.File("b.dat");
    ASSERT_TRUE(FileIo::WriteAtomic(path, "old record"));
    // Returning true makes the write stop once the temporary file exists but before the rename.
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
    // The parent folders do not exist, so the write has to fail with a message.
    EXPECT_FALSE(FileIo::WriteAtomic(dir.File("no/such/folder/c.dat"), "x", &err));
    EXPECT_FALSE(err.empty());
}
