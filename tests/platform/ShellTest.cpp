/*
 * Checks the disk file operations and the launching of documents against a temporary C drive and a
 * recording launcher. Files are laid down through the host, the functions are called with
 * DOS-style paths, and the results are read back from the real file system or from the launcher's
 * list.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "lib/platform/ShellDocCLASS.h"
#include "lib/platform/qfDiskFiles.h"
#include "tests/platform/PlatformHost.h"

namespace {

namespace fs = std::filesystem;

TEST(DiskFiles, FlagsFollowTheThreeChoices)
{
    struct Case {
        ULONG   operation;
        Boolean folders, progress, confirm;
        WORD    flags;
    };
    // Comparing two rows shows the part one choice plays: operation 2 with progress and no
    // confirmation gives 0x0A10 with folders and 0x0A90 without, so leaving folders out adds 0x80.
    // Operation 4 gives 0.
    const Case cases[] = {
        {2, TRUE, FALSE, FALSE, 0x0C04},
        {2, TRUE, TRUE, FALSE, 0x0A10},
        {2, TRUE, TRUE, TRUE, 0x0800},
        {2, FALSE, TRUE, FALSE, 0x0A90},
        {1, TRUE, FALSE, TRUE, 0x0604},
        {1, TRUE, TRUE, FALSE, 0x0010},
        {1, FALSE, TRUE, TRUE, 0x0080},
        {3, TRUE, FALSE, FALSE, 0x0414},
        {3, TRUE, TRUE, FALSE, 0x0010},
        {3, TRUE, TRUE, TRUE, 0x0000},
        {4, TRUE, TRUE, TRUE, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qfDiskFilesFlags(c.operation, c.folders, c.progress, c.confirm), c.flags) << c.operation;
}

TEST(DiskFiles, CopyMoveAndDeleteWithPatterns)
{
    platformtest::PlatformHost host;
    host.WriteC("src/a.txt", "a");
    host.WriteC("src/b.txt", "b");
    host.WriteC("src/sub/c.txt", "c");
    // The first flag is FALSE, so the pattern takes a.txt and b.txt but not the folder sub. The
    // target folder does not exist beforehand.
    EXPECT_TRUE(qfCopyDiskFiles(StrCLASS("C:\\src\\*.*"), StrCLASS("C:\\dst"), FALSE, TRUE, FALSE));
    EXPECT_TRUE(fs::exists(host.C("dst/a.txt")));
    EXPECT_FALSE(fs::exists(host.C("dst/sub"))) << "files only";
    EXPECT_TRUE(qfMoveDiskFiles(StrCLASS("C:\\dst\\a.txt"), StrCLASS("C:\\moved.txt"), TRUE, FALSE, FALSE));
    EXPECT_TRUE(fs::exists(host.C("moved.txt")));
    // The folder still holds b.txt, so the refusal comes from the pattern alone: matching no file
    // counts as failure.
    EXPECT_FALSE(qfDeleteDiskFiles(StrCLASS("C:\\dst\\*.zip"), TRUE, FALSE, FALSE)) << "nothing matches";
    // With folders included, "*.*" removes sub together with the file inside it.
    EXPECT_TRUE(qfDeleteDiskFiles(StrCLASS("C:\\src\\*.*"), TRUE, TRUE, FALSE));
    EXPECT_FALSE(fs::exists(host.C("src/sub")));
}

TEST(ShellDoc, LaunchesOnlyCheckedTargets)
{
    platformtest::PlatformHost host;
    host.WriteC("docs/readme.txt", "hello");
    host.WriteC("docs/setup.exe", "MZ");
    ShellDocCLASS web("https://example.org/skyloom");
    ShellDocCLASS doc("C:\\DOCS\\README.TXT");
    EXPECT_TRUE(web.Launch());
    EXPECT_TRUE(doc.Launch());
    // This file exists, so it is refused for what it is, unlike missing.txt below.
    EXPECT_FALSE(ShellDocCLASS("C:\\docs\\setup.exe").Launch());
    EXPECT_FALSE(ShellDocCLASS("file:///etc/passwd").Launch());
    EXPECT_FALSE(ShellDocCLASS("C:\\docs\\missing.txt").Launch());
    EXPECT_FALSE(ShellDocCLASS("").Launch());
    // The exact list proves that no refused target reached the launcher. It also shows the
    // upper-case path arriving as the host's real file name.
    EXPECT_EQ(host.Launcher().launched,
              (std::vector<std::string>{"https://example.org/skyloom", host.C("docs/readme.txt").string()}));
    // The target still passes the checks, so the launcher's own answer decides what Launch
    // returns.
    host.Launcher().answer = FALSE;
    EXPECT_FALSE(web.Launch()) << "no program took it";

    ShellDocCLASS copy(web);
    EXPECT_TRUE(copy == web);
    copy = doc;
    EXPECT_TRUE(copy != web);
}

}  // namespace
