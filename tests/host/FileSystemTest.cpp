/*
 * Tests the file layer on real temporary files: positioned reads and writes, truncation, syncing,
 * closing, which paths may be opened, and the clearing of leftover temporary files.
 * PosixFileSystem does the real work, and FaultyFileSystem wraps one and makes its calls fail as a
 * plan says. Open returns a file object or nothing, with the reason in its error argument; later
 * failures show as a false result, with a code from LastError or errno.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "host/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

using host::OpenMode;

TEST(PosixFileSystem, CreatesReadsWritesAtPositionsAndTruncates)
{
    testsupport::TempDir  dir;
    host::PosixFileSystem fs;
    int                   error = -1;
    auto                  file = fs.Open(dir.Path() / "a.bin", OpenMode::Create, error);
    ASSERT_TRUE(file) << error;
    std::size_t n = 0;
    // Writing at position 4 of an empty file leaves a gap that reads as zero bytes, so the size
    // becomes 4 + 4 = 8.
    ASSERT_TRUE(file->WriteAt(4, "abcd", 4, n));
    EXPECT_EQ(n, 4u);
    std::int64_t size = 0;
    ASSERT_TRUE(file->Size(size));
    EXPECT_EQ(size, 8);

    char buf[16] = {};
    // Just 2 of the 16 bytes asked for lie between position 6 and the end at 8. Reaching the end
    // is a success with a smaller count, not an error.
    ASSERT_TRUE(file->ReadAt(6, buf, 16, n));
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::string(buf, 2), "cd");

    ASSERT_TRUE(file->Truncate(5));
    ASSERT_TRUE(file->Size(size));
    EXPECT_EQ(size, 5);
    EXPECT_TRUE(file->Sync());
    // Destroys the file object before the content is read back by name.
    file.reset();

    // The length is given because the text starts with NUL bytes, at which a plain C string would
    // end.
    EXPECT_EQ(testsupport::ReadFileBytes(dir.Path() / "a.bin"), std::string("\0\0\0\0a", 5));
}

TEST(PosixFileSystem, MissingFilesAndFoldersDoNotOpen)
{
    testsupport::TempDir  dir;
    host::PosixFileSystem fs;
    int                   error = 0;
    EXPECT_FALSE(fs.Open(dir.Path() / "none", OpenMode::Read, error));
    EXPECT_NE(error, 0);
    EXPECT_FALSE(fs.Open(dir.Path(), OpenMode::Read, error));
}

TEST(PosixFileSystem, SyncsFoldersOnly)
{
    testsupport::TempDir  dir;
    host::PosixFileSystem fs;
    dir.Write("f", "x");
    EXPECT_TRUE(fs.SyncFolder(dir.Path()));
    EXPECT_TRUE(fs.SyncFolder(host::FileSystem::FolderOf(dir.Path() / "f")));
    // A bare name has no folder part, so the current folder stands in for it.
    EXPECT_EQ(host::FileSystem::FolderOf("f"), std::filesystem::path("."));
    EXPECT_FALSE(fs.SyncFolder(dir.Path() / "none"));
    // errno is read straight after the failed call, before another call can change it.
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(fs.SyncFolder(dir.Path() / "f"));
    EXPECT_EQ(errno, ENOTDIR);
}

TEST(PosixFileSystem, CloseReleasesTheFileOnce)
{
    testsupport::TempDir  dir;
    host::PosixFileSystem fs;
    int                   error = 0;
    auto                  file = fs.Open(dir.Path() / "c", OpenMode::Create, error);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Close());
    // Closing again is harmless and still reports success, but the file can no longer be written.
    EXPECT_TRUE(file->Close());
    std::size_t n = 0;
    EXPECT_FALSE(file->WriteAt(0, "x", 1, n));
}

TEST(PosixFileSystem, OpensOnlyRegularFilesAndNeverWaitsOnAPipe)
{
    testsupport::TempDir dir;
    const auto           pipe = dir.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // no writer: a plain open would wait for one
    struct Case {
        std::filesystem::path path;
        OpenMode              mode;
        int                   error;
    };
    // Each refusal has its own code: a folder gives EISDIR, while a pipe or a device gives ENXIO
    // in the modes tried here.
    const Case cases[] = {
        {dir.Path(), OpenMode::Read, EISDIR},
        {pipe, OpenMode::Read, ENXIO},
        {pipe, OpenMode::ReadWrite, ENXIO},
        {pipe, OpenMode::Create, ENXIO},
        {"/dev/null", OpenMode::Read, ENXIO},
    };
    host::PosixFileSystem fs;
    for (const auto& c : cases) {
        int error = 0;
        EXPECT_FALSE(fs.Open(c.path, c.mode, error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
    }
    // Opening with Create must not have replaced the pipe with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(FaultyFileSystem, WritesComeUpShortWhenTheDiskFills)
{
    testsupport::TempDir   dir;
    host::FaultyFileSystem fs(std::make_unique<host::PosixFileSystem>());
    // The first write uses 4 of the 6 bytes. The second finds 2 left, writes those and fails, so n
    // tells how much reached the file.
    fs.Plan().writeBudget = 6;
    int  error = 0;
    auto file = fs.Open(dir.Path() / "f", OpenMode::Create, error);
    ASSERT_TRUE(file);
    std::size_t n = 0;
    EXPECT_TRUE(file->WriteAt(0, "1234", 4, n));
    EXPECT_FALSE(file->WriteAt(4, "5678", 4, n));
    EXPECT_EQ(n, 2u);
    EXPECT_NE(file->LastError(), 0);

    // The switches are set while the file is already open and stay on, so the plan is consulted at
    // each call. Syncing a folder still works after failSync, because it has a switch of its own.
    fs.Plan().failSync = true;
    EXPECT_FALSE(file->Sync());
    fs.Plan().failRename = true;
    EXPECT_FALSE(fs.Rename(dir.Path() / "f", dir.Path() / "g"));
    EXPECT_TRUE(fs.SyncFolder(dir.Path()));
    fs.Plan().failFolderSync = true;
    EXPECT_FALSE(fs.SyncFolder(dir.Path()));
    EXPECT_EQ(errno, EIO);
    fs.Plan().failClose = true;
    EXPECT_FALSE(file->Close());
    EXPECT_EQ(file->LastError(), EIO);
    fs.Plan().failOpen = true;
    EXPECT_FALSE(fs.Open(dir.Path() / "f", OpenMode::Read, error));
}

TEST(FaultyFileSystem, ReadsComeUpShortPastTheBudget)
{
    testsupport::TempDir dir;
    dir.Write("r", "abcdef");
    host::FaultyFileSystem fs(std::make_unique<host::PosixFileSystem>());
    fs.Plan().readBudget = 3;
    int  error = 0;
    auto file = fs.Open(dir.Path() / "r", OpenMode::Read, error);
    ASSERT_TRUE(file);
    char        buf[6];
    std::size_t n = 0;
    // Unlike a write past its budget, a short read still succeeds, and the caller has to look at
    // n.
    EXPECT_TRUE(file->ReadAt(0, buf, 6, n));
    EXPECT_EQ(n, 3u);
}

}  // namespace

namespace {

// Only the temporary files of copies and saves, in the folder itself, go.
TEST(PosixFileSystem, RemovesTheLeftoversOfCopiesAndSavesInAFolder)
{
    testsupport::TempDir  dir;
    host::PosixFileSystem fs;
    const auto            make = [](const std::filesystem::path& path) { std::ofstream(path) << "x"; };
    // The checks below show the names made here: the full file name with .copy-tmp or .save-tmp
    // added at the end.
    make(host::FileSystem::CopyBeside(dir.Path() / "game1.sl"));
    make(host::FileSystem::SaveBeside(dir.Path() / "World.gam"));
    make(dir.Path() / "game1.sl");
    // These must stay: one name has the mark in the middle, one file lies in a subfolder, and one
    // entry with the right ending is a folder.
    make(dir.Path() / "notes.copy-tmp.txt");
    std::filesystem::create_directories(dir.Path() / "sub");
    make(dir.Path() / "sub" / "deeper.sl.copy-tmp");
    std::filesystem::create_directories(dir.Path() / "folder.save-tmp");
    EXPECT_EQ(fs.RemoveLeftovers(dir.Path()), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "game1.sl.copy-tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "World.gam.save-tmp"));
    for (const char* kept : {"game1.sl", "notes.copy-tmp.txt", "sub/deeper.sl.copy-tmp", "folder.save-tmp"})
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / kept)) << kept;
    // A folder that does not exist counts as having no leftovers.
    EXPECT_EQ(fs.RemoveLeftovers(dir.Path() / "missing"), 0u);
}

}  // namespace
