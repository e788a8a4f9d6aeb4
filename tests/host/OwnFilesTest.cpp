#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "host/FileSystem.h"
#include "host/OwnFolder.h"
#include "host/RunFiles.h"
#include "tests/support/TestSupport.h"

// The files and folders a run makes for itself: made anew and never
// through a link, of names no other write shares, in folders only the user
// may write in; and the run's own files go however the run ends.
namespace {

namespace fs = std::filesystem;

// A file made anew replaces whatever held its name, a link to a file
// outside or one leading nowhere, and writes nothing where a link leads.
TEST(OwnFiles, AFileMadeAnewNeverWritesThroughALink)
{
    testsupport::TempDir  dir;
    host::PosixFileSystem files;
    const fs::path        outside = dir.Write("outside/kept.txt", "kept");
    const fs::path        nowhere = dir.Path() / "outside" / "made.txt";
    struct Case {
        const char* name;
        fs::path    target;
    };
    for (const Case& c : {Case{"a link to a file", outside}, Case{"a link leading nowhere", nowhere},
                          Case{"a stale file", fs::path()}}) {
        const fs::path name = dir.Path() / "data" / "Temp.gam.copy-tmp";
        fs::create_directories(name.parent_path());
        fs::remove(name);
        if (c.target.empty())
            std::ofstream(name) << "stale";
        else
            fs::create_symlink(c.target, name);
        int  error = 0;
        auto file = files.CreateAnew(name, error);
        ASSERT_TRUE(file) << c.name << ": " << error;
        std::size_t put = 0;
        ASSERT_TRUE(file->WriteAt(0, "new", 3, put)) << c.name;
        ASSERT_TRUE(file->Close()) << c.name;
        EXPECT_FALSE(fs::is_symlink(name)) << c.name;
        EXPECT_EQ(testsupport::ReadFileBytes(name), "new") << c.name;
        EXPECT_EQ(testsupport::ReadFileBytes(outside), "kept") << c.name;
        EXPECT_FALSE(fs::exists(nowhere)) << c.name;
    }
    // Made only where nothing has the name: a link is no way through.
    fs::create_symlink(nowhere, dir.Path() / "link");
    int error = 0;
    EXPECT_FALSE(files.Open(dir.Path() / "link", host::OpenMode::CreateNew, error));
    EXPECT_EQ(error, EEXIST);
    EXPECT_FALSE(fs::exists(nowhere));
}

// Each unique file is a name of its own, made beside the prefix.
TEST(OwnFiles, UniqueFilesNeverShareAName)
{
    testsupport::TempDir  dir;
    host::PosixFileSystem files;
    std::set<fs::path>    names;
    for (int i = 0; i < 50; ++i) {
        fs::path made;
        int      error = 0;
        auto     file = files.CreateUnique(dir.Path() / "current-user.reg.new-", made, error);
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(made.parent_path(), dir.Path());
        EXPECT_TRUE(made.filename().string().starts_with("current-user.reg.new-")) << made;
        EXPECT_TRUE(names.insert(made).second) << made;
    }
}

// A folder the run writes in is made for the user alone; one of another
// user, or that others may write in, is refused by name.
TEST(OwnFiles, AFolderOthersCanWriteInOrOfAnotherUserIsRefused)
{
    testsupport::TempDir dir;
    std::string          reason;
    const mode_t         oldMask = umask(0);
    const fs::path       made = dir.Path() / "data" / "skyloom" / "title";
    const bool           ok = host::MakeOwnFolder(made, "the data folder", host::FolderAccess::ReadByOthers, reason);
    umask(oldMask);
    ASSERT_TRUE(ok) << reason;
    for (const fs::path& folder : {made, made.parent_path(), made.parent_path().parent_path()}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }

    struct Case {
        const char* name;
        mode_t      mode;
        bool        otherUser;
        const char* says;
    };
    const Case cases[] = {
        {"world-writable", 0777, false, "can be written by other users"},
        {"writable by the group", 0775, false, "can be written by other users"},
        {"sticky and world-writable", 01777, false, "can be written by other users"},
        {"another user's", 0755, true, "belongs to another user"},
        {"readable by others", 0755, false, nullptr},
    };
    for (const Case& c : cases) {
        if (c.otherUser && ::geteuid() != 0)
            continue;  // only the super-user can give a folder away
        const fs::path folder = dir.Path() / c.name;
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0) << c.name;
        if (c.otherUser) {
            ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0) << c.name;
        }
        for (const bool make : {true, false}) {
            reason.clear();
            const bool accepted = make ? host::MakeOwnFolder(folder, "the data folder", host::FolderAccess::ReadByOthers, reason)
                                       : host::CheckOwnFolder(folder, "the data folder", host::FolderAccess::ReadByOthers, reason);
            if (c.says == nullptr) {
                EXPECT_TRUE(accepted) << c.name << ": " << reason;
                continue;
            }
            EXPECT_FALSE(accepted) << c.name;
            EXPECT_EQ(reason, "the data folder '" + folder.string() + "' " + c.says) << c.name;
        }
    }
    // A folder still to be made passes the check; a file in its place fails it.
    EXPECT_TRUE(host::CheckOwnFolder(dir.Path() / "missing", "the data folder", host::FolderAccess::ReadByOthers, reason));
    const fs::path file = dir.Write("file", "x");
    EXPECT_FALSE(host::MakeOwnFolder(file, "the data folder", host::FolderAccess::ReadByOthers, reason));
    EXPECT_EQ(reason, "the data folder '" + file.string() + "' is not a folder");
}

// The run's own files are removed when the run ends abruptly; a file
// forgotten (removed by the run itself) is not.
TEST(OwnFiles, TheRunsOwnFilesGoWhenItEndsAbruptly)
{
    testsupport::TempDir dir;
    const fs::path       working = dir.Write("Temp.gam", "game");
    const fs::path       companion = dir.Write("Dlg.FOR", "font");
    const fs::path       kept = dir.Write("game1.sl", "save");
    const fs::path       missing = dir.Path() / "Load.gam";
    host::AddRunFile(working);
    host::AddRunFile(working);  // once is enough
    host::AddRunFile(companion);
    host::AddRunFile(missing);
    host::AddRunFile(kept);
    host::ForgetRunFile(kept);
    host::RemoveRunFiles();
    EXPECT_FALSE(fs::exists(working));
    EXPECT_FALSE(fs::exists(companion));
    EXPECT_TRUE(fs::exists(kept));
    // Nothing is kept any more: a file made again under the name stays.
    std::ofstream(working) << "game";
    host::RemoveRunFiles();
    EXPECT_TRUE(fs::exists(working));
}

}  // namespace
