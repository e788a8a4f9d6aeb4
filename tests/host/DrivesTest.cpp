/*
 * Tests host::Drives, which gives a program drive-letter paths over host folders, along with the
 * wildcard matcher and the reader of drive configurations. The fixture's tests share one small
 * host tree: its folder c is mapped as drive C:, and D: is a CD-ROM drive that starts without a
 * disc. A test passes in drive paths, often in another case than the host names, and checks the
 * result through further Drives calls or on the host tree itself. The configuration tests build
 * their own Drives, so that they can also check that a refused text or file changes no drive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "host/Drives.h"
#include "tests/host/UnusableFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using host::Drives;
using host::DriveType;

// Keeps the order of the entries, so a comparison with a list of names also checks how the search
// sorts them.
std::vector<std::string> Names(const std::vector<host::FindEntry>& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.name);
    return names;
}

// Builds a fresh tree and a fresh set of drives for each test, so a test may move, delete or eject
// without touching the next one.
class DrivesTest : public ::testing::Test {
protected:
    DrivesTest()
    {
        // The names mix upper and lower case on purpose. On a case-sensitive host a path in
        // another case is found only if Drives compares the names of a folder itself. The content
        // "db" is also the two-byte size that the search test expects.
        dir.Write("c/game/SL.hdb", "db");
        dir.Write("c/game/Movies/Intro.MOV", "m");
        dir.Write("c/game/readme.txt", "r");
        drives.MapDrive('c', dir.Path() / "c", DriveType::Fixed, "MAIN");
        drives.AddCdDrive('D');
    }
    // Declared before drives, so it is built first and destroyed last: the mapped folder exists as
    // long as the drives that point into it.
    testsupport::TempDir dir;
    Drives               drives;
};

TEST_F(DrivesTest, ResolvesDriveLetterPathsWithoutRegardToCase)
{
    std::filesystem::path host;
    ASSERT_TRUE(drives.Resolve("C:\\GAME\\Sl.Hdb", host));
    EXPECT_EQ(host, dir.Path() / "c/game/SL.hdb");
    // The host path comes back with the names as they are on disk, for the folders as well as for
    // the file.
    ASSERT_TRUE(drives.Resolve("c:\\game\\MOVIES\\intro.mov", host));
    EXPECT_EQ(host, dir.Path() / "c/game/Movies/Intro.MOV");
    // A new name keeps its case under the matched folder.
    ASSERT_TRUE(drives.Resolve("C:\\Game\\New.Sav", host));
    EXPECT_EQ(host, dir.Path() / "c/game/New.Sav");
    // No drive E: is mapped, and a server path has no drive letter at all, so neither has a host
    // path.
    EXPECT_FALSE(drives.Resolve("E:\\x", host));
    EXPECT_FALSE(drives.Resolve("\\\\server\\share\\x", host));
}

TEST_F(DrivesTest, FullPathsFollowTheCurrentFolderAndNeverClimbAboveTheRoot)
{
    struct Case {
        const char* path;
        const char* full;
    };
    // The current folder keeps the case it was given, GAME, although the host folder is called
    // game. The relative cases below therefore expand to C:\GAME.
    ASSERT_TRUE(drives.SetCurrentDir("c:\\GAME"));
    EXPECT_EQ(drives.GetCurrentDir(), "C:\\GAME");
    // From C:\GAME, the path C:..\..\..\etc uses its first step up to reach the root, where the
    // other two have no effect, which gives C:\etc. D:file starts from the root of D:, because a
    // drive has its own current folder and that of D: was never set. Doubled and trailing
    // backslashes drop out, except for the one that marks a root.
    const Case cases[] = {
        {"Sl.Hdb", "C:\\GAME\\Sl.Hdb"},
        {"..\\x", "C:\\x"},
        {"\\a\\.\\b\\..\\c", "C:\\a\\c"},
        {"C:..\\..\\..\\etc", "C:\\etc"},
        {"c:Movies", "C:\\GAME\\Movies"},
        {"D:file", "D:\\file"},
        {"C:\\", "C:\\"},
        {"C:\\a\\\\b\\", "C:\\a\\b"},
    };
    for (const auto& c : cases) {
        std::string full;
        ASSERT_TRUE(drives.FullPath(c.path, full)) << c.path;
        EXPECT_EQ(full, c.full) << c.path;
    }
    std::string full;
    EXPECT_FALSE(drives.FullPath("C:\\a/..\\..\\b", full)) << "a host separator inside a name";
    // The length of 5 covers C, the colon, the backslash, a and the control character 1, and it is
    // this last one that makes the path invalid.
    EXPECT_FALSE(drives.FullPath(std::string("C:\\a\x01", 5), full));
    // A file cannot become the current folder, and the failed call must leave the earlier one in
    // place.
    EXPECT_FALSE(drives.SetCurrentDir("C:\\game\\readme.txt"));
    EXPECT_EQ(drives.GetCurrentDir(), "C:\\GAME");
}

TEST_F(DrivesTest, FindsWithStarAndQuestionMark)
{
    std::vector<host::FindEntry> entries;
    // The pattern *.* also takes names without a dot, such as Movies. The order after the dot
    // entries ignores case: by plain byte values SL.hdb would come before readme.txt.
    ASSERT_TRUE(drives.Find("C:\\game\\*.*", entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{".", "..", "Movies", "readme.txt", "SL.hdb"}));
    // The indexes follow the sorted list above: 2 is the folder Movies and 4 is SL.hdb with its
    // two bytes.
    EXPECT_EQ(entries[2].attributes & host::kAttrDirectory, host::kAttrDirectory);
    EXPECT_EQ(entries[4].size, 2u);
    ASSERT_TRUE(drives.Find("C:\\GAME\\s?.HDB", entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"SL.hdb"}));
    ASSERT_TRUE(drives.Find("C:\\game\\*.txt", entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"readme.txt"}));
    ASSERT_TRUE(drives.Find("C:\\*", entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"game"})) << "a root has no dot entries";
    // A search without a match fails instead of succeeding with an empty list, and a folder that
    // does not exist gives the same answer.
    EXPECT_FALSE(drives.Find("C:\\game\\*.zip", entries));
    EXPECT_FALSE(drives.Find("C:\\nowhere\\*.*", entries));
    // Without a wildcard the last part names the entry itself, so this finds the folder and not
    // what is in it, under its host name.
    ASSERT_TRUE(drives.Find("C:\\GAME\\MOVIES", entries));
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"Movies"}));
}

TEST_F(DrivesTest, ReadOnlyAndHiddenAttributesRoundTrip)
{
    const char* file = "C:\\game\\SL.HDB";
    // A file with no attribute set reads as kAttrNormal and not as 0, which is why setting 0
    // further down reads back as kAttrNormal too.
    EXPECT_EQ(drives.GetAttributes(file), host::kAttrNormal);
    ASSERT_TRUE(drives.SetAttributes(file, host::kAttrReadOnly | host::kAttrHidden));
    EXPECT_EQ(drives.GetAttributes(file), host::kAttrReadOnly | host::kAttrHidden);
    ASSERT_TRUE(drives.SetAttributes(file, 0));
    EXPECT_EQ(drives.GetAttributes(file), host::kAttrNormal);
    // Reading reports a missing file with the special value kAttrInvalid, while setting reports it
    // by returning false.
    EXPECT_EQ(drives.GetAttributes("C:\\missing"), host::kAttrInvalid);
    EXPECT_FALSE(drives.SetAttributes("C:\\missing", 0));
}

TEST_F(DrivesTest, DiscsAreInsertedFoundByLabelAndEjected)
{
    testsupport::TempDir disc;
    disc.Write("SETUP.INI", "x");
    // Bit 0 stands for A:, so C: and D: are bits 2 and 3. The CD-ROM drive counts although it is
    // empty.
    EXPECT_EQ(drives.LogicalDriveMask(), 0b1100u);
    EXPECT_EQ(drives.GetDriveType("d:\\"), DriveType::CdRom);
    EXPECT_EQ(drives.GetDriveType("C:\\"), DriveType::Fixed);
    // A letter without a drive and a character that is no letter get the same answer.
    EXPECT_EQ(drives.GetDriveType("q:\\"), DriveType::NoRootDir);
    EXPECT_EQ(drives.GetDriveType("1:\\"), DriveType::NoRootDir);

    std::string label;
    EXPECT_FALSE(drives.GetVolumeLabel("d:\\", label)) << "no disc";
    ASSERT_TRUE(drives.InsertDisc('d', disc.Path(), "SL3"));
    ASSERT_TRUE(drives.GetVolumeLabel("D:\\", label));
    EXPECT_EQ(label, "SL3");
    EXPECT_EQ(drives.GetAttributes("d:\\setup.ini"), host::kAttrNormal);
    host::DiskSpace space;
    ASSERT_TRUE(drives.GetDiskSpace("d:\\", space));
    EXPECT_EQ(space.freeClusters, 0u) << "a disc has no free space";

    EXPECT_TRUE(drives.EjectDisc('D'));
    // The first eject left the drive empty, so there is nothing more to eject. The label and the
    // files of the disc are gone as well.
    EXPECT_FALSE(drives.EjectDisc('D'));
    EXPECT_FALSE(drives.GetVolumeLabel("d:\\", label));
    EXPECT_EQ(drives.GetAttributes("d:\\setup.ini"), host::kAttrInvalid);
    EXPECT_FALSE(drives.InsertDisc('c', disc.Path(), "SL1")) << "C: is no CD-ROM drive";
}

TEST_F(DrivesTest, ReportsSpaceOfTheHostFileSystem)
{
    host::DiskSpace space;
    ASSERT_TRUE(drives.GetDiskSpace("C:\\", space));
    // The figures of the host differ from machine to machine, so apart from the sector size just
    // their relations are checked.
    EXPECT_EQ(space.bytesPerSector, 512u);
    EXPECT_GT(space.totalClusters, 0u);
    EXPECT_LE(space.freeClusters, space.totalClusters);
    EXPECT_FALSE(drives.GetDiskSpace("Q:\\", space));
}

TEST_F(DrivesTest, MovesDeletesAndMakesFolders)
{
    EXPECT_TRUE(drives.CreateDirectory("C:\\Saves"));
    // A case-sensitive host would accept saves beside Saves, so Drives has to see the clash
    // itself.
    EXPECT_FALSE(drives.CreateDirectory("C:\\saves"));
    // The target folder is matched to the existing Saves, while the new file name keeps its case,
    // hence Saves/Read.txt on the host.
    EXPECT_TRUE(drives.MoveFile("C:\\game\\readme.txt", "c:\\saves\\Read.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "c/Saves/Read.txt"));
    EXPECT_FALSE(drives.MoveFile("C:\\game\\sl.hdb", "c:\\saves\\read.TXT")) << "the target exists";
    EXPECT_FALSE(drives.DeleteFile("C:\\saves")) << "a folder is no file";
    EXPECT_TRUE(drives.DeleteFile("C:\\saves\\read.txt"));
    EXPECT_FALSE(drives.DeleteFile("C:\\saves\\read.txt"));
    // The folder is empty by now, since its one file was deleted above.
    EXPECT_TRUE(drives.RemoveDirectory("C:\\SAVES"));
    EXPECT_FALSE(drives.RemoveDirectory("C:\\"));
}

TEST_F(DrivesTest, MapsHostPathsBackToDriveLetterPaths)
{
    std::string path;
    // The letter comes back in upper case although the drive was mapped as a lower-case c. A host
    // path under no mapped folder has no drive path.
    ASSERT_TRUE(drives.ToDrivePath(dir.Path() / "c/game/SL.hdb", path));
    EXPECT_EQ(path, "C:\\game\\SL.hdb");
    EXPECT_FALSE(drives.ToDrivePath("/somewhere/else", path));
}

TEST(Wildcards, MatchLikeTheFileSearch)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool        match;
    };
    const Case cases[] = {
        {"*.*", "noext", true},
        {"*", "a.b", true},
        {"*.txt", "A.TXT", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*b*", "abc", true},
        {"*.t", "a.tx", false},
        {"s*l*.h?b", "SaveL.hdb", true},
        {"x", "X", true},
        {"???", "abcd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::MatchesWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}  // namespace

namespace {

TEST(DrivesConfiguration, MapsDrivesAndDiscsFromLines)
{
    using namespace std::literals;
    // The folder names hold a space to show that the rest of a line after its other fields is the
    // host folder.
    testsupport::TempDir dir;
    dir.Write("my game/x", "");
    dir.Write("disc one/y", "");
    host::Drives      drives;
    std::string       error;
    const std::string text = "# drives of this machine\n"
                             "\n"
                             "drive E: ramdisk - " +
                             (dir.Path() / "my game").string() + "\n"
                                                                 "cdrom F:\n"
                                                                 "disc f: SL1 " +
                             (dir.Path() / "disc one").string() + "\n";
    // The same lines with CR LF ends mean the same.
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The second round configures the same Drives again, so lines for drives that are already
    // there must be accepted. A CR left at the end of a folder would make the lookups of X and Y
    // fail.
    for (const auto& lines : {text, crlf}) {
        ASSERT_TRUE(drives.Configure(lines, error)) << error;
        EXPECT_EQ(drives.GetDriveType("E:\\"), DriveType::RamDisk);
        EXPECT_EQ(drives.GetAttributes("e:\\X"), host::kAttrNormal);
        std::string label;
        ASSERT_TRUE(drives.GetVolumeLabel("F:\\", label));
        EXPECT_EQ(label, "SL1");
        EXPECT_EQ(drives.GetAttributes("f:\\Y"), host::kAttrNormal);
    }

    struct Bad {
        std::string_view text;  // may hold a NUL byte
        const char*      reason;
    };
    // The sv suffix takes the length from the literal, so the text after a NUL byte stays part of
    // the case. In the case with cdrom G: the first line is good and the second is not, and still
    // no drive may appear.
    const Bad bad[] = {
        {"drive E fixed - /x\n"sv, "line 1: a drive letter"},
        {"drive E: floppy - /x\n"sv, "type must be"},
        {"drive E: fixed -\n"sv, "host folder"},
        {"disc G: SL1 /x\n"sv, "CD-ROM drive declared before"},
        {"cdrom G:\ndisc G: SL1\n"sv, "line 2: a disc needs a host folder"},
        {"mount E: /x\n"sv, "begins with"},
        {"drive E: fixed - /x\0/y\n"sv, "line 1: a NUL byte"},
        {"cdrom F:\r\ndisc F: SL1 /x\0\r\n"sv, "line 2: a NUL byte"},
    };
    for (const auto& b : bad) {
        host::Drives fresh;
        EXPECT_FALSE(fresh.Configure(b.text, error)) << b.text;
        // The reasons are fragments to be found in the message; those with a number show that
        // lines are counted from 1.
        EXPECT_NE(error.find(b.reason), std::string::npos) << error;
        EXPECT_EQ(fresh.LogicalDriveMask(), 0u) << "nothing applied";
    }
}

TEST(DrivesConfiguration, AFileThatCannotBeReadIsReportedAndLeftOutWithoutWaiting)
{
    for (const auto& u : conftest::kUnusableFiles) {
        testsupport::TempDir dir;
        // The plan is held by reference, so what make sets in it applies to the files installed
        // here, before the configuration is read.
        auto&                plan = conftest::InstallFaultyFiles();
        const auto           path = dir.Path() / "drives.conf";
        u.make(path, plan);
        host::Drives drives;
        // A drive that exists beforehand shows that a failed read neither adds drives nor removes
        // any: the mask stays at bit 3, which is D:.
        drives.AddCdDrive('D');
        std::string error;
        EXPECT_FALSE(drives.ConfigureFromFile(path, error)) << u.name;
        EXPECT_NE(error.find(path.string() + ": " + u.reason), std::string::npos) << u.name << ": " << error;
        EXPECT_EQ(drives.LogicalDriveMask(), 1u << 3) << u.name << ": nothing applied";
    }
    host::Drives drives;
    std::string  error;
    // A configuration file that does not exist counts as success with no message. The temporary
    // folder lives until the end of the full expression, so just the file is absent during the
    // call.
    EXPECT_TRUE(drives.ConfigureFromFile(testsupport::TempDir().Path() / "drives.conf", error)) << "none is fine";
    EXPECT_EQ(error, "");
}

TEST(DrivesConfiguration, AFileWithoutReadPermissionIsReported)
{
    // The super-user can read a file whatever its permissions, so the open would succeed and the
    // test would prove nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    testsupport::TempDir dir;
    const auto           path = dir.Write("drives.conf", "cdrom E:\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    host::Drives drives;
    std::string  error;
    EXPECT_FALSE(drives.ConfigureFromFile(path, error));
    EXPECT_NE(error.find("cannot be opened (Permission denied)"), std::string::npos) << error;
    EXPECT_EQ(drives.LogicalDriveMask(), 0u);
}

}  // namespace
