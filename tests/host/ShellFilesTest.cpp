/*
 * Exercises copying, moving and deleting by pattern through DOS-style paths on a real temporary
 * folder tree. The fixture builds a fresh tree for each test and maps drive C: to its c folder, so
 * the host calls take drive paths while the checks look at the same files through At. Steps within
 * a test build on one another.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "host/Drives.h"
#include "host/ShellFiles.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ShellFilesTest : public ::testing::Test {
protected:
    ShellFilesTest()
    {
        dir.Write("c/src/a.txt", "a");
        dir.Write("c/src/B.dat", "b");
        dir.Write("c/src/sub/c.txt", "c");
        drives.MapDrive('C', dir.Path() / "c");
    }
    fs::path At(const char* relative) const { return dir.Path() / "c" / relative; }

    testsupport::TempDir dir;
    host::Drives         drives;
};

TEST_F(ShellFilesTest, CopiesFilesOnlyOfAPattern)
{
    // The last argument limits the pattern to files, so sub is left out. SRC in capitals still
    // finds src, and dst does not exist beforehand.
    ASSERT_TRUE(host::ShellCopy(drives, "C:\\SRC\\*.*", "C:\\dst", true));
    EXPECT_TRUE(fs::exists(At("dst/a.txt")));
    EXPECT_TRUE(fs::exists(At("dst/B.dat")));
    EXPECT_FALSE(fs::exists(At("dst/sub")));
    ASSERT_TRUE(host::ShellCopy(drives, "C:\\src\\*", "C:\\all", false));
    EXPECT_TRUE(fs::exists(At("all/sub/c.txt")));
    ASSERT_TRUE(host::ShellCopy(drives, "C:\\src\\a.txt", "C:\\copy.txt", true));
    EXPECT_EQ(testsupport::ReadFileBytes(At("copy.txt")), "a");
    EXPECT_FALSE(host::ShellCopy(drives, "C:\\src\\*.zip", "C:\\dst", true)) << "nothing matches";
    EXPECT_FALSE(host::ShellCopy(drives, "C:\\", "C:\\dst", false)) << "never a whole volume";
}

TEST_F(ShellFilesTest, MovesAndDeletesWithPatterns)
{
    ASSERT_TRUE(host::ShellMove(drives, "C:\\src\\*.txt", "C:\\moved", true));
    EXPECT_TRUE(fs::exists(At("moved/a.txt")));
    EXPECT_FALSE(fs::exists(At("src/a.txt")));
    ASSERT_TRUE(host::ShellDelete(drives, "C:\\src\\*.*", true));
    EXPECT_FALSE(fs::exists(At("src/B.dat")));
    EXPECT_TRUE(fs::exists(At("src/sub/c.txt"))) << "files only keeps folders";
    // Without the files-only flag the same pattern also takes sub, whose name has no dot. It was
    // the last entry in src, so the next call matches nothing.
    ASSERT_TRUE(host::ShellDelete(drives, "C:\\src\\*.*", false));
    EXPECT_FALSE(fs::exists(At("src/sub")));
    EXPECT_FALSE(host::ShellDelete(drives, "C:\\src\\*.*", false)) << "nothing left to match";
    EXPECT_FALSE(host::ShellDelete(drives, "C:\\", false));
}

}  // namespace

namespace {

TEST_F(ShellFilesTest, NeverCopiesAFolderIntoItself)
{
    EXPECT_FALSE(host::ShellCopy(drives, "C:\\src", "C:\\src\\sub\\inner", false));
    EXPECT_FALSE(host::ShellMove(drives, "C:\\src", "C:\\src\\sub\\inner", false));
    EXPECT_TRUE(fs::exists(At("src/a.txt")));
    // A refusal must also leave no half-made target behind.
    EXPECT_FALSE(fs::exists(At("src/sub/inner")));
}

}  // namespace
