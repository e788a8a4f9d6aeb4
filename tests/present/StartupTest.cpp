#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/EngineGameCLASS.h"
#include "engine/app/EngineTexts.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/app/StoryVariableRegistry.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/objectdb/CQuorDatabase.h"
#include "lib/objectdb/CQuorError.h"
#include "host/Dialogs.h"
#include "host/InstanceLock.h"
#include "host/Windowing.h"
#include "host/movie/Movie.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "host/raster/PixelFormat.h"
#include "host/text/Fonts.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/PlatformText.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/ForwardingFactory.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/MovieFixtures.h"
#include "tests/support/PeWriter.h"
#include "tests/support/TestSupport.h"

// The application's start-up over a small title in a game folder (G:) with
// a data folder (S:): its steps, its failures, the display set-up, the start
// movies with their click wait, the streaming answer and the exit.
namespace {

namespace fs = std::filesystem;

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The title's error texts, by number.
std::vector<std::string> ErrorTexts()
{
    std::vector<std::string> texts(32);
    texts[ErrText_ScreenDepth] = "%s needs 16, 24 or 32 bits";
    texts[ErrText_ScreenSize] = "%s needs a 640 by 480 screen";
    texts[ErrText_MovieLayer] = "Movies cannot play";
    texts[ErrText_LowMemory] = "%s needs more memory than %s has";
    texts[ErrText_AskSizeAndDepth] = "Change the size and depth for %s";
    texts[ErrText_AskSize] = "Change the size for %s";
    texts[ErrText_AskDepth] = "Change the depth for %s";
    texts[ErrText_FileMissing] = "%s is missing; reinstall %s";
    texts[ErrText_NoWindow] = "%s has no window";
    texts[ErrText_LowDiskSpace] = "%s needs %u KB free on %s";
    texts[ErrText_SystemRefused] = "%s cannot run here";
    return texts;
}

void WriteLibrary(const fs::path& path, const std::vector<std::string>& texts)
{
    const std::vector<std::string> first(texts.begin(), texts.begin() + 16);
    const std::vector<std::string> second(texts.begin() + 16, texts.end());
    petest::Layout                 layout;
    const auto                     bytes = petest::Build({{6, 1, petest::TextBlock(first)}, {6, 2, petest::TextBlock(second)}}, layout);
    std::ofstream                  out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The files of a folder with their sizes, the data folder left out.
std::map<std::string, std::uintmax_t> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::uintmax_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (relative.rfind("data", 0) == 0)
            continue;
        files[relative] = entry.is_regular_file() ? entry.file_size() : 0;
    }
    return files;
}

// The title's start-movie list, in order.
void SetStartMovies(gdtest::GameWorld& world, const std::vector<const char*>& files)
{
    std::vector<QuorID> refs;
    for (const char* pszFile : files)
        refs.push_back(world.AddAssetRef(pszFile, pszFile));
    tPersistentRef<SLTitleCLASS> title(
        dynamic_cast<SLTitleCLASS*>(SLObjectLoaderCLASS(kSLTitleClass, &world.Data()).GetObject()));
    ASSERT_NE(title.m_pObject, nullptr);
    title->SetStartAssetRefListDbId(world.AddAssetRefList(refs));
}

// The resolution and depth preferences, as the title's registration would
// leave them (0: neither asks nor forces anything).
struct DisplayPrefs {
    CHAR chRes = 0;
    CHAR chDepth = 0;
};

// The engine's real member factory, whose preferences start with the
// display preferences given.
class PresetPrefsFactory final : public apptest::ForwardingFactory<SLEngineMemberFactoryCLASS> {
public:
    PresetPrefsFactory(SLEngineAppCLASS& app, DisplayPrefs prefs)
        : ForwardingFactory(app, std::make_unique<EnginePresentationFactoryCLASS>()), m_prefs(prefs)
    {
    }
    std::unique_ptr<EnginePrefCLASS> MakeGamePref() override
    {
        std::unique_ptr<EnginePrefCLASS> pPref = m_inner.MakeGamePref();
        if (pPref != nullptr) {
            pPref->SetAutoSetResolution(m_prefs.chRes);
            pPref->SetAutoSetDepth(m_prefs.chDepth);
        }
        return pPref;
    }

private:
    DisplayPrefs m_prefs;
};

// A title in G:, the data folder S:, the machine's figures, the two text
// libraries and the four game fonts, and an application made with the real
// factories (its display preferences as given), started up to its Init.
class StartupStage {
public:
    explicit StartupStage(const std::vector<const char*>& startMovies = {}, DisplayPrefs prefs = {})
        : title([&startMovies](gdtest::GameWorld& world, SLViewCLASS&) {
              if (!startMovies.empty())
                  SetStartMovies(world, startMovies);
          })
    {
        machine = &displaytest::UseFreshDisplay();
        machine->memory.totalPhys = 64ULL << 20;
        host::GetDrives().SetFreeSpaceKB('G', 1U << 20);
        WriteLibrary(title.installFolder / "slE.dll", ErrorTexts());
        WriteLibrary(title.installFolder / "slT.dll", std::vector<std::string>(32, "game text"));
        for (const char* pszFont : apszGAME_FONTS)
            fs::copy_file(kFontFile, title.installFolder / pszFont);
        for (const char* pszMovie : startMovies)
            fs::copy_file(testsupport::MovieFixture("frames10.mov"), title.installFolder / pszMovie);

        app.SetMemberFactory(std::make_unique<PresetPrefsFactory>(app, prefs));
        app.SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
        StartInfoCLASS info;
        info.m_hInstance = 1;
        EXPECT_TRUE(app.Startup(info));
        before = Snapshot(title.installFolder);
    }
    ~StartupStage()
    {
        if (!bExited)
            Exit();
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
    }
    StartupStage(const StartupStage&) = delete;
    StartupStage& operator=(const StartupStage&) = delete;

    void Exit()
    {
        bExited = true;
        if (app.EngineController() != nullptr && app.EngineController()->GetController() != nullptr)
            app.EngineController()->GetController()->ReleaseAll();
        app.ExitInstance();
        app.Terminate();
    }
    // The texts of the boxes shown, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const host::MessageBoxRequest& request : title.dialogs->Requests())
            texts.push_back(request.text);
        return texts;
    }
    host::HeadlessDisplay& Display() { return dynamic_cast<host::HeadlessDisplay&>(host::GetWindowing().GetDisplay()); }

    testsupport::ScopedHost               scoped;
    testsupport::TempDir                  lockDir;
    sessiontest::Title                    title;
    host::FixedMachine*                   machine = nullptr;
    SLEngineAppCLASS                      app{StrCLASS("Skyloom 4.0")};
    std::map<std::string, std::uintmax_t> before;
    bool                                  bExited = false;
};

TEST(Startup, RunsEveryStepOnTheTitleAndTheExitUndoesThem)
{
    StartupStage   stage;
    const fs::path lockFile = stage.lockDir.Path() / "title.lock";
    auto           pLock = std::make_unique<host::InstanceLock>();
    std::string    reason;
    ASSERT_EQ(pLock->Acquire(lockFile, reason), host::InstanceLock::Outcome::Taken) << reason;
    stage.app.SetInstanceLock(std::move(pLock));
    // A font's companion left behind by a run that was killed.
    std::ofstream(stage.title.dataFolder / "Hcd.FOR") << "stale";
    const std::size_t ulFontsBefore = host::text::AddedFontFiles();
    ASSERT_TRUE(stage.app.Init()) << ::testing::PrintToString(stage.Texts());
    // Nothing is written beside the title: the fonts' companions are made
    // in the data folder, the stale one made anew.
    EXPECT_EQ(Snapshot(stage.title.installFolder), stage.before) << "nothing appears in the game folder";
    for (const char* pszCompanion : {"Dlg.FOR", "Hcd.FOR", "Jrn.FOR", "Phn.FOR"})
        EXPECT_TRUE(fs::is_regular_file(stage.title.dataFolder / pszCompanion)) << pszCompanion;
    EXPECT_NE(testsupport::ReadFileBytes(stage.title.dataFolder / "Hcd.FOR"), "stale");
    const EngineStartupRecord& record = stage.app.GetStartupRecord();
    EXPECT_EQ(record.ulLastStep, 19U);
    EXPECT_TRUE(stage.app.IsGameOpen());
    for (EngineStartupRecord::FontSource eSource : record.aeFonts)
        EXPECT_EQ(eSource, EngineStartupRecord::FontSource::GameFolder);
    EXPECT_EQ(host::text::AddedFontFiles(), ulFontsBefore + 4);
    // Only the streaming question was asked; No leaves each asset its own
    // source.
    EXPECT_EQ(stage.Texts(), std::vector<std::string>{"Run Streaming Version?"});
    EXPECT_TRUE(stage.app.UseAssetDelivery());
    EXPECT_EQ(stage.app.GetDeliveryOrder(), 0x10U);
    EXPECT_EQ(stage.app.GetDirectoryOrder(), 0x421U);
    // The standing engine cursor is live.
    EngineControllerCLASS* pController = stage.app.EngineController()->GetController();
    ASSERT_NE(pController, nullptr);
    EXPECT_NE(pController->GetFirstOfKind(Kind_Cursor), nullptr);
    EXPECT_TRUE(fs::exists(stage.title.dataFolder / "Temp.gam"));
    // A story node's registered variable, which the exit lets go of.
    tPersistentRef<SLVariableCLASS> variable(SLVariableCLASS::Create());
    SLVariableCLASS* const          apVariables[] = {variable.m_pObject};
    RegMarlowNode6Vars(apVariables);
    ASSERT_EQ(GetMarlowNodeVar(6, 0), variable.m_pObject);

    stage.Exit();
    EXPECT_EQ(GetMarlowNodeVar(6, 0), nullptr);
    EXPECT_EQ(host::text::AddedFontFiles(), ulFontsBefore) << "each font is released once";
    EXPECT_FALSE(fs::exists(stage.title.dataFolder / "Temp.gam"));
    for (const char* pszCompanion : {"Dlg.FOR", "Hcd.FOR", "Jrn.FOR", "Phn.FOR"})
        EXPECT_FALSE(fs::exists(stage.title.dataFolder / pszCompanion)) << pszCompanion << " is removed at exit";
    EXPECT_EQ(Snapshot(stage.title.installFolder), stage.before) << "the game folder is left as it was";
    // The lock went with the exit: another copy may start.
    host::InstanceLock next;
    EXPECT_EQ(next.Acquire(lockFile, reason), host::InstanceLock::Outcome::Taken) << reason;
}

TEST(Startup, EachFailureShowsItsTextStopsAtItsStepAndLeavesTheFilesAlone)
{
    struct Case {
        const char*                        name;
        std::function<void(StartupStage&)> setUp;
        bool                               started;
        ULONG                              step;
        std::string                        lastText;  // empty: no box but the streaming question
    };
    const Case cases[] = {
        {"no error texts", [](StartupStage& s) { fs::remove(s.title.installFolder / "slE.dll"); }, false, 10,
         "Error opening required file slE.dll. Please reinstall Skyloom."},
        {"no game texts", [](StartupStage& s) { fs::remove(s.title.installFolder / "slT.dll"); }, false, 10,
         "slT.dll is missing; reinstall Skyloom"},
        {"every file of the game folder read-only, as copied from a disc",
         [](StartupStage& s) {
             for (const auto& entry : fs::directory_iterator(s.title.installFolder)) {
                 if (entry.is_regular_file())
                     fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                     fs::perm_options::remove);
             }
         },
         true, 19, ""},
        // The program refuses such a folder before start-up; the engine's
        // own path names the files it cannot make, with no assertion.
        {"a data folder that takes no file, even from the super-user",
         [](StartupStage& s) {
             fs::remove_all(s.title.dataFolder);
             fs::create_directory_symlink("/proc/self/fdinfo", s.title.dataFolder);
             // That folder tells no free space; a real one that takes no
             // file has room.
             host::GetDrives().SetFreeSpaceKB('S', 1U << 20);
         },
         false, 12, "Temp.gam is missing; reinstall Skyloom"},
        {"15,359 KB of memory", [](StartupStage& s) { s.machine->memory.totalPhys = 15359ULL << 10; }, false, 14,
         "Skyloom needs more memory than Skyloom has"},
        {"15,360 KB of memory", [](StartupStage& s) { s.machine->memory.totalPhys = 15360ULL << 10; }, true, 19, ""},
        {"374 KB free", [](StartupStage&) { host::GetDrives().SetFreeSpaceKB('G', 374); }, false, 15,
         "Skyloom needs 375 KB free on G:\\"},
        {"375 KB free", [](StartupStage&) { host::GetDrives().SetFreeSpaceKB('G', 375); }, true, 19, ""},
        {"a screen of 600 by 400", [](StartupStage& s) { s.Display().SetScreenSize(600, 400); }, false, 16,
         "Skyloom needs a 640 by 480 screen"},
        {"a screen of 800 by 400", [](StartupStage& s) { s.Display().SetScreenSize(800, 400); }, true, 19, ""},
    };
    for (const Case& c : cases) {
        StartupStage stage;
        c.setUp(stage);
        stage.before = Snapshot(stage.title.installFolder);
        EXPECT_EQ(stage.app.Init() != FALSE, c.started) << c.name;
        EXPECT_EQ(stage.app.GetStartupRecord().ulLastStep, c.step) << c.name;
        // Nothing is copied out of the game folder: assets stay there.
        EXPECT_FALSE(stage.app.AssetVolume() != nullptr && stage.app.AssetVolume()->IsInstalled()) << c.name;
        const std::vector<std::string> texts = stage.Texts();
        ASSERT_FALSE(texts.empty()) << c.name;
        EXPECT_EQ(texts.back(), c.lastText.empty() ? std::string("Run Streaming Version?") : c.lastText) << c.name;
        stage.Exit();
        EXPECT_EQ(Snapshot(stage.title.installFolder), stage.before) << c.name;
        EXPECT_FALSE(fs::exists(stage.title.dataFolder / "Temp.gam")) << c.name;
    }
}

TEST(Startup, ASecondCopyShowsNothingAndLeavesTheFirstOnesFilesAndFonts)
{
    StartupStage stage;
    ASSERT_TRUE(stage.app.Init());
    const std::size_t ulFonts = host::text::AddedFontFiles();
    const std::size_t ulBoxes = stage.Texts().size();
    // The second copy runs in the same session: same module title, same
    // folders.
    SLEngineAppCLASS second{StrCLASS("Skyloom 4.0")};
    second.SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
    StartInfoCLASS info;
    info.m_hInstance = 1;
    ASSERT_TRUE(second.Startup(info));
    EXPECT_FALSE(second.Init());
    EXPECT_EQ(second.GetStartupRecord().ulLastStep, 1U);
    EXPECT_TRUE(second.GetStartupRecord().bOtherInstance);
    second.ExitInstance();
    EXPECT_EQ(stage.Texts().size(), ulBoxes) << "the second copy shows nothing";
    EXPECT_EQ(host::text::AddedFontFiles(), ulFonts);
    EXPECT_TRUE(fs::exists(stage.title.dataFolder / "Temp.gam"));
    EXPECT_EQ(host::GetWindowing().ZOrder().front(), stage.app.MainWindowPtr()->GetHWND())
        << "the first copy's window comes to the front";
}

TEST(Startup, AFontThatCannotBeUsedFromTheGameFolderIsCopiedIntoTheDataFoldersFontsFolder)
{
    StartupStage stage;
    // Its companion file cannot be made in the data folder.
    fs::create_directory(stage.title.dataFolder / "Jrn.FOR");
    stage.before = Snapshot(stage.title.installFolder);
    const std::size_t ulFontsBefore = host::text::AddedFontFiles();
    ASSERT_TRUE(stage.app.Init());
    const auto& fonts = stage.app.GetStartupRecord().aeFonts;
    EXPECT_EQ(fonts[0], EngineStartupRecord::FontSource::GameFolder);
    EXPECT_EQ(fonts[1], EngineStartupRecord::FontSource::FontsFolder);
    EXPECT_EQ(qfToStd(stage.app.GetFontsFolder()), "S:\\Fonts\\");
    EXPECT_EQ(host::text::AddedFontFiles(), ulFontsBefore + 4);
    stage.Exit();
    EXPECT_EQ(host::text::AddedFontFiles(), ulFontsBefore);
    EXPECT_TRUE(fs::exists(stage.title.dataFolder / "Fonts" / "Jrn.ttr")) << "the copy stays";
    EXPECT_EQ(Snapshot(stage.title.installFolder), stage.before);
}

// A game font that cannot be installed (missing, damaged, or with no place
// for its companion or its copy) is bad title input, not a programming
// error: the error text names each such font once, after the text libraries
// open, and play goes on with the default face in its place.
TEST(Startup, AGameFontThatCannotBeInstalledIsNamedOnceAndPlayGoesOn)
{
    using Source = EngineStartupRecord::FontSource;
    struct Case {
        const char*                        name;
        std::function<void(StartupStage&)> setUp;
        std::vector<std::string>           texts;
        std::array<Source, 4>              sources;  // Dlg, Jrn, Phn, Hcd
    };
    const Source G = Source::GameFolder, N = Source::None;
    const Case   cases[] = {
          {"no Dlg.ttr", [](StartupStage& s) { fs::remove(s.title.installFolder / "Dlg.ttr"); }, {"Dlg.ttr is missing; reinstall Skyloom", "Run Streaming Version?"}, {N, G, G, G}},
          {"no Jrn.ttr nor Hcd.ttr",
           [](StartupStage& s) {
             fs::remove(s.title.installFolder / "Jrn.ttr");
             fs::remove(s.title.installFolder / "Hcd.ttr");
         },
           {"Jrn.ttr is missing; reinstall Skyloom", "Hcd.ttr is missing; reinstall Skyloom", "Run Streaming Version?"},
           {G, N, G, N}},
          {"a damaged Phn.ttr", [](StartupStage& s) { std::ofstream(s.title.installFolder / "Phn.ttr") << "not a font"; }, {"Phn.ttr is missing; reinstall Skyloom", "Run Streaming Version?"}, {G, G, N, G}},
          {"no place for Jrn.ttr's companion nor for the fonts folder",
           [](StartupStage& s) {
             fs::create_directory(s.title.dataFolder / "Jrn.FOR");
             std::ofstream(s.title.dataFolder / "Fonts") << "a file where the folder goes";
         },
           {"Jrn.ttr is missing; reinstall Skyloom", "Run Streaming Version?"},
           {G, N, G, G}},
    };
    for (const Case& c : cases) {
        StartupStage stage;
        c.setUp(stage);
        EXPECT_TRUE(stage.app.Init()) << c.name;
        EXPECT_EQ(stage.app.GetStartupRecord().ulLastStep, 19U) << c.name;
        EXPECT_EQ(stage.Texts(), c.texts) << c.name;
        for (std::size_t i = 0; i < c.sources.size(); ++i) {
            EXPECT_EQ(stage.app.GetStartupRecord().aeFonts[i], c.sources[i]) << c.name << ": " << apszGAME_FONTS[i];
            if (c.sources[i] != N)
                continue;
            // Nothing made for a font that cannot be used stays: no
            // companion, no copy.
            const fs::path font(apszGAME_FONTS[i]);
            EXPECT_FALSE(fs::is_regular_file(stage.title.dataFolder / font.stem().concat(".FOR"))) << c.name << ": " << font;
            EXPECT_FALSE(fs::exists(stage.title.dataFolder / "Fonts" / font)) << c.name << ": " << font;
        }
        stage.Exit();
    }
}

// A data disk too full to play on is said alone: the fonts are installed
// after the disk checks, so none is named before and no file of a font is
// made on the full disk; the start-up that stops leaves the data folder
// as it found it.
TEST(Startup, AFullDataDiskIsSaidAloneAndLeavesNothingInTheDataFolder)
{
    StartupStage stage;
    host::GetDrives().SetFreeSpaceKB('S', 374);
    const std::size_t ulFonts = host::text::AddedFontFiles();
    EXPECT_FALSE(stage.app.Init());
    EXPECT_EQ(stage.app.GetStartupRecord().ulLastStep, 12U);
    const std::vector<std::string> texts = stage.Texts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_EQ(texts[0].rfind("Skyloom needs 375 KB free on ", 0), 0u) << texts[0];
    EXPECT_EQ(host::text::AddedFontFiles(), ulFonts);
    stage.Exit();
    EXPECT_TRUE(fs::is_empty(stage.title.dataFolder));
}

// The display set-up on each screen for each preference: the question
// asked (answered No), the mode set and the game area's place. The display
// offers the game's size at 32 and 16 bits and the larger sizes at 16 bits
// only, so the mode set shows whether the present size was kept before the
// game's: only when a question was asked or the depth alone is forced.
TEST(Startup, TheDisplayFollowsTheResolutionAndDepthPreferences)
{
    struct Case {
        CHAR        chRes;
        CHAR        chDepth;
        int         width;
        int         height;
        const char* question;  // null: none
        const char* mode;
        LONG        originX;
        LONG        originY;
    };
    const Case cases[] = {
        {'A', 'A', 640, 480, nullptr, "640x480x32", 0, 0},
        {'A', 'A', 1024, 768, "Change the size for Skyloom?", "1024x768x16", 192, 144},
        {'Y', 'A', 1024, 768, nullptr, "640x480x32", 192, 144},
        {'N', 'A', 1024, 768, nullptr, "640x480x32", 192, 144},
        {'N', 'H', 1024, 768, nullptr, "1024x768x16", 192, 144},
        {'N', 'L', 800, 600, nullptr, "800x600x16", 80, 60},
        {'N', 'N', 800, 400, nullptr, "640x480x32", 80, 0},
        {'Q', 'Q', 1024, 768, nullptr, "640x480x32", 192, 144},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(1, c.chRes) + c.chDepth + " " + std::to_string(c.width);
        StartupStage      stage({}, DisplayPrefs{c.chRes, c.chDepth});
        host::raster::GetDisplayDevice().SetModes(
            {{640, 480, 32}, {640, 480, 16}, {800, 600, 16}, {1024, 768, 16}});
        stage.Display().SetScreenSize(c.width, c.height);
        ASSERT_TRUE(stage.app.Init()) << name;
        std::vector<std::string> questions;
        if (c.question != nullptr)
            questions.emplace_back(c.question);
        questions.emplace_back("Run Streaming Version?");
        EXPECT_EQ(stage.Texts(), questions) << name;
        const host::raster::DisplayMode mode = host::raster::GetDisplayDevice().Current();
        EXPECT_EQ(std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" + std::to_string(mode.bits),
                  c.mode)
            << name;
        EXPECT_EQ(stage.app.GetViewOriginX(), c.originX) << name;
        EXPECT_EQ(stage.app.GetViewOriginY(), c.originY) << name;
    }
}

// The mode change hands the display it made to the movie player; a second
// set-up finds the display made: the change is refused (an assertion
// report), the display stays as it is, and the game area is placed again.
TEST(Startup, TheDisplayIsMadeOnceAndHandedToTheMoviePlayer)
{
    StartupStage stage;
    ASSERT_TRUE(stage.app.Init());
    ScreenCLASS& screen = stage.app.Screen();
    ASSERT_NE(screen.GetDDraw(), nullptr);
    ASSERT_NE(screen.GetPrimarySurface(), nullptr);
    EXPECT_EQ(host::GetMovieServiceState().ddObject, screen.GetDDraw());
    EXPECT_EQ(host::GetMovieServiceState().ddSurface, screen.GetPrimarySurface());

    const host::raster::DisplayMode before = host::raster::GetDisplayDevice().Current();
    stage.Display().SetScreenSize(1024, 768);
    testsupport::ExpectAsserts asserts;
    EXPECT_TRUE(stage.app.SetUpDisplay());
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reports()[0].expression, "m_Screen.ChangeScreenMode(...)");
    const host::raster::DisplayMode after = host::raster::GetDisplayDevice().Current();
    EXPECT_EQ(std::tie(after.width, after.height, after.bits), std::tie(before.width, before.height, before.bits));
    EXPECT_EQ(stage.app.GetViewOriginX(), 192);
    EXPECT_EQ(stage.app.GetViewOriginY(), 144);
}

// Start movies: each 10 s long. The click wait looks for a click only every
// 200 ms of the host clock; keys are looked at between.
struct InjectedInput {
    host::HWND hwnd = 0;
    // The application whose main window takes the input once it exists;
    // null when hwnd is set at once.
    const SLEngineAppCLASS* pApp = nullptr;
    enum Kind { LeftClick,
                MouseMove,
                AltX } kind = LeftClick;
};

void Inject(std::uint32_t, std::uintptr_t user)
{
    const auto&      input = *reinterpret_cast<const InjectedInput*>(user);
    host::Windowing& wm = host::GetWindowing();
    switch (input.kind) {
    case InjectedInput::LeftClick:
        wm.InputMouseButton(input.hwnd, 0, true, 10, 10);
        wm.InputMouseButton(input.hwnd, 0, false, 10, 10);
        break;
    case InjectedInput::MouseMove: wm.InputMouseMove(input.hwnd, 20, 20); break;
    case InjectedInput::AltX:
        wm.InputKey(host::VK_MENU, 0, false, true, false);
        wm.InputKey('X', 0, false, true, false);
        wm.InputKey('X', 0, false, false, false);
        wm.InputKey(host::VK_MENU, 0, false, false, false);
        break;
    }
}

TEST(Startup, StartMoviesPlayAndAClickOrAltXEndsThem)
{
    struct Case {
        const char*                                                name;
        std::vector<std::pair<std::uint32_t, InjectedInput::Kind>> inputs;  // at ms after the main window exists
        std::size_t                                                played;
        std::uint32_t                                              minMs;
        std::uint32_t                                              maxMs;
    };
    const Case cases[] = {
        {"no input: both play to their ends", {}, 2, 20000, 20300},
        // The poll at 200 ms finds nothing; the one at 400 ms finds the click.
        {"a click after 200 ms skips the first", {{300, InjectedInput::LeftClick}}, 2, 10400, 10500},
        {"a click within the first 200 ms is seen at 200 ms", {{50, InjectedInput::LeftClick}}, 2, 10200, 10300},
        {"Alt+X ends them all", {{100, InjectedInput::AltX}}, 1, 100, 200},
    };
    for (const Case& c : cases) {
        StartupStage stage({"intro1.mov", "intro2.mov"});
        // The input comes from timer events once the first movie plays.
        std::vector<InjectedInput> inputs(c.inputs.size());
        host::Clock&               clock = host::GetClock();
        const std::uint32_t        ulStart = clock.MultimediaMs();
        struct Arm {
            static void Fire(std::uint32_t id, std::uintptr_t user)
            {
                auto& input = *reinterpret_cast<InjectedInput*>(user);
                input.hwnd = input.pApp->MainWindowPtr()->GetHWND();
                Inject(id, user);
            }
        };
        for (std::size_t i = 0; i < c.inputs.size(); ++i) {
            inputs[i].kind = c.inputs[i].second;
            inputs[i].pApp = &stage.app;
            EXPECT_NE(host::GetTimers().SetEvent(c.inputs[i].first, 1, &Arm::Fire,
                                                 reinterpret_cast<std::uintptr_t>(&inputs[i]),
                                                 host::Timers::TIME_ONESHOT),
                      0U);
        }
        ASSERT_TRUE(stage.app.Init()) << c.name;
        const std::uint32_t ulTook = clock.MultimediaMs() - ulStart;
        EXPECT_EQ(stage.app.GetPlayedStartMovies().size(), c.played) << c.name;
        EXPECT_GE(ulTook, c.minMs) << c.name;
        EXPECT_LE(ulTook, c.maxMs) << c.name;
        // The input was taken by the wait: none of it reaches the game.
        host::MSG msg;
        EXPECT_FALSE(host::GetWindowing().PeekMessage(msg, stage.app.MainWindowPtr()->GetHWND(), 0x200, 0x209,
                                                      host::PM_NOREMOVE))
            << c.name;
    }
}

// While a start movie plays the window shows its frames only where it is
// placed, centred in the game area: nothing of it at its own top-left.
TEST(Startup, AStartMovieIsDrawnOnlyWhereItIsPlaced)
{
    StartupStage stage({"intro1.mov"});
    // The application's main window as it shows at the timer's time.
    struct Snapshot {
        const SLEngineAppCLASS* pApp;
        host::Frame             seen;

        static void Take(std::uint32_t, std::uintptr_t user)
        {
            auto&                   shot = *reinterpret_cast<Snapshot*>(user);
            const SLEngineAppCLASS* pApp = shot.pApp;
            auto*                   pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
            if (pApp == nullptr || pApp->MainWindowPtr() == nullptr || pDisplay == nullptr)
                return;
            host::GetWindowing().PresentChanged();
            if (const host::Frame* pFrame = pDisplay->LastFrame(pApp->MainWindowPtr()->GetHWND()))
                shot.seen = *pFrame;
        }
    };
    Snapshot     shot{&stage.app, {}};
    host::Frame& seen = shot.seen;
    ASSERT_NE(host::GetTimers().SetEvent(1000, 1, &Snapshot::Take, reinterpret_cast<std::uintptr_t>(&shot),
                                         host::Timers::TIME_ONESHOT),
              0U);
    ASSERT_TRUE(stage.app.Init());
    ASSERT_EQ(stage.app.GetPlayedStartMovies().size(), 1U);
    ASSERT_GT(seen.width, 0);
    // A pixel of one of the movie's frames: red 2N, green 255 - 2N, blue 128.
    const auto isMovie = [&seen](LONG x, LONG y) {
        const host::raster::Argb argb = seen.pixels[std::size_t(y) * std::size_t(seen.width) + std::size_t(x)];
        return host::raster::BlueOf(argb) == 128 && host::raster::GreenOf(argb) + host::raster::RedOf(argb) == 255;
    };
    // The 64 x 48 movie centred in the 640 x 480 game area, by the view origin.
    const LONG lOriginX = stage.app.GetViewOriginX();
    const LONG lOriginY = stage.app.GetViewOriginY();
    EXPECT_TRUE(isMovie(lOriginX + 288 + 32, lOriginY + 216 + 24)) << "the movie where it is placed";
    int iStray = 0;
    for (LONG y = 0; y < 48; ++y) {
        for (LONG x = 0; x < 64; ++x)
            iStray += isMovie(lOriginX + x, lOriginY + y) ? 1 : 0;
    }
    EXPECT_EQ(iStray, 0) << "movie pixels at the movie's own top-left";
}

TEST(Startup, TheSkipIntroPreferencePlaysNoStartMovie)
{
    StartupStage stage({"intro1.mov"});
    ASSERT_TRUE(stage.app.Init());
    ASSERT_EQ(stage.app.GetPlayedStartMovies().size(), 1U);
    stage.app.GamePref()->SetSkipIntro(TRUE);
    stage.app.PlayStartMovie();
    EXPECT_EQ(stage.app.GetPlayedStartMovies().size(), 1U);
}

TEST(Startup, TheStreamingAnswerChoosesEachAssetsSource)
{
    struct Case {
        const char* name;
        int         answer;
        ULONG       transports;  // bits of the deliveries offered
        ULONG       delivery;
        const char* address;  // of the chosen delivery and directory; null: a local file
    };
    const Case cases[] = {
        {"Yes, only HTTP offered", host::Box::IDYES, 1U << 2, 2, "http://www.example.com/Low/Intro/start.mov"},
        {"Yes, RTSP offered", host::Box::IDYES, (1U << 1) | (1U << 2), 1,
         "rtsp://rtsp.example.com/Low/Intro/start.mov"},
        {"Yes, nothing offered: the third try's", host::Box::IDYES, 0, 2,
         "http://www.example.com/Low/Intro/start.mov"},
        {"No, only HTTP offered: its own choice", host::Box::IDNO, 1U << 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        StartupStage stage;
        stage.title.dialogs->ScriptAnswer(c.answer);
        ASSERT_TRUE(stage.app.Init()) << c.name;
        // After the title's own directory texts, which opening the game sets.
        SLAssetRefCLASS::SetTransportServers(StrCLASS("rtsp.example.com/"), StrCLASS("www.example.com/"),
                                             StrCLASS("ftp.example.com/"));
        SLAssetRefCLASS::SetAssetDirectories(StrCLASS("Movies\\"), StrCLASS("Low\\"), StrCLASS("High\\"));
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetFile(StrCLASS("Intro\\start.mov"));
        for (ULONG t = 0; t < 4; ++t)
            ref->SetTransport(t, (c.transports & (1U << t)) != 0 ? TRUE : FALSE);
        stage.app.ChooseAssetSource(*ref.m_pObject);
        EXPECT_EQ(ref->GetRuntimeValue1(), c.delivery) << c.name;
        if (c.address != nullptr) {
            EXPECT_EQ(qfToStd(SLEngineAppCLASS::MakeAssetAddress(*ref.m_pObject, c.delivery, ref->GetRuntimeValue2())),
                      c.address)
                << c.name;
        }
        // A game movie is taken from the same source (a directory without
        // any choice being the first); streaming is refused here.
        const ULONG ulDirectory = ref->GetRuntimeValue2() == 3 ? 0 : ref->GetRuntimeValue2();
        ref->SetRuntimeValue1(9);
        ref->SetRuntimeValue2(9);
        {
            EngineAssetRefCLASS aref(stage.app.Context(), ref.m_pObject, nullptr);
            ASSERT_EQ(aref.GetAssetFormat(), ULONG(AssetFormatCLASS::AForm_QtMovie)) << c.name;
            MessageListCLASS   list;
            MessageType12CLASS start(&aref);
            aref.Start(start, list);
            EXPECT_EQ(ref->GetRuntimeValue1(), c.delivery) << c.name;
            EXPECT_EQ(ref->GetRuntimeValue2(), ulDirectory) << c.name;
            EXPECT_EQ(aref.GetMedia(), nullptr) << c.name;
            MessageType13CLASS stop(&aref);
            aref.Stop(stop, list);
            kerneltest::DeleteMessages(list);
        }
    }
    SLAssetRefCLASS::SetTransportServers(StrCLASS(""), StrCLASS(""), StrCLASS(""));
    SLAssetRefCLASS::SetAssetDirectories(StrCLASS(""), StrCLASS(""), StrCLASS(""));
}

// Answering Yes makes assets that offer no source of their own streamed
// (the third try's delivery, http), and streaming is refused here: a start
// movie with an installed file plays from it; one without is told once, by
// its address, and start-up goes on. A game movie of the same address is
// not told again, and one with a file plays from it.
TEST(Startup, ARefusedStreamFallsBackToTheInstalledFileOrIsToldOnce)
{
    StartupStage stage({"intro1.mov", "intro2.mov"});
    fs::remove(stage.title.installFolder / "intro2.mov");
    stage.title.dialogs->ScriptAnswer(host::Box::IDYES);
    ASSERT_TRUE(stage.app.Init());
    EXPECT_EQ(stage.app.GetStartupRecord().ulLastStep, 19U);
    ASSERT_EQ(stage.app.GetPlayedStartMovies().size(), 1U);
    EXPECT_EQ(qfToStd(stage.app.GetPlayedStartMovies()[0]), "G:\\intro1.mov");
    const std::vector<std::string> told{"Run Streaming Version?", "QTS Error: Unsupported feature"};
    EXPECT_EQ(stage.Texts(), told);

    for (const char* pszFile : {"intro2.mov", "intro1.mov"}) {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetFile(StrCLASS(pszFile));
        EngineAssetRefCLASS aref(stage.app.Context(), ref.m_pObject, nullptr);
        MessageListCLASS    list;
        MessageType12CLASS  start(&aref);
        aref.Start(start, list);
        const bool bInstalled = std::string(pszFile) == "intro1.mov";
        EXPECT_EQ(aref.GetMedia() != nullptr, bInstalled) << pszFile << ": " << aref.GetLoadError();
        EXPECT_EQ(ref->GetRuntimeValue1(), bInstalled ? 0U : 2U) << pszFile;
        MessageType13CLASS stop(&aref);
        aref.Stop(stop, list);
        kerneltest::DeleteMessages(list);
    }
    EXPECT_EQ(stage.Texts(), told);
}

}  // namespace

namespace {

// A window class under the program's name whose windows refuse to be made.
host::LRESULT RefuseCreation(host::HWND hwnd, std::uint32_t msg, host::WPARAM wParam, host::LPARAM lParam)
{
    if (msg == host::WM_CREATE)
        return -1;
    return host::Windowing::DefWindowProc(hwnd, msg, wParam, lParam);
}

// A screen of a depth the game cannot draw at stops the start-up at the
// display with text 1; a main window that cannot be made stops it at step
// 8 with a system-modal box, before the error texts are open.
TEST(Startup, AScreenOfAnotherDepthOrNoMainWindowStopsTheStart)
{
    {
        StartupStage stage;
        host::raster::GetDisplayDevice().SetModes({{640, 480, 8}});
        ASSERT_TRUE(host::raster::GetDisplayDevice().SetMode({640, 480, 8}));
        ScreenCLASS::ForgetBpp();
        testsupport::ExpectAsserts asserts;  // the refused mode change
        EXPECT_FALSE(stage.app.Init());
        EXPECT_EQ(stage.app.GetStartupRecord().ulLastStep, 16U);
        const std::vector<std::string> texts = stage.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), "Skyloom needs 16, 24 or 32 bits");
        const host::MessageBoxRequest& box = stage.title.dialogs->Requests().back();
        EXPECT_EQ(box.caption, "Skyloom 4.0");
        EXPECT_EQ(box.style, std::uint32_t(host::Box::OK)) << "owned by the main window, not system-modal";
        EXPECT_EQ(box.owner, std::uintptr_t(stage.app.GetMainWindowHandle()));
        EXPECT_NE(box.owner, 0U);
        stage.Exit();
    }
    {
        StartupStage            stage;
        const std::string       name = qfToStd(stage.app.GetModuleTitle());
        host::WindowClassRecord record;
        record.lpfnWndProc = &RefuseCreation;
        record.hInstance = ApplicationCLASS::GetInstance();
        record.lpszClassName = name.c_str();
        ASSERT_TRUE(host::GetWindowing().RegisterClass(record));
        EXPECT_FALSE(stage.app.Init());
        EXPECT_EQ(stage.app.GetStartupRecord().ulLastStep, 8U);
        const std::vector<host::MessageBoxRequest>& requests = stage.title.dialogs->Requests();
        ASSERT_EQ(requests.size(), 1U) << "nothing is asked after the failure";
        EXPECT_EQ(requests[0].text, "Text 16 is missing from the text library.");
        EXPECT_EQ(requests[0].caption, "Skyloom 4.0");
        EXPECT_EQ(requests[0].style, std::uint32_t(host::Box::OK | host::Box::SYSTEMMODAL));
        EXPECT_EQ(requests[0].owner, 0U);
        stage.Exit();
        (void)host::GetWindowing().UnregisterClass(name, ApplicationCLASS::GetInstance());
    }
}

}  // namespace

namespace {

// The message kernel with a hook before each message pass: the pass at the
// end of start-up is the first, each main-loop frame's the next.
class HookedMessages final : public EngineMessagesCLASS {
public:
    HookedMessages(std::unique_ptr<EngineMessagesCLASS> pInner, std::function<void(int)> before)
        : m_pInner(std::move(pInner)), m_before(std::move(before))
    {
    }
    void    QueueInput(const EngineInputCLASS& input) override { m_pInner->QueueInput(input); }
    void    PostTimerExpired(LONG lTimerId) override { m_pInner->PostTimerExpired(lTimerId); }
    void    MoveInputToMain() override { m_pInner->MoveInputToMain(); }
    void    AppendMessages(MessageListCLASS& list) override { m_pInner->AppendMessages(list); }
    Boolean HasMessages() override { return m_pInner->HasMessages(); }
    void    ProcessMessages() override
    {
        m_before(++m_passes);
        m_pInner->ProcessMessages();
    }
    void                   TaskPlayingMovies() override { m_pInner->TaskPlayingMovies(); }
    Boolean                IsGameControlPending() override { return m_pInner->IsGameControlPending(); }
    Boolean                IsDiscSwapPending() override { return m_pInner->IsDiscSwapPending(); }
    Boolean                ReleaseForDiscSwap() override { return m_pInner->ReleaseForDiscSwap(); }
    Boolean                IsPaused() override { return m_pInner->IsPaused(); }
    void                   Resume() override { m_pInner->Resume(); }
    void                   DropUndelivered() override { m_pInner->DropUndelivered(); }
    EngineControllerCLASS* GetController() override { return m_pInner->GetController(); }

private:
    std::unique_ptr<EngineMessagesCLASS> m_pInner;
    std::function<void(int)>             m_before;
    int                                  m_passes = 0;
};

class HookedMessagesFactory final : public apptest::ForwardingFactory<SLEngineMemberFactoryCLASS> {
public:
    HookedMessagesFactory(SLEngineAppCLASS& app, std::function<void(int)> before)
        : ForwardingFactory(app, std::make_unique<EnginePresentationFactoryCLASS>()), m_before(std::move(before))
    {
    }
    std::unique_ptr<EngineMessagesCLASS> MakeEngineController(EngineContextCLASS& context) override
    {
        return std::make_unique<HookedMessages>(m_inner.MakeEngineController(context), m_before);
    }

private:
    std::function<void(int)> m_before;
};

// A database error met at start-up, or in a main-loop frame, stops the run
// with text 15 naming the file it was raised on (the working copy named as
// the new-game file it came from), once, and exit code 3; the exit that
// follows goes through and closes the game.
TEST(Startup, ADatabaseErrorAtStartUpOrInPlayStopsWithTheFileNamedAndExitCode3)
{
    struct Case {
        const char* name;
        int         pass;     // 1: start-up's message pass; 2: the first frame's
        bool        working;  // raised on the working copy, else on the static file
        const char* text;
    };
    const Case cases[] = {
        {"start-up, static file", 1, false, "SL.hdb is missing; reinstall Skyloom"},
        {"start-up, working copy", 1, true, "SL.gam is missing; reinstall Skyloom"},
        {"frame, static file", 2, false, "SL.hdb is missing; reinstall Skyloom"},
        {"frame, working copy", 2, true, "SL.gam is missing; reinstall Skyloom"},
    };
    for (const Case& c : cases) {
        StartupStage stage;
        auto         raise = [&stage, &c](int pass) {
            auto* pGame = dynamic_cast<EngineGameCLASS*>(stage.app.Game());
            if (pass != c.pass || pGame == nullptr)
                return;
            SLGameDataCLASS&  gdat = *pGame->GetGameData();
            CQuorCurrentScope current(c.working ? gdat.GetDynamicDb() : gdat.GetStaticDb());
            QuorCorrupt("record", 0, 0, "damaged");
        };
        stage.app.SetMemberFactory(std::make_unique<HookedMessagesFactory>(stage.app, raise));
        INT iExitCode = 0;
        if (c.pass == 1) {
            EXPECT_FALSE(stage.app.InitInstance()) << c.name;
            iExitCode = iEXIT_UNPLAYABLE;
        } else {
            ASSERT_TRUE(stage.app.InitInstance()) << c.name;
            iExitCode = stage.app.Run();
        }
        EXPECT_EQ(iExitCode, iEXIT_UNPLAYABLE) << c.name;
        EXPECT_EQ(stage.Texts(), (std::vector<std::string>{"Run Streaming Version?", c.text})) << c.name;
        stage.Exit();
        EXPECT_EQ(stage.Texts().size(), 2U) << c.name << ": the exit says nothing more";
        EXPECT_FALSE(stage.app.IsGameOpen()) << c.name;
        EXPECT_FALSE(fs::exists(stage.title.dataFolder / "Temp.gam")) << c.name;
    }
}

}  // namespace
