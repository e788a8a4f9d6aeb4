#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/Host.h"
#include "host/raster/Gdi.h"
#include "host/raster/GdiText.h"
#include "host/text/Fonts.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/TestSupport.h"

namespace {

// A fresh drawing stand-in for each test.
class Font : public ::testing::Test {
protected:
    // Reset on both sides: a test starts without fonts left by earlier code, and leaves none
    // behind for whatever runs next.
    Font() { host::raster::ResetGdi(); }
    ~Font() override { host::raster::ResetGdi(); }
};

TEST_F(Font, SystemFontGivesItsOwnStyle)
{
    FontCLASS font;
    EXPECT_FALSE(font.IsLoaded());
    // The request is for 30 pixels, not bold, italic and Shift-JIS. The system font ignores the
    // style and character set, so the checks below find it bold, upright and with character set 0.
    ASSERT_TRUE(font.Load(FontCLASS::Font_System, 30, FALSE, TRUE, FontCLASS::FontCharSet_ShiftJIS));
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_TRUE(font.IsBold());
    EXPECT_FALSE(font.IsItalic());
    EXPECT_EQ(font.GetName(), StrCLASS("System"));
    EXPECT_EQ(font.GetCharSet(), 0u);
    FontCLASS fixed(FontCLASS::Font_SystemFixed, FontCLASS::FontCharSet_ASCII);
    EXPECT_TRUE(fixed.IsLoaded());
    EXPECT_FALSE(fixed.IsBold());
}

TEST_F(Font, HelveticaAt52Italic)
{
    FontCLASS font;
    ASSERT_TRUE(font.Load(FontCLASS::Font_Helvetica, 52, FALSE, TRUE, FontCLASS::FontCharSet_ASCII));
    EXPECT_EQ(font.GetName(), StrCLASS("Arial"));
    EXPECT_EQ(font.GetHeight(), 52u);
    EXPECT_TRUE(font.IsItalic());
    EXPECT_FALSE(font.IsBold());
    // The height asked for excludes internal leading. Text height adds the internal part, and line
    // height adds the external part on top of that.
    EXPECT_EQ(font.GetTextHeight(), font.GetHeight() + font.GetInternalLeading());
    EXPECT_EQ(font.GetLineHeight(), font.GetTextHeight() + font.GetExternalLeading());
    EXPECT_EQ(font.GetLeading(), font.GetInternalLeading() + font.GetExternalLeading());
    EXPECT_EQ(font.GetAscent() + font.GetDescent(), font.GetTextHeight());
    EXPECT_GT(font.GetMaxCharWidth(), 0u);
    EXPECT_EQ(font.GetPointSize(), 39u);  // 52 x 72 / 96
    EXPECT_EQ(font.GetQtFace(), 2u);
    EXPECT_EQ(font.GetQtSize(), 52u);
}

// A font that no installed face stands in for is not loaded (its text
// would not show), and the face is named on standard error.
TEST_F(Font, WithoutAnInstalledFaceNothingLoads)
{
    testsupport::TempDir noFonts;
    // The search is pointed at an empty folder, so even the substitutes for Courier New cannot be
    // found.
    host::text::UseFontFolders({noFonts.Path()});
    ::testing::internal::CaptureStderr();
    FontCLASS font;
    EXPECT_FALSE(font.Load(FontCLASS::Font_Courier, 14, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "skyloom: no font found for the face \"Courier New\": install Liberation Mono or DejaVu Sans Mono\n");
}

TEST_F(Font, SetBoldRecreatesWithTheRestKept)
{
    FontCLASS font;
    ASSERT_TRUE(font.Load(StrCLASS("Times New Roman"), 20, FALSE, TRUE, FontCLASS::FontCharSet_ShiftJIS));
    // The handle shows whether the font was recreated: it must stay the same when the value does
    // not change and differ once bold really changes.
    const HFONT hBefore = font.GetHFONT();
    font.SetBold(FALSE);  // the present value: nothing happens
    EXPECT_EQ(font.GetHFONT(), hBefore);
    font.SetBold(TRUE);
    EXPECT_NE(font.GetHFONT(), hBefore);
    EXPECT_TRUE(font.IsBold());
    EXPECT_TRUE(font.IsItalic());
    EXPECT_EQ(font.GetHeight(), 20u);
    EXPECT_EQ(font.GetName(), StrCLASS("Times New Roman"));
    EXPECT_EQ(font.GetCharSet(), static_cast<ULONG>(FontCLASS::FontCharSet_ShiftJIS));
    host::raster::LOGFONT logFont;
    ASSERT_TRUE(host::raster::GetObject(font.GetHFONT(), logFont));
    EXPECT_EQ(logFont.lfWeight, 700);
    EXPECT_EQ(logFont.lfCharSet, host::raster::SHIFTJIS_CHARSET);
    // Recreating must also release the old handle, or each style change would leak a font object.
    EXPECT_EQ(host::raster::GetGdi().FindObject(hBefore), nullptr) << "the old font is deleted";
}

TEST_F(Font, AttributesOfAnEmptyFontAreOnlyStored)
{
    FontCLASS font;
    font.SetHeight(30);
    EXPECT_EQ(font.GetHeight(), 30u);
    EXPECT_FALSE(font.IsLoaded());
    // The target starts as a loaded Helvetica so that the copy has something to clear. Copying an
    // empty font succeeds but unloads the target, and the height of 30 stored in the source does
    // not come along: the target reads 0.
    FontCLASS copy(FontCLASS::Font_Helvetica, FontCLASS::FontCharSet_ASCII);
    EXPECT_TRUE(copy.Copy(font));
    EXPECT_FALSE(copy.IsLoaded());
    EXPECT_EQ(copy.GetHeight(), 0u);
    // Naming the font is enough for IsLoaded to be TRUE, although no GDI font exists and the
    // handle is still 0. Code that needs a handle must therefore not rely on IsLoaded alone.
    font.SetName(StrCLASS("Courier New"));
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetHFONT(), 0u);
    EXPECT_EQ(font.GetQtFontNumber(), 0u);
    // Unlike the copy of the unnamed font above, this one carries name and height over, because
    // the source now counts as loaded.
    FontCLASS second(font);
    EXPECT_TRUE(second.IsLoaded());
    EXPECT_EQ(second.GetName(), StrCLASS("Courier New"));
    EXPECT_EQ(second.GetHeight(), 30u);
    EXPECT_GT(second.GetTextHeight(), 0u);  // read for the picture-text font
}

TEST_F(Font, CopiesMakeFontsOfTheirOwn)
{
    FontCLASS font;
    ASSERT_TRUE(font.Load(FontCLASS::Font_Courier, 16, TRUE, FALSE, FontCLASS::FontCharSet_ASCII));
    FontCLASS copy = font;
    EXPECT_NE(copy.GetHFONT(), font.GetHFONT());
    EXPECT_EQ(copy.GetName(), font.GetName());
    EXPECT_EQ(copy.GetHeight(), 16u);
    EXPECT_TRUE(copy.IsBold());
    // Each object owns its handle, so unloading the copy must leave the original usable.
    copy.Unload();
    EXPECT_FALSE(copy.IsLoaded());
    EXPECT_TRUE(font.IsLoaded());
}

TEST_F(Font, LongFaceNamesAreCut)
{
    FontCLASS         font;
    const std::string name(40, 'Q');
    ASSERT_TRUE(font.Load(StrCLASS(name.c_str()), 12, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
    host::raster::LOGFONT logFont;
    ASSERT_TRUE(host::raster::GetObject(font.GetHFONT(), logFont));
    // lfFaceName has room for 32 characters including the terminator, so 31 of the 40 remain. The
    // load still succeeds with the shortened name.
    EXPECT_EQ(std::strlen(logFont.lfFaceName), 31u);
}

TEST_F(Font, HeightChangesByPointsAndLines)
{
    FontCLASS font;
    ASSERT_TRUE(font.Load(FontCLASS::Font_Helvetica, 10, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
    // At 96 pixels per inch, 12 points are 12 x 96 / 72 = 16 pixels.
    font.SetPointSize(12);
    EXPECT_EQ(font.GetHeight(), 16u);
    // Read before SetLineHeight, which works out the new height from the leading of the present 16
    // pixel font. Afterwards the getters would describe the resized font, whose leading may
    // differ.
    const ULONG ulLeading = font.GetInternalLeading() + font.GetExternalLeading();
    font.SetLineHeight(40);
    EXPECT_EQ(font.GetHeight(), 40u - ulLeading);
    EXPECT_EQ(FontCLASS::GetPixelsPerInch(), 96u);
    EXPECT_EQ(FontCLASS::PointsToPixels(9), 12u);
    EXPECT_EQ(FontCLASS::PixelsToPoints(12), 9u);
}

// One row: a font path, the type expected for its extension, and the companion path expected with
// it.
struct FileTypeCase {
    const char* path;
    ULONG       type;
    const char* companion;
};

TEST_F(Font, FileTypesAndCompanions)
{
    platformtest::PlatformHost host;
    // A .ttr font has its .FOR companion beside it, while a .ttf font has its .FOT in the system
    // folder. Extensions match in either case, an unknown one counts as TrueType, and a bare name
    // such as Jrn.ttr resolves against the root of C:.
    const FileTypeCase         cases[] = {
                {"C:\\GAME\\Hcd.ttr", FontCLASS::FontFile_TTR, "C:\\GAME\\Hcd.FOR"},
                {"C:\\GAME\\Dlg.TTF", FontCLASS::FontFile_TTF, "C:\\WINDOWS\\SYSTEM\\Dlg.FOT"},
                {"C:\\GAME\\old.fon", FontCLASS::FontFile_FON, ""},
                {"C:\\GAME\\old.fnt", FontCLASS::FontFile_FNT, ""},
                {"C:\\GAME\\old.fot", FontCLASS::FontFile_FOT, ""},
                {"C:\\GAME\\old.FOR", FontCLASS::FontFile_FOR, ""},
                {"C:\\GAME\\odd.xyz", FontCLASS::FontFile_TTF, "C:\\WINDOWS\\SYSTEM\\odd.FOT"},
                {"Jrn.ttr", FontCLASS::FontFile_TTR, "C:\\Jrn.FOR"},
    };
    for (const FileTypeCase& c : cases) {
        // Starts with an unrelated path so that a call which leaves the output untouched fails the
        // comparison.
        FileSpecCLASS fsCompanion("C:\\stale");
        EXPECT_EQ(FontCLASS::GetFontFileType(FileSpecCLASS(c.path), fsCompanion), c.type) << c.path;
        EXPECT_EQ(fsCompanion.GetFullPath(), StrCLASS(c.companion)) << c.path;
    }
}

// Counts the font-change messages a top-level window receives.
int g_fontChanges = 0;

host::LRESULT CountingProc(host::HWND hwnd, std::uint32_t msg, host::WPARAM wParam, host::LPARAM lParam)
{
    // 0x001D is WM_FONTCHANGE. The message is counted and still passed on to the default handling.
    if (msg == 0x001D)
        ++g_fontChanges;
    return host::Windowing::DefWindowProc(hwnd, msg, wParam, lParam);
}

// Adds a C: drive with two real fonts, one hidden (.ttr) and one visible (.ttf), and a top-level
// window listening for font changes. The host member is built before the constructor body, which
// already needs its folders.
class FontFiles : public Font {
protected:
    FontFiles()
    {
        std::filesystem::create_directories(host.C("GAME"));
        std::filesystem::create_directories(host.C("WINDOWS/SYSTEM"));
        // copy_file throws when its source is absent, so these tests need the DejaVu fonts
        // installed at this path.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", host.C("GAME/Hcd.ttr"));
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", host.C("GAME/Phn.ttf"));
        host::WindowClassRecord record;
        record.lpszClassName = "FontWatch";
        record.lpfnWndProc = CountingProc;
        host::GetWindowing().RegisterClass(record);
        host::GetWindowing().CreateWindowEx(0, "FontWatch", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
        // Cleared last, so that nothing counted by an earlier test or during window creation
        // remains.
        g_fontChanges = 0;
    }

    // Loads the name afresh and returns the face that was really chosen. Without an installed
    // match for the DejaVu names that is Arial, so the result tells whether a font file is
    // installed at this moment.
    static StrCLASS FaceOf(const char* name)
    {
        FontCLASS font;
        EXPECT_TRUE(font.Load(StrCLASS(name), 12, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
        return font.GetName();
    }

    platformtest::PlatformHost host;
};

TEST_F(FontFiles, HiddenTrueTypeInstallsQuietly)
{
    EXPECT_EQ(FaceOf("DejaVu Sans Mono"), StrCLASS("Arial"));
    ASSERT_TRUE(FontCLASS::Install(FileSpecCLASS("C:\\GAME\\Hcd.ttr")));
    EXPECT_EQ(FaceOf("DejaVu Sans Mono"), StrCLASS("DejaVu Sans Mono"));
    EXPECT_TRUE(std::filesystem::exists(host.C("GAME/Hcd.FOR")));
    // A hidden font is usable by name here, but neither its install nor its uninstall is announced
    // to the windows.
    EXPECT_EQ(g_fontChanges, 0);
    ASSERT_TRUE(FontCLASS::Uninstall(FileSpecCLASS("C:\\GAME\\Hcd.ttr")));
    EXPECT_FALSE(std::filesystem::exists(host.C("GAME/Hcd.FOR")));
    EXPECT_EQ(FaceOf("DejaVu Sans Mono"), StrCLASS("Arial"));
    EXPECT_EQ(g_fontChanges, 0);
}

TEST_F(FontFiles, TrueTypeInstallTellsTheWindows)
{
    ASSERT_TRUE(FontCLASS::Install(FileSpecCLASS("C:\\GAME\\Phn.ttf")));
    EXPECT_EQ(g_fontChanges, 1);
    EXPECT_EQ(FaceOf("DejaVu Serif"), StrCLASS("DejaVu Serif"));
    EXPECT_TRUE(std::filesystem::exists(host.C("WINDOWS/SYSTEM/Phn.FOT")));
    ASSERT_TRUE(FontCLASS::Uninstall(FileSpecCLASS("C:\\GAME\\Phn.ttf")));
    EXPECT_EQ(g_fontChanges, 2);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Keeps the name pointer without copying it, so the string must outlive the object; the
    // callers pass literals.
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_had = true;
            // Copied before setenv, which may invalidate the pointer that getenv returned.
            m_old = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // m_had separates a variable that was unset, which is removed again, from one that was set to
    // an empty value, which is put back.
    ~ScopedEnv()
    {
        if (m_had)
            ::setenv(m_name, m_old.c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool        m_had = false;
    std::string m_old;
};

// The system drive holds the system folder that a TrueType install writes
// its companion file to whenever it is used: made fresh, found empty (as
// the user left it, or emptied while the program runs), or named by the
// user's drives.conf.
TEST_F(FontFiles, TrueTypeInstallsWheneverTheSystemFoldersAreMissing)
{
    namespace fs = std::filesystem;
    const fs::path perUser = host.dir.Path() / "data" / "skyloom" / "drive_c";
    const fs::path configured = host.dir.Path() / "my c";
    const struct {
        const char* what;
        fs::path    driveC;
        bool        madeEmpty;     // the drive's folder exists, empty
        bool        emptiedInUse;  // its folders go after a first use
        bool        configured;    // drives.conf maps C:
    } cases[] = {
        {"a fresh per-user drive", perUser, false, false, false},
        {"an empty per-user drive", perUser, true, false, false},
        {"a per-user drive emptied in use", perUser, false, true, false},
        {"an empty drive in drives.conf", configured, true, false, true},
        {"a drive in drives.conf emptied in use", configured, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The cases share one temporary folder, so what the previous case left must go first.
        fs::remove_all(host.dir.Path() / "data", ec);
        fs::remove_all(host.dir.Path() / "config", ec);
        fs::remove_all(configured, ec);
        // Both variables must be set before Drives::Default looks up its folders, and they stay
        // set until this case ends.
        const ScopedEnv data("XDG_DATA_HOME", (host.dir.Path() / "data").string());
        const ScopedEnv config("XDG_CONFIG_HOME", (host.dir.Path() / "config").string());
        if (c.configured) {
            // The mapped path ends in "my c", so the rest of the line has to be read as one path,
            // space included.
            host.dir.Write("config/skyloom/drives.conf", "drive c: fixed MINE " + configured.string() + "\n");
        }
        if (c.madeEmpty)
            fs::create_directories(c.driveC);
        std::string problem;
        auto        drives = std::make_unique<host::Drives>(host::Drives::Default(problem));
        ASSERT_EQ(problem, "");
        // The font comes from E:, which leaves C: without any folders of the test's own making.
        drives->MapDrive('E', "/usr/share/fonts/truetype/dejavu", host::DriveType::Fixed, "FONTS");
        host::InstallDrives(std::move(drives));
        if (c.emptiedInUse) {
            // This first use brings the system folder into being; the loop then deletes the
            // drive's contents but keeps its root. The install below has to create the folders a
            // second time.
            EXPECT_NE(host::GetDrives().GetAttributes("C:\\WINDOWS\\SYSTEM"), host::kAttrInvalid);
            for (const auto& entry : fs::directory_iterator(c.driveC))
                fs::remove_all(entry.path());
        }

        EXPECT_TRUE(FontCLASS::Install(FileSpecCLASS("E:\\DejaVuSerif.ttf")));
        EXPECT_TRUE(fs::exists(c.driveC / "WINDOWS" / "SYSTEM" / "DejaVuSerif.FOT"));
        EXPECT_TRUE(fs::is_directory(c.driveC / "Program Files"));
        EXPECT_EQ(FaceOf("DejaVu Serif"), StrCLASS("DejaVu Serif"));
        // Also clears the way for the next case, which must not find the face already installed.
        EXPECT_TRUE(FontCLASS::Uninstall(FileSpecCLASS("E:\\DejaVuSerif.ttf")));
        EXPECT_FALSE(fs::exists(c.driveC / "WINDOWS" / "SYSTEM" / "DejaVuSerif.FOT"));
    }
}

// A font in a folder that is only read keeps its companion in the folder
// given: a stale one there is made anew and the pair's uninstall removes
// it. A visible TrueType font's companion stays in the system folder.
TEST_F(FontFiles, TheCompanionGoesToTheFolderGiven)
{
    std::filesystem::create_directories(host.C("DATA"));
    host.WriteC("DATA/Hcd.FOR", "stale");
    ASSERT_TRUE(FontCLASS::Install(FileSpecCLASS("C:\\GAME\\Hcd.ttr"), StrCLASS("C:\\DATA")));
    // The folder is given with a trailing backslash here and without one above; both forms must
    // work.
    ASSERT_TRUE(FontCLASS::Install(FileSpecCLASS("C:\\GAME\\Phn.ttf"), StrCLASS("C:\\DATA\\")));
    EXPECT_EQ(FaceOf("DejaVu Sans Mono"), StrCLASS("DejaVu Sans Mono"));
    EXPECT_NE(testsupport::ReadFileBytes(host.C("DATA/Hcd.FOR")), "stale");
    EXPECT_TRUE(std::filesystem::exists(host.C("WINDOWS/SYSTEM/Phn.FOT")));
    EXPECT_FALSE(std::filesystem::exists(host.C("GAME/Hcd.FOR")));
    // Uninstall gets the same folder as Install, since the companion is not beside the font.
    ASSERT_TRUE(FontCLASS::Uninstall(FileSpecCLASS("C:\\GAME\\Hcd.ttr"), StrCLASS("C:\\DATA")));
    ASSERT_TRUE(FontCLASS::Uninstall(FileSpecCLASS("C:\\GAME\\Phn.ttf"), StrCLASS("C:\\DATA\\")));
    EXPECT_FALSE(std::filesystem::exists(host.C("DATA/Hcd.FOR")));
    EXPECT_EQ(FaceOf("DejaVu Sans Mono"), StrCLASS("Arial"));
}

TEST_F(FontFiles, UninstallKeepsTheFontWhenItsCompanionStays)
{
    ASSERT_TRUE(FontCLASS::Install(FileSpecCLASS("C:\\GAME\\Hcd.ttr")));
    // With the companion gone its deletion fails, so Uninstall returns FALSE and leaves the font
    // installed.
    std::filesystem::remove(host.C("GAME/Hcd.FOR"));  // cannot be deleted now
    EXPECT_FALSE(FontCLASS::Uninstall(FileSpecCLASS("C:\\GAME\\Hcd.ttr")));
    EXPECT_EQ(FaceOf("DejaVu Sans Mono"), StrCLASS("DejaVu Sans Mono"));
    // Any file of that name will do: its content plays no part, and the repeated uninstall now
    // succeeds.
    host.WriteC("GAME/Hcd.FOR", "x");
    EXPECT_TRUE(FontCLASS::Uninstall(FileSpecCLASS("C:\\GAME\\Hcd.ttr")));
}

TEST_F(FontFiles, NotAFontAddsNothing)
{
    host.WriteC("GAME/Bad.ttr", "this is no font");
    // Having the right extension is not enough: a file without font data is refused, just like a
    // missing one.
    EXPECT_FALSE(FontCLASS::Install(FileSpecCLASS("C:\\GAME\\Bad.ttr")));
    EXPECT_FALSE(FontCLASS::Install(FileSpecCLASS("C:\\GAME\\Missing.ttr")));
    EXPECT_FALSE(FontCLASS::Uninstall(FileSpecCLASS("C:\\GAME\\Missing.fon")));
}

}  // namespace
