/*
 * Cuts path strings into volume, directory, prefix and extension, puts such parts back together,
 * and checks that the results compare, copy and convert as expected. A table of paths drives the
 * parameterised split test, and the later tests build specs directly from a path, from parts or
 * from a media record. Those tests work on text alone. Only the folder test sets up a
 * PlatformHost, because its answers come from the registry, the mapped drive and the current
 * folder.
 */
#include <gtest/gtest.h>

#include <utility>

#include <array>
#include <bit>
#include <string>

#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/platform/PlatformHost.h"

namespace {

// The directory carries its backslashes and the extension its dot, so joining prefix and extension
// gives the file name with nothing added between them.
struct SplitCase {
    const char* path;
    const char* volume;
    const char* directory;
    const char* prefix;
    const char* extension;
};

// A volume is one letter with a colon, or two backslashes and a name, so "1:" and "ab:c" fall into
// the directory instead. A relative directory gains a leading backslash: "c:dir\Pref" gives
// "\dir\". Only the last dot starts the extension and earlier dots in the name are dropped, so
// "a.b.c" gives "ab" and ".c", while dots in a directory stay. A forward slash does not separate,
// and the characters <, > and | vanish from the name.
const SplitCase kSplits[] = {
    {"z:\\troglodyte\\monster\\dude long path\\fricken.fracken", "z:", "\\troglodyte\\monster\\dude long path\\",
     "fricken", ".fracken"},
    {"c:", "c:", "", "", ""},
    {"\\directory only\\", "", "\\directory only\\", "", ""},
    {"filename", "", "", "filename", ""},
    {"filename with an.extension", "", "", "filename with an", ".extension"},
    {".extension", "", "", "", ".extension"},
    {"Pref", "", "", "Pref", ""},
    {"Pref.Ext", "", "", "Pref", ".Ext"},
    {"\\Pref", "", "\\", "Pref", ""},
    {"\\Pref.Ext", "", "\\", "Pref", ".Ext"},
    {"\\Dir\\Pref", "", "\\Dir\\", "Pref", ""},
    {"c:\\Pref", "c:", "\\", "Pref", ""},
    {"c:Pref", "c:", "", "Pref", ""},
    {"\\\\Vol\\Pref", "\\\\Vol", "\\", "Pref", ""},
    {"\\\\Vol\\Dir\\Sub\\Pref", "\\\\Vol", "\\Dir\\Sub\\", "Pref", ""},
    {"\\\\Vol\\Dir\\Pref.Ext", "\\\\Vol", "\\Dir\\", "Pref", ".Ext"},
    {"\\Dir\\Sub\\Pref.Ext", "", "\\Dir\\Sub\\", "Pref", ".Ext"},
    {"c:dir\\Pref", "c:", "\\dir\\", "Pref", ""},
    {"a.b.c", "", "", "ab", ".c"},
    {"c:\\Old.Dir\\Pref", "c:", "\\Old.Dir\\", "Pref", ""},
    {"\\\\Vol", "\\\\Vol", "", "", ""},
    {"c:/Dir/Pref.Ext", "c:", "", "/Dir/Pref", ".Ext"},
    {"1:\\Pref", "", "1:\\", "Pref", ""},
    {"ab:c\\d", "", "ab:c\\", "d", ""},
    {"na<m>e|x.t<x", "", "", "namex", ".tx"},
};

class FileSpecSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FileSpecSplit, GivesTheFourPartsInCanonicalForm)
{
    const auto&   c = GetParam();
    FileSpecCLASS fs(c.path);
    StrCLASS      v, d, p, e;
    fs.Split(v, d, p, e);
    EXPECT_EQ(qfToStd(v), c.volume);
    EXPECT_EQ(qfToStd(d), c.directory);
    EXPECT_EQ(qfToStd(p), c.prefix);
    EXPECT_EQ(qfToStd(e), c.extension);
    EXPECT_EQ(qfToStd(fs.GetVolume()), c.volume);
    EXPECT_EQ(qfToStd(fs.GetDirectory()), c.directory);
    EXPECT_EQ(qfToStd(fs.GetPrefix()), c.prefix);
    EXPECT_EQ(qfToStd(fs.GetExtension()), c.extension);
    // The file name is joined from the cleaned parts, so "a.b.c" answers "ab.c" here although its
    // full path still reads "a.b.c".
    EXPECT_EQ(qfToStd(fs.GetFileName()), std::string(c.prefix) + c.extension);
    EXPECT_EQ(qfToStd(fs.GetFullPath()), c.path) << "the path is kept as given";
}

INSTANTIATE_TEST_SUITE_P(Cases, FileSpecSplit, ::testing::ValuesIn(kSplits));

TEST(FileSpec, BuildsComparesAndCopies)
{
    // The directory comes without its closing backslash and the extension without its dot; the
    // built path must contain both.
    FileSpecCLASS built(StrCLASS("\\\\Vol"), StrCLASS("\\directory\\subdirectory\\subsub"),
                        StrCLASS("long filename with"), StrCLASS("extension"));
    const char*   kPath = "\\\\Vol\\directory\\subdirectory\\subsub\\long filename with.extension";
    EXPECT_EQ(qfToStd(built.GetFullPath()), kPath);
    EXPECT_EQ(qfToStd(built.GetFileName()), "long filename with.extension");
    EXPECT_TRUE(built == FileSpecCLASS(kPath));
    // The three-part form takes prefix and extension as one name and must lead to an equal spec.
    EXPECT_TRUE(built == FileSpecCLASS(StrCLASS("\\\\Vol"), StrCLASS("\\directory\\subdirectory\\subsub\\"),
                                       StrCLASS("long filename with.extension")));
    EXPECT_TRUE(FileSpecCLASS() == FileSpecCLASS());
    EXPECT_TRUE(FileSpecCLASS() != FileSpecCLASS("x"));
    FileSpecCLASS copy(built);
    EXPECT_TRUE(copy == built);
    // This assigns the object to itself, which must leave its path intact.
    copy = std::as_const(copy);
    EXPECT_TRUE(copy == built);
    // Equality looks at the canonical parts and not at the path as given: both sides have the
    // directory "\dir\".
    EXPECT_TRUE(FileSpecCLASS("c:dir\\Pref") == FileSpecCLASS("c:\\dir\\Pref"));
    EXPECT_TRUE(FileSpecCLASS("a.b.c") == FileSpecCLASS("ab.c"));
    EXPECT_FALSE(FileSpecCLASS("C:\\x") == FileSpecCLASS("c:\\x")) << "case counts";
    EXPECT_TRUE(FileSpecCLASS("b") > FileSpecCLASS("a"));
    // As a signed char 0xE0 would be -32 and sort before 'a' (97); unsigned it is 224 and sorts
    // after it.
    EXPECT_TRUE(FileSpecCLASS("\xE0") > FileSpecCLASS("a")) << "bytes compare unsigned";
    // A bare letter gains its colon and the directory both backslashes, while the prefix "." is
    // cleaned away to nothing.
    EXPECT_EQ(qfToStd(FileSpecCLASS::BuildPath(StrCLASS("d"), StrCLASS("x"), StrCLASS("."), StrCLASS(""))), "d:\\x\\");
    // "1:" is no volume and is dropped, and an empty directory adds no backslash.
    EXPECT_EQ(qfToStd(FileSpecCLASS::BuildPath(StrCLASS("1:"), StrCLASS(""), StrCLASS("p"), StrCLASS("e"))), "p.e");
}

TEST(FileSpec, MasksSeparatorsAndCutsTheMediaRecord)
{
    // The expected literal is split because a and b are hex digits, which the escape \x7F would
    // otherwise swallow.
    EXPECT_EQ(qfToStd(FileSpecCLASS::MaskSeparators(StrCLASS("c:\\a\\b"))), "c:\x7F"
                                                                            "a\x7F"
                                                                            "b");
    // The path has 3 + 300 = 303 characters, but the length byte of the record's name holds at
    // most 255, so the round trip returns the first 255.
    const std::string longPath = "c:\\" + std::string(300, 'n');
    MediaFileRecord   record = FileSpecCLASS(longPath.c_str()).GetFileRecord();
    EXPECT_EQ(record.vRefNum, 0);
    EXPECT_EQ(record.parID, 0);
    EXPECT_EQ(record.name[0], 255);
    EXPECT_EQ(qfToStd(FileSpecCLASS(record).GetFullPath()), longPath.substr(0, 255));
}

TEST(FileSpec, TheMediaRecordHasTheMediaLayersLayout)
{
    if constexpr (std::endian::native != std::endian::little)
        GTEST_SKIP() << "the expected bytes are in little-endian host order";
    // Two bytes, four bytes, a length byte and 255 characters make 262, which leaves no room for
    // padding after vRefNum.
    EXPECT_EQ(sizeof(MediaFileRecord), 262u);
    MediaFileRecord record = FileSpecCLASS("c:\\a").GetFileRecord();
    record.vRefNum = 0x0102;
    record.parID = 0x03040506;
    const auto bytes = std::bit_cast<std::array<BYTE, 262>>(record);
    const BYTE abHead[] = {
        0x02, 0x01,              // vRefNum
        0x06, 0x05, 0x04, 0x03,  // parID
        4, 'c', ':', '\\', 'a',  // name: length, characters
        0,                       // the rest of the name field is zero
    };
    // The table covers offsets 0 to 11; the check after the loop looks at the last byte of the
    // name field.
    for (std::size_t i = 0; i < std::size(abHead); ++i)
        EXPECT_EQ(bytes[i], abHead[i]) << "offset " << i;
    EXPECT_EQ(bytes[261], 0);
    EXPECT_EQ(record.parID, 0x03040506);
    EXPECT_EQ(qfToStd(FileSpecCLASS(record).GetFullPath()), "c:\\a");
}

TEST(FileSpec, FindsTheWellKnownFolders)
{
    platformtest::PlatformHost host;
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetProgramFilesDir()), "C:\\Program Files");
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetProgramFilesSubDir(StrCLASS("Skyloom")).GetFullPath()),
              "C:\\Program Files\\SL\\Skyloom\\");
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetProgramFilesSubDir(StrCLASS("Game\\")).GetFullPath()),
              "C:\\Program Files\\SL\\Game\\");
    // Without this value the base folder is empty, so the next path starts directly at "\SL".
    ASSERT_TRUE(host.Registry().DeleteValue(host::Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
                                            "ProgramFilesDir"));
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetProgramFilesSubDir(StrCLASS("Game")).GetFullPath()), "\\SL\\Game\\");

    EXPECT_EQ(qfToStd(FileSpecCLASS::GetCurrentDir().GetFullPath()), "C:\\");
    // Writing a file gives the host a folder spelled Game. The request for GAME must still find
    // it, and the current folder is then reported as GAME, not in the host's spelling.
    host.WriteC("Game/x", "");
    EXPECT_TRUE(FileSpecCLASS("c:\\GAME").SetCurrentDir());
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetCurrentDir().GetFullPath()), "C:\\GAME\\");
    EXPECT_FALSE(FileSpecCLASS("c:\\nowhere").SetCurrentDir());
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetWindowsDir().GetFullPath()), "C:\\WINDOWS\\");
    EXPECT_EQ(qfToStd(FileSpecCLASS::GetSystemDir().GetFullPath()), "C:\\WINDOWS\\SYSTEM\\");
    EXPECT_EQ(FileSpecCLASS::GetSeparator(), '\\');
    EXPECT_STREQ(FileSpecCLASS::GetUrlSeparator(), "/");
}

}  // namespace
