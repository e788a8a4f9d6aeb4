/*
 * Runs file handles and the static file operations on real files in a temporary folder that stands
 * for drive C:. Calls under test use DOS paths, while the checks look at the same files through
 * host paths, so both views must agree. The copy tests exchange the installed file system for one
 * that injects faults or records operations. The last tests decide a file's format and surface
 * type from its name or its content; the extension table they use is shared by the whole process
 * and has to be reset after a change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lib/platform/FileCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/RecordingFileSystem.h"

namespace {

// GoogleTest builds a new fixture object for every test, so the drives, the registry and the
// temporary folder are set up afresh each time.
class FileTest : public ::testing::Test {
protected:
    platformtest::PlatformHost host;
};

TEST_F(FileTest, SeeksWithClampingAndReadsBack)
{
    FileCLASS file(FileSpecCLASS("C:\\garbage.dat"), FileCLASS::Mode_Create);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write("garbage", 7));
    EXPECT_EQ(file.GetLength(), 7u);
    // Three back from the end of seven bytes is 4; the relative seeks that follow give 4 + 1 = 5
    // and 5 - 2 = 3.
    EXPECT_TRUE(file.Seek(-3, FileCLASS::Pos_End));
    EXPECT_EQ(file.GetPos(), 4u);
    EXPECT_TRUE(file.Seek(1, FileCLASS::Pos_Curr));
    EXPECT_EQ(file.GetPos(), 5u);
    EXPECT_TRUE(file.Seek(-2, FileCLASS::Pos_Curr));
    EXPECT_EQ(file.GetPos(), 3u);
    char  buf[1024] = {};
    ULONG ulRead = 0;
    // The third argument is an absolute offset, so the position 3 left by the last seek does not
    // matter: bytes 2 to 5 of "garbage" are "rbag".
    EXPECT_TRUE(file.Read(buf, 4, 2, &ulRead));
    EXPECT_EQ(std::string(buf, ulRead), "rbag");
    // A short read returns FALSE but still delivers what there was, so a caller has to look at the
    // count as well as the result.
    EXPECT_FALSE(file.Read(buf, 1024, 0, &ulRead));
    EXPECT_EQ(ulRead, 7u);
    EXPECT_EQ(buf[6], 'e');

    struct Clamp {
        LONG  offset;
        ULONG origin;
        ULONG from;
        ULONG to;
    };
    // The target is held between 0 and the length 7. From position 3, -10 would give -7 and
    // becomes 0, and 5 past the end would give 12 and becomes 7. The last row shows that Pos_Begin
    // ignores the current position.
    const Clamp clamps[] = {
        {-5, FileCLASS::Pos_Begin, 3, 0},
        {-10, FileCLASS::Pos_Curr, 3, 0},
        {5, FileCLASS::Pos_End, 3, 7},
        {2, FileCLASS::Pos_Begin, 6, 2},
    };
    for (const auto& c : clamps) {
        ASSERT_TRUE(file.Seek(c.from));
        // A clamped seek still counts as a success, so only GetPos tells where it ended.
        EXPECT_TRUE(file.Seek(c.offset, c.origin));
        EXPECT_EQ(file.GetPos(), c.to) << c.offset << " from origin " << c.origin;
    }
    EXPECT_FALSE(file.Seek(0, 3)) << "no such origin";
    // A null buffer, a count of zero and an empty string are refused, not treated as transfers
    // that trivially succeed.
    EXPECT_FALSE(file.Read(nullptr, 4));
    EXPECT_FALSE(file.Read(buf, 0));
    EXPECT_FALSE(file.Write(StrCLASS("")));
}

TEST_F(FileTest, OpensInThreeModes)
{
    host.WriteC("fifteen.bin", "123456789012345");
    FileCLASS file;
    // Mode_Write keeps the existing content: four bytes written over fifteen leave the length at
    // 15.
    ASSERT_TRUE(file.Open(FileSpecCLASS("C:\\FIFTEEN.BIN"), FileCLASS::Mode_Write));
    ASSERT_TRUE(file.Write("abcd", 4));
    EXPECT_EQ(file.GetLength(), 15u);
    // The handle is still open here, so Open must let go of the earlier file first. Mode_Create
    // then empties the file, which is why the next read finds nothing.
    ASSERT_TRUE(file.Open(FileSpecCLASS("c:\\fifteen.bin"), FileCLASS::Mode_Create));
    char  buf[1024];
    // The 9 shows that a failed read sets the count to 0 and does not leave the old value.
    ULONG ulRead = 9;
    EXPECT_FALSE(file.Read(buf, 1024, &ulRead));
    EXPECT_EQ(ulRead, 0u);
    file.Close();

    EXPECT_TRUE(FileCLASS::Delete(FileSpecCLASS("c:\\fifteen.bin")));
    EXPECT_FALSE(FileCLASS::DoesExist(FileSpecCLASS("c:\\fifteen.bin")));
    // The file is gone, so reading and writing fail because neither mode creates it; 7 is not a
    // mode at all. The handle must stay closed after each failure.
    for (ULONG mode : {ULONG{FileCLASS::Mode_Read}, ULONG{FileCLASS::Mode_Write}, ULONG{7}}) {
        EXPECT_FALSE(file.Open(FileSpecCLASS("c:\\fifteen.bin"), mode));
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_FALSE(FileCLASS::Delete(FileSpecCLASS("c:\\fifteen.bin")));
    FileSpecCLASS missing("c:\\fifteen.bin");
    EXPECT_FALSE(FileCLASS::Rename(missing, FileSpecCLASS("c:\\other.bin")));
    // A constructor whose open fails leaves no name behind, so GetName cannot be used to learn
    // which file was wanted.
    FileCLASS never(FileSpecCLASS("c:\\none"), FileCLASS::Mode_Read);
    EXPECT_FALSE(never.IsOpen());
    EXPECT_TRUE(never.GetName().IsEmpty());
}

TEST_F(FileTest, OpensHostNamesWithoutRegardToCase)
{
    // The file on the host is game/SL.hdb and the request says GAME\Sl.Hdb, so on a host that
    // distinguishes case both the folder and the file name need a search that ignores it.
    host.WriteC("game/SL.hdb", "db");
    FileCLASS file(FileSpecCLASS("C:\\GAME\\Sl.Hdb"), FileCLASS::Mode_Read);
    ASSERT_TRUE(file.IsOpen());
    char buf[2];
    EXPECT_TRUE(file.Read(buf, 2));
    EXPECT_EQ(std::string(buf, 2), "db");
}

TEST_F(FileTest, StringsRoundTripWithTheirTerminators)
{
    // With 300 characters, this text would be cut by a reader limited to 255.
    const std::string longText(300, 'L');
    {
        FileCLASS file(FileSpecCLASS("C:\\s.txt"), FileCLASS::Mode_Create);
        for (const std::string& s : {std::string("first"), std::string("second one"), longText}) {
            // Writing a StrCLASS adds no terminator. The one-byte write after it supplies the zero
            // at which ReadStr stops, so "first" takes 5 + 1 = 6 bytes.
            ASSERT_TRUE(file.Write(StrCLASS(s.c_str())));
            ASSERT_TRUE(file.Write("", 1));
        }
    }
    FileCLASS file(FileSpecCLASS("C:\\s.txt"), FileCLASS::Mode_Read);
    EXPECT_EQ(qfToStd(file.ReadStr()), "first");
    EXPECT_EQ(file.GetPos(), 6u);
    EXPECT_EQ(qfToStd(file.ReadStr()), "second one");
    EXPECT_EQ(qfToStd(file.ReadStr()), longText);
    // At the end of the file ReadStr gives an empty string, which looks the same as a stored empty
    // one.
    EXPECT_EQ(qfToStd(file.ReadStr()), "");

    // The copy has to start at byte 0 whatever the current position is, and must put the position
    // back to 3 afterwards.
    ASSERT_TRUE(file.Seek(3u));
    ASSERT_TRUE(file.FileCopyTo(FileSpecCLASS("C:\\copy.txt")));
    EXPECT_EQ(file.GetPos(), 3u);
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("copy.txt")), testsupport::ReadFileBytes(host.C("s.txt")));
    file.Close();
    // The target comes first and the source second; swapping them would overwrite the source.
    ASSERT_TRUE(FileCLASS::FileCopy(FileSpecCLASS("C:\\copy2.txt"), FileSpecCLASS("C:\\s.txt")));
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("copy2.txt")), testsupport::ReadFileBytes(host.C("s.txt")));
    EXPECT_FALSE(file.FileCopyTo(FileSpecCLASS("C:\\copy3.txt"))) << "closed";
}

TEST_F(FileTest, AMegabyteReadsBackEqual)
{
    std::vector<char> block(1024);
    {
        FileCLASS file(FileSpecCLASS("C:\\big.bin"), FileCLASS::Mode_Create);
        for (int i = 0; i < 1024; ++i) {
            // The pattern shifts by one from block to block, so a neighbouring block read in its
            // place would not match. The sum wraps when it is cast to a byte.
            for (int j = 0; j < 1024; ++j)
                block[static_cast<std::size_t>(j)] = static_cast<char>(i + j);
            ASSERT_TRUE(file.Write(block.data(), 1024));
        }
        EXPECT_EQ(file.GetLength(), 1048576u);
    }
    EXPECT_EQ(FileCLASS::GetLength(FileSpecCLASS("C:\\big.bin")), 1048576u);
    FileCLASS file(FileSpecCLASS("C:\\big.bin"), FileCLASS::Mode_Read);
    for (int i = 0; i < 1024; ++i) {
        ASSERT_TRUE(file.Read(block.data(), 1024));
        // Only the last byte of each block is compared: block 1 must end in 1 + 1023 = 1024, which
        // is 0 as a byte.
        ASSERT_EQ(block[1023], static_cast<char>(i + 1023));
    }
}

TEST_F(FileTest, RenamesBackAndForth)
{
    host.WriteC("a.txt", "x");
    FileCLASS file(FileSpecCLASS("C:\\a.txt"), FileCLASS::Mode_Read);
    // Renaming through a handle closes it but leaves it with the new name, so the second rename
    // and DoesExist work without opening the file again.
    ASSERT_TRUE(file.Rename(FileSpecCLASS("C:\\b.txt")));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(qfToStd(file.GetName().GetFileName()), "b.txt");
    ASSERT_TRUE(file.Rename(FileSpecCLASS("C:\\a.txt")));
    EXPECT_EQ(qfToStd(file.GetName().GetFileName()), "a.txt");
    EXPECT_TRUE(file.DoesExist());
}

TEST_F(FileTest, CopyFaultsNeverDestroyTheTarget)
{
    host.WriteC("save.gam", "the saved game");
    host.WriteC("old.gam", "previous");
    // A copy onto itself leaves the file whole.
    EXPECT_TRUE(FileCLASS::FileCopy(FileSpecCLASS("C:\\SAVE.GAM"), FileSpecCLASS("C:\\save.gam")));
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("save.gam")), "the saved game");

    auto  faulty = std::make_unique<host::FaultyFileSystem>(std::make_unique<host::PosixFileSystem>());
    // The reference is taken before the pointer is moved away. Moving the pointer does not move
    // the object, so the plan can still be changed while the file system is installed.
    auto& plan = faulty->Plan();
    host::InstallFileSystem(std::move(faulty));

    // "the saved game" has 14 bytes, so the copy fails part way through; the target must still
    // hold its old text.
    plan.writeBudget = 4;  // the disk fills up
    EXPECT_FALSE(FileCLASS::FileCopy(FileSpecCLASS("C:\\old.gam"), FileSpecCLASS("C:\\save.gam")));
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("old.gam")), "previous");

    // Assigning a fresh plan clears the previous fault, so one fault at a time is tested.
    plan = host::FaultPlan{};
    // If the short read passed for an end of file, the copy would succeed and replace the target
    // with only "the".
    plan.readBudget = 3;  // reads come up short: a failure, not an end of file
    FileCLASS source(FileSpecCLASS("C:\\save.gam"), FileCLASS::Mode_Read);
    ASSERT_TRUE(source.IsOpen());
    {
        // The read fault is the one failure in this test that runs under ExpectAsserts; the others
        // are checked by their FALSE result alone.
        testsupport::ExpectAsserts asserts;
        EXPECT_FALSE(source.FileCopyTo(FileSpecCLASS("C:\\old.gam")));
    }
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("old.gam")), "previous");

    plan = host::FaultPlan{};
    plan.failRename = true;
    EXPECT_FALSE(FileCLASS::FileCopy(FileSpecCLASS("C:\\old.gam"), FileSpecCLASS("C:\\save.gam")));
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("old.gam")), "previous");
    // A copy that cannot be renamed into place must also remove its temporary file, or it would
    // stay beside the target.
    EXPECT_FALSE(std::filesystem::exists(host.C("old.gam.copy-tmp")));

    // A copy whose folder cannot be synced may not outlast a power cut.
    plan = host::FaultPlan{};
    plan.failFolderSync = true;
    // This is the same call that succeeds below as a scratch copy with the plan unchanged, so the
    // kind of copy alone makes the difference.
    EXPECT_FALSE(FileCLASS::FileCopy(FileSpecCLASS("C:\\old.gam"), FileSpecCLASS("C:\\save.gam")));
    EXPECT_FALSE(std::filesystem::exists(host.C("old.gam.copy-tmp")));
    // A scratch copy syncs no folder, so the same fault does not stop it.
    EXPECT_TRUE(FileCLASS::FileCopy(FileSpecCLASS("C:\\old.gam"), FileSpecCLASS("C:\\save.gam"),
                                    FileCLASS::CopyKind::Scratch));
    EXPECT_EQ(testsupport::ReadFileBytes(host.C("old.gam")), "the saved game");
    EXPECT_FALSE(std::filesystem::exists(host.C("old.gam.copy-tmp")));
}

TEST_F(FileTest, ACopyOverASavedGameOutlastsAPowerCut)
{
    host.WriteC("save.gam", "the saved game");
    host.WriteC("old.gam", "previous");
    auto  files = std::make_unique<testsupport::RecordingFileSystem>();
    // Ownership goes to the installed file system in the next step, so this plain pointer is the
    // only way left to control the recording.
    auto* recorder = files.get();
    host::InstallFileSystem(std::move(files));
    const auto                    folder = host.C("old.gam").parent_path();
    // The folder is read before recording starts, and recording covers just the copy, so the
    // operations lead from these images to the new content without any set-up among them.
    const testsupport::FileImages before = testsupport::ReadFolder(folder);
    recorder->Record(true);
    ASSERT_TRUE(FileCLASS::FileCopy(FileSpecCLASS("C:\\old.gam"), FileSpecCLASS("C:\\save.gam")));
    recorder->Record(false);
    testsupport::ExpectReplacedWhole(before, recorder->Ops(), "old.gam", "the saved game");
}

TEST_F(FileTest, CreatesFolderChains)
{
    host.WriteC("a/keep", "");
    // Only a exists, so both missing levels have to be made in one call.
    EXPECT_TRUE(FileCLASS::CreateDirectoryA(StrCLASS("c:\\a\\b\\c")));
    EXPECT_TRUE(std::filesystem::is_directory(host.C("a/b/c")));
    // Asking again for a chain that exists is a success, and the closing backslash makes no extra
    // level.
    EXPECT_TRUE(FileCLASS::CreateDirectoryA(StrCLASS("c:\\a\\b\\c\\")));
    // A path without a drive goes to the current drive, which is C: here.
    EXPECT_TRUE(FileCLASS::CreateDirectoryA(StrCLASS("\\rel\\x")));
    EXPECT_TRUE(std::filesystem::is_directory(host.C("rel/x")));
    // Given a FileSpecCLASS, the call makes the directory part of the path, so the chain checked
    // here ends at path and file.txt is only a name.
    EXPECT_TRUE(FileCLASS::CreateDirectoryA(FileSpecCLASS("C:\\made\\by\\path\\file.txt")));
    EXPECT_TRUE(std::filesystem::is_directory(host.C("made/by/path")));
    host.WriteC("plain", "");
    EXPECT_FALSE(FileCLASS::CreateDirectoryA(StrCLASS("c:\\plain\\sub"))) << "a file stands in the way";
    EXPECT_FALSE(FileCLASS::CreateDirectoryA(StrCLASS("q:\\x"))) << "no such drive";
}

struct Sniff {
    const char* name;
    std::string bytes;
    ULONG       format;
};

// The default fill is a control byte that does not pass for text, so a header that is not
// recognised comes out as Binary and not as Text. A head longer than size would be cut; the calls
// here all pass a larger size.
std::string Pad(std::string head, std::size_t size, char fill = '\x01')
{
    head.resize(size, fill);
    return head;
}

// A PICT file starts with a 512-byte header that says nothing about the content. The picture
// follows with a two-byte size and an eight-byte frame, so its version opcode 0x11 0x01 sits at
// 512 + 10 = 522.
std::string Pict()
{
    std::string b(600, '\0');
    b[512] = '\x00';
    b[513] = '\x4F';
    b[522] = '\x11';
    b[523] = '\x01';
    return b;
}

TEST_F(FileTest, RecognisesContentInTheStatedOrder)
{
    // Heads with embedded zeros are given an explicit length, since a plain literal would end at
    // the first zero. For "BM" the byte after the 14-byte file header decides: 0x28 and 0x0C are
    // accepted and 0x29 is not. In "late-binary" a single zero after 1500 letters is enough to
    // make the file Binary, so the check for text has to read beyond the start of the file. An
    // empty file counts as Text.
    const Sniff sniffs[] = {
        {"aiff", Pad(std::string("FORM\0\0\0\0AIFF", 12), 40), AssetFormatCLASS::AForm_AIFF},
        {"avi", Pad(std::string("RIFF\0\0\0\0AVI ", 12), 40), AssetFormatCLASS::AForm_AVI},
        {"pal", Pad(std::string("RIFF\0\0\0\0PAL ", 12), 40), AssetFormatCLASS::AForm_Palette},
        {"wav", Pad(std::string("RIFF\0\0\0\0WAVE", 12), 40), AssetFormatCLASS::AForm_WAV},
        {"bmp", Pad(std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0", 18), 60), AssetFormatCLASS::AForm_BMP},
        {"bmp12", Pad(std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x0C\0\0\0", 18), 60), AssetFormatCLASS::AForm_BMP},
        {"bm-other", Pad(std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x29\0\0\0", 18), 60), AssetFormatCLASS::AForm_Binary},
        {"cur", Pad(std::string("\0\0\2\0\2\0\x20\x20", 8), 40), AssetFormatCLASS::AForm_Cursor},
        {"ico", Pad(std::string("\0\0\1\0\2\0\x20\x20", 8), 40), AssetFormatCLASS::AForm_Icon},
        {"gif", Pad("GIF89a", 40), AssetFormatCLASS::AForm_GIF},
        {"gif-bad", Pad("GIF88a", 40), AssetFormatCLASS::AForm_Binary},
        {"hff", Pad("HFF ", 40), AssetFormatCLASS::AForm_HFF},
        {"jpeg", Pad("\xFF\xD8\xFF", 40), AssetFormatCLASS::AForm_JPEG},
        {"midi", Pad("MThd", 40), AssetFormatCLASS::AForm_MIDI},
        {"pict", Pict(), AssetFormatCLASS::AForm_PICT},
        {"mov", Pad(std::string("\0\0\0\x10mdat", 8), 40), AssetFormatCLASS::AForm_QtMovie},
        {"pff", Pad("PFF ", 40), AssetFormatCLASS::AForm_PicFlic},
        {"tff", Pad("TFF ", 40), AssetFormatCLASS::AForm_HotFlic},
        {"html", "<html><body>Hello</body></html>\n", AssetFormatCLASS::AForm_HTML},
        {"HTML", std::string(2000, ' ') + "<HTML>", AssetFormatCLASS::AForm_Text},  // the tag lies past the first 640 bytes
        {"text", "plain text\r\n\twith tabs", AssetFormatCLASS::AForm_Text},
        {"late-binary", std::string(1500, 'a') + '\0', AssetFormatCLASS::AForm_Binary},
        {"empty", "", AssetFormatCLASS::AForm_Text},
    };
    for (const auto& s : sniffs) {
        const std::string name = std::string("sniff/") + s.name + ".dat";
        host.WriteC(name, s.bytes);
        const FileSpecCLASS fs(("C:\\sniff\\" + std::string(s.name) + ".dat").c_str());
        EXPECT_EQ(FileCLASS::GetAssetFormat(fs, 2), s.format) << s.name;
        FileCLASS file(fs, FileCLASS::Mode_Read);
        // Recognition has to look at the start of the file wherever the handle stands, and then
        // return to 5. For the empty file 5 lies past the end and must still be what GetPos
        // reports.
        ASSERT_TRUE(file.Seek(5u));
        EXPECT_EQ(file.GetAssetFormat(2), s.format) << s.name;
        EXPECT_EQ(file.GetPos(), 5u) << "the position is put back";
    }
    // A handle that was never opened has no content to look at and answers Unknown, unlike an
    // empty file.
    EXPECT_EQ(FileCLASS().GetAssetFormat(2), AssetFormatCLASS::AForm_Unknown);
}

// The built-in extension table is in place without any set-up.
TEST_F(FileTest, ChoosesTheSurfaceTypeByNameOrContent)
{
    // In these two files name and content disagree, so the result shows which of them was used.
    host.WriteC("pic.pct", Pad(std::string("BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0", 18), 60));
    host.WriteC("wav.bmp", Pad(std::string("RIFF\0\0\0\0WAVE", 12), 40));
    struct Case {
        const char* path;
        ULONG       mode;
        ULONG       surface;
    };
    // Mode 0 goes by the name, where .bmp in either case gives 3 and the other names give 1. Mode
    // 1 goes by the content, so pic.pct gives 3 and wav.bmp gives 1, and a missing file gives 1.
    // Mode 2 gives 1 and mode 3 gives 3 against the name, and the unknown mode 9 falls back to 1.
    const Case cases[] = {
        {"C:\\x.BMP", 0, 3},
        {"C:\\x.bmp", 0, 3},
        {"C:\\x.pct", 0, 1},
        {"C:\\x.mov", 0, 1},
        {"C:\\x.pct", 3, 3},
        {"C:\\x.bmp", 2, 1},
        {"C:\\missing", 1, 1},
        {"C:\\pic.pct", 1, 3},
        {"C:\\wav.bmp", 1, 1},
        {"C:\\x.bmp", 9, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileCLASS::GetSurfaceType(FileSpecCLASS(c.path), c.mode), c.surface) << c.path << " " << c.mode;
    // The modes differ between the two calls: for wav.bmp in mode 1, GetSurfaceType followed the
    // content above, while GetAssetFormat follows the name.
    EXPECT_EQ(FileCLASS::GetAssetFormat(FileSpecCLASS("C:\\wav.bmp"), 1), AssetFormatCLASS::AForm_BMP) << "the name wins in mode 1";
    EXPECT_EQ(FileCLASS::GetAssetFormat(FileSpecCLASS("C:\\wav.bmp"), 2), AssetFormatCLASS::AForm_WAV);
}

// Ignoring the extension makes it plain when this table was consulted: even .Bmp turns into Text.
ULONG EverythingIsText(const StrCLASS&)
{
    return AssetFormatCLASS::AForm_Text;
}

TEST_F(FileTest, AnInstalledExtensionTableReplacesTheBuiltInOneUntilReset)
{
    const FileSpecCLASS fs("C:\\x.Bmp");
    EXPECT_EQ(FileCLASS::GetAssetFormat(fs, 0), AssetFormatCLASS::AForm_BMP);
    // The table is static and would reach later tests in the same process. The checks before the
    // reset are EXPECTs, which carry on after a mismatch, so the reset is still reached.
    FileCLASS::SetExtensionTable(&EverythingIsText);
    EXPECT_EQ(FileCLASS::GetAssetFormat(fs, 0), AssetFormatCLASS::AForm_Text);
    // The surface type follows the installed table too: Text leads to 1 where BMP led to 3.
    EXPECT_EQ(FileCLASS::GetSurfaceType(fs, 0), 1u);
    FileCLASS::SetExtensionTable(nullptr);
    EXPECT_EQ(FileCLASS::GetAssetFormat(fs, 0), AssetFormatCLASS::AForm_BMP);
    EXPECT_EQ(FileCLASS::GetSurfaceType(fs, 0), 3u);
}

}  // namespace
