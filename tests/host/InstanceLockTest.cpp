/*
 * Tests the lock that keeps a title to one running copy. LockFolder makes or checks the folder
 * under a data root, LockFile derives a file in it from the title's folder, and Acquire then
 * answers Taken, Held or Failed. The calls must come in that order, because an empty folder means
 * refusal and its cause is in the reason string. Each test works under its own scratch root, so no
 * lock outlives it or meets another test's.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "host/InstanceLock.h"
#include "tests/support/TestSupport.h"

// The single-copy lock: one per title's data folder, held until released,
// in a lock folder of the user's own; a lock that cannot be taken is told
// from one another copy holds.
namespace {

namespace fs = std::filesystem;
using host::InstanceLock;
using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, EachTitleHasItsOwnLockHeldUntilItsCopyLetsGo)
{
    testsupport::TempDir root;
    std::string          reason;
    const fs::path       folder = InstanceLock::LockFolder(root.Path(), reason);
    ASSERT_FALSE(folder.empty()) << reason;
    const fs::path first = InstanceLock::LockFile(folder, root.Path() / "first");
    const fs::path second = InstanceLock::LockFile(folder, root.Path() / "second");
    EXPECT_NE(first, second);
    EXPECT_EQ(first, InstanceLock::LockFile(folder, root.Path() / "first"));

    // The three objects live in one process, so the lock has to exclude a second holder within a
    // process as well as between processes.
    InstanceLock a;
    InstanceLock b;
    InstanceLock c;
    ASSERT_EQ(a.Acquire(first, reason), Outcome::Taken) << reason;
    EXPECT_EQ(b.Acquire(first, reason), Outcome::Held);
    EXPECT_FALSE(b.IsHeld());
    EXPECT_EQ(c.Acquire(second, reason), Outcome::Taken) << "another title runs beside it";
    // The earlier refusal must leave b usable: the same object takes the lock once a lets go.
    a.Release();
    EXPECT_EQ(b.Acquire(first, reason), Outcome::Taken) << reason;
}

TEST(InstanceLock, TheLockFolderIsMadeForTheUserAlone)
{
    testsupport::TempDir root;
    std::string          reason;
    // With no mask, the mode seen below is the one LockFolder itself sets. The old mask is put
    // back before the first assertion, which could leave the test early.
    const mode_t         oldMask = umask(0);
    const fs::path       folder = InstanceLock::LockFolder(root.Path(), reason);
    umask(oldMask);
    ASSERT_EQ(folder, root.Path() / ".locks") << reason;
    // lstat looks at the entry itself, so a link to a suitable folder would not pass.
    struct stat info {};
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(InstanceLock::LockFolder(root.Path(), reason), folder) << "found again as it is";
}

TEST(InstanceLock, ALockThatCannotBeTakenNamesItsPath)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*plant)(const fs::path& root);
        bool        folderRefused;  // else the lock file cannot be opened
        std::string expected;       // in the reason
    };
    // In the first four cases LockFolder has to refuse. The last plants nothing, so the folder is
    // made and the failure comes from Acquire.
    const Case cases[] = {
        {"the lock folder open to others", [](const fs::path& r) { fs::create_directory(r / ".locks"); fs::permissions(r / ".locks", fs::perms(0755)); },
         true, "is open to other users"},
        {"a file where the lock folder goes", [](const fs::path& r) { std::ofstream(r / ".locks") << "x"; },
         true, "is not a folder"},
        {"a link where the lock folder goes", [](const fs::path& r) { fs::create_directory(r / "elsewhere"); fs::create_directory_symlink(r / "elsewhere", r / ".locks"); },
         true, "is not a folder"},
        {"no data root", [](const fs::path& r) { fs::remove_all(r); }, true, "cannot make the lock folder"},
        {"a folder where the lock file goes", [](const fs::path&) {}, false, "cannot open the lock file"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir root;
        const fs::path       dataRoot = root.Path() / "data";
        // The data root is a folder inside the scratch one, so a case can remove it and leave the
        // scratch folder in place.
        fs::create_directory(dataRoot);
        c.plant(dataRoot);
        std::string    reason;
        const fs::path folder = InstanceLock::LockFolder(dataRoot, reason);
        if (c.folderRefused) {
            EXPECT_TRUE(folder.empty()) << c.name;
            EXPECT_NE(reason.find("'" + (dataRoot / ".locks").string() + "'"), std::string::npos) << c.name << ": " << reason;
            EXPECT_NE(reason.find(c.expected), std::string::npos) << c.name << ": " << reason;
            continue;
        }
        ASSERT_FALSE(folder.empty()) << c.name << ": " << reason;
        const fs::path file = InstanceLock::LockFile(folder, dataRoot / "title");
        // A folder under the lock file's name cannot be opened as a lock. The answer must be
        // Failed, since Held would wrongly say that another copy is running.
        fs::create_directory(file);
        InstanceLock lock;
        EXPECT_EQ(lock.Acquire(file, reason), Outcome::Failed) << c.name;
        EXPECT_FALSE(lock.IsHeld()) << c.name;
        EXPECT_NE(reason.find("'" + file.string() + "'"), std::string::npos) << c.name << ": " << reason;
        EXPECT_NE(reason.find(c.expected), std::string::npos) << c.name << ": " << reason;
    }
}

// As root every folder is open; another user's folder can only be made so.
TEST(InstanceLock, ALockFolderOfAnotherUserIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to give a folder to another user";
    testsupport::TempDir root;
    fs::create_directory(root.Path() / ".locks");
    // The mode is the accepted 0700, which leaves the owner as the only ground for refusal.
    fs::permissions(root.Path() / ".locks", fs::perms(0700));
    ASSERT_EQ(chown((root.Path() / ".locks").c_str(), 65534, 65534), 0);
    std::string reason;
    EXPECT_TRUE(InstanceLock::LockFolder(root.Path(), reason).empty());
    EXPECT_NE(reason.find("belongs to another user"), std::string::npos) << reason;
}

}  // namespace
