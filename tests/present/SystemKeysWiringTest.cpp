/*
 * Drives a running engine with synthetic Alt-key presses and checks what the pause, quit,
 * diagnostic, volume and caption keys change. A fixture builds a game title on a scoped host,
 * starts the application on it and opens a new game; each test then presses keys and reads the
 * result from the controller, graphics, preferences, dialogs or the presented frame. Tests must
 * check that startup worked and call NewGame before pressing a key. Window, message and raster
 * state is global to the process, so the fixture's destructor has to undo it before the next test
 * starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "engine/present/EngineSystemKeysCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "host/AudioGain.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/support/MovieFixtures.h"

// The Alt keys through the real presentation: a new game on the test title
// whose first view plays a movie, keys pressed in the main window.
namespace {

// The variable the status line shows (the test title has it), and the
// value the tests give it.
constexpr QuorID kidStatusVariable = 1411;
constexpr LONG   klStatusValue = -7;

// Owns one application run. Startup can fail without throwing: bStarted then stays false, and the
// destructor still has to work on the half-started application.
class KeysApp {
public:
    explicit KeysApp(const char* pszViewMovie)
        : title([](gdtest::GameWorld& world, SLViewCLASS& view) {
              // Gives the view a list of one asset reference to a fixed name, so a test picks its
              // movie by which fixture is copied to view.mov, not by changing the title.
              view.SetAssetRefListDbId(world.AddAssetRefList({world.AddAssetRef("view", "view.mov")}));
          })
    {
        (void)displaytest::UseFreshDisplay();
        // Copied without an overwrite option, so this throws if the install folder already holds a
        // view.mov.
        std::filesystem::copy_file(testsupport::MovieFixture(pszViewMovie), title.installFolder / "view.mov");
        // The factory has to be in place before Startup and InitInstance, so that they run with
        // the real presentation.
        app.SetMemberFactory(
            std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<EnginePresentationFactoryCLASS>()));
        StartInfoCLASS info;
        info.m_hInstance = 1;
        // InitInstance runs only if Startup succeeded.
        bStarted = app.Startup(info) && app.InitInstance();
    }
    // Tears down from the inside out: keys, game, engine elements, application, then the raster
    // devices. The key releases come first because Key needs the main window and the message
    // queue.
    ~KeysApp()
    {
        Key(host::VK_SHIFT, false);
        Key(host::VK_MENU, false);
        MessageListCLASS::ClearPendingGameControl();
        if (pGame != nullptr)
            pGame->Close();
        // There may be no controller if startup failed, hence the check before Controller()
        // dereferences it.
        if (app.EngineController() != nullptr)
            Controller().ReleaseAll();
        app.ExitInstance();
        app.Terminate();
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
    }
    KeysApp(const KeysApp&) = delete;
    KeysApp& operator=(const KeysApp&) = delete;

    EngineControllerCLASS& Controller() { return *app.EngineController()->GetController(); }
    EngineGraphicsCLASS&   Graphics() { return *dynamic_cast<EngineGraphicsCLASS*>(app.EngineGraphics()); }
    EnginePrefCLASS&       Pref() { return *app.GamePref(); }
    bool                   NewGame()
    {
        // Stored before the steps that can fail, so the destructor closes the game even when this
        // method returns false halfway.
        pGame = dynamic_cast<EngineGameCLASS*>(app.Game());
        if (pGame == nullptr || !host::GetDrives().SetCurrentDir("G:\\"))
            return false;
        pGame->SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
        MessageListCLASS unused;
        if (!pGame->Open() || !pGame->NewGame(unused))
            return false;
        app.SetGameOpen(TRUE);
        if (!sessiontest::SettleFrames(app))
            return false;
        // Looked up only once the game is open and its frames have settled; a title without the
        // variable makes NewGame fail here rather than later in the status line test.
        tPersistentRef<SLVariableCLASS> status(FindSLObject<SLVariableCLASS>(kSLVariableClass, kidStatusVariable));
        if (status.m_pObject == nullptr)
            return false;
        status->SetLong(klStatusValue, SLGameDataCLASS::GetCurrent());
        return true;
    }
    // A key pressed or let go in the main window, delivered at once.
    void Key(std::uint32_t vk, bool bDown)
    {
        host::Windowing& wm = host::GetWindowing();
        // Focus goes to the main window before each key so the input lands there. The window can
        // be null when the destructor runs after a failed start.
        if (app.MainWindowPtr() != nullptr)
            wm.SetFocus(app.MainWindowPtr()->GetHWND());
        wm.InputKey(vk, 0, false, bDown, false);
        host::MSG msg;
        // Empties the whole queue, not just the key's own message, so the effects of the handlers
        // are visible when Key returns.
        while (wm.PeekMessage(msg, 0, 0, 0, host::PM_REMOVE)) {
            wm.TranslateMessage(msg);
            wm.DispatchMessage(msg);
        }
    }
    // Alt+key, with Shift held too when bShift.
    void AltKey(std::uint32_t vk, bool bShift = false)
    {
        // Modifiers go down before the key and come up after it, in reverse order, so the key's
        // down and up both arrive with Alt held.
        Key(host::VK_MENU, true);
        if (bShift)
            Key(host::VK_SHIFT, true);
        Key(vk, true);
        Key(vk, false);
        if (bShift)
            Key(host::VK_SHIFT, false);
        Key(host::VK_MENU, false);
    }
    // The window's last frame, presented by a turn of the message loop.
    const host::Frame* Frame()
    {
        // PM_NOREMOVE leaves a waiting message in the queue, so taking a frame consumes no input.
        host::MSG msg;
        (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
        auto* pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
        return pDisplay != nullptr ? pDisplay->LastFrame(app.MainWindowPtr()->GetHWND()) : nullptr;
    }
    EngineAssetRefCLASS* ViewRef() { return dynamic_cast<EngineAssetRefCLASS*>(Controller().GetFirstOfKind(Kind_AssetRef)); }

    // Declaration order matters: the host is made first and the application last, so the
    // application is destroyed while the title and host still exist.
    testsupport::ScopedHost scoped;
    sessiontest::Title      title;
    SLEngineAppCLASS        app{StrCLASS("Skyloom 4.0")};
    EngineGameCLASS*        pGame = nullptr;
    bool                    bStarted = false;
};

TEST(SystemKeysWiring, AltPPausesTheGameWithTheScreenDimmedUnderPaused)
{
    KeysApp keys("view600.mov");
    ASSERT_TRUE(keys.bStarted);
    EXPECT_NE(dynamic_cast<EngineSystemKeysCLASS*>(keys.app.SystemKeys()), nullptr);
    ASSERT_TRUE(keys.NewGame());
    keys.AltKey('P');
    EXPECT_TRUE(keys.Controller().IsPaused());
    ASSERT_TRUE(sessiontest::SettleFrames(keys.app));
    keys.app.Idle();
    const host::Frame* pFrame = keys.Frame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(presenttest::MatchesGolden(*pFrame, "alt-p-paused"));
    EXPECT_TRUE(keys.Graphics().GetDrawSurface().IsLayerInserted(&keys.Graphics().PauseLayer()));

    // Alt+P again resumes: the text and the dimming go.
    keys.AltKey('P');
    EXPECT_FALSE(keys.Controller().IsPaused());
    EXPECT_FALSE(keys.Graphics().GetDrawSurface().IsLayerInserted(&keys.Graphics().PauseLayer()));
    ASSERT_TRUE(sessiontest::SettleFrames(keys.app));
    keys.app.Idle();
    pFrame = keys.Frame();
    ASSERT_NE(pFrame, nullptr);
    // One pixel of the view, at offset 320, 200 from its origin, is enough to show the picture
    // back at its undimmed colour.
    EXPECT_EQ(ScreenPixel(*pFrame, keys.app.GetViewOriginX(), keys.app.GetViewOriginY(), 320, 200), 0xE6E6E6u);
}

TEST(SystemKeysWiring, AltXSuspendsEveryElementAndTheLoopEndsWithTheQuit)
{
    KeysApp keys("view600.mov");
    ASSERT_TRUE(keys.bStarted);
    ASSERT_TRUE(keys.NewGame());
    std::vector<EngineElementCLASS*> live;
    for (LONG lKind = 0; lKind < static_cast<LONG>(ulENGINE_KINDS); ++lKind) {
        EngineControllerCLASS::ElementList& list = keys.Controller().GetList(lKind);
        // Cursors are left out of the check on suspended elements.
        if (lKind != Kind_Cursor)
            qfEach(list, [&](EngineElementCLASS* pElement) {
                live.push_back(pElement);
                return FALSE;
            });
    }
    // Without this, an empty list would let the suspension loop pass without checking anything.
    ASSERT_FALSE(live.empty());
    keys.AltKey('X');
    for (EngineElementCLASS* pElement : live)
        EXPECT_TRUE(pElement->IsSuspended()) << pElement->GetKind();
    EXPECT_TRUE(MessageListCLASS::IsGameControlPending());
    EXPECT_EQ(keys.Graphics().LetterBox().GetMode(), 1u);
    // The per-frame step carries the quit out: the window closes and the
    // loop ends.
    EXPECT_EQ(keys.app.Run(), 0);
    EXPECT_FALSE(MessageListCLASS::IsGameControlPending());
}

TEST(SystemKeysWiring, TheShiftKeysSwitchTheDiagnosticsAndShowTheStatusLine)
{
    KeysApp keys("view600.mov");
    ASSERT_TRUE(keys.bStarted);
    ASSERT_TRUE(keys.NewGame());
    EngineGraphicsCLASS& gfx = keys.Graphics();
    // Without Shift the same letters must change nothing and open no dialog.
    for (std::uint32_t vk : {std::uint32_t('F'), std::uint32_t('H'), std::uint32_t('I')})
        keys.AltKey(vk);
    EXPECT_FALSE(gfx.IsFrameRateShown());
    EXPECT_FALSE(gfx.IsRectTrackerShown());
    EXPECT_TRUE(keys.title.dialogs->Requests().empty());

    keys.AltKey('F', true);
    keys.AltKey('H', true);
    keys.AltKey('I', true);
    EXPECT_TRUE(gfx.IsFrameRateShown());
    EXPECT_TRUE(gfx.IsRectTrackerShown());
    ASSERT_EQ(keys.title.dialogs->Requests().size(), 1u);
    // The -7 is klStatusValue, set by NewGame, so the line proves that the live variable is read.
    const std::string expected = "Node " + std::to_string(keys.title.idNode) + ": -7 0 0 0";
    EXPECT_EQ(keys.title.dialogs->Requests()[0].text, expected);
    // The second press switches each display off again.
    keys.AltKey('F', true);
    keys.AltKey('H', true);
    EXPECT_FALSE(gfx.IsFrameRateShown());
    EXPECT_FALSE(gfx.IsRectTrackerShown());
}

TEST(SystemKeysWiring, TheVolumeKeysReachThePlayingMediaAndTheOutput)
{
    KeysApp keys("view600.mov");
    ASSERT_TRUE(keys.bStarted);
    ASSERT_TRUE(keys.NewGame());
    EngineAssetRefCLASS* pRef = keys.ViewRef();
    ASSERT_NE(pRef, nullptr);
    ASSERT_NE(pRef->GetMedia(), nullptr);
    ASSERT_EQ(pRef->GetAssetFormat(), ULONG(AssetFormatCLASS::AForm_QtMovie));
    // A movie takes the dialog volume; the game volume is the output's.
    keys.Pref().SetDialogVolume(VolumeCLASS(37));
    keys.AltKey('5');
    EXPECT_EQ(keys.Pref().GetGameVolume().Get(), 55);
    EXPECT_EQ(pRef->GetMedia()->GetVolume().Get(), 37);
    // The gain's upper 16 bits hold one channel: 55 * 0.01 * 65535 is 36044.25, cut to 36044.
    EXPECT_EQ(host::GetAudioOutputGain() >> 16, static_cast<std::uint32_t>(55 * 0.01 * 65535.0));
}

TEST(SystemKeysWiring, AltCLaysTheLetterBoxOutForCaptionsAndShowsTheCaptionTracks)
{
    KeysApp keys("multitrack.mov");
    ASSERT_TRUE(keys.bStarted);
    ASSERT_TRUE(keys.NewGame());
    // Starts from a known off state, so the first Alt+C must turn captions on.
    keys.Pref().SetClosedCaptioning(FALSE);
    ASSERT_NE(EngineLetterBoxCLASS::LetterBoxOf(keys.app.Context()), nullptr);
    BitImageViewPortCLASS& bvp = *EngineLetterBoxCLASS::LetterBoxOf(keys.app.Context());
    keys.AltKey('C');
    EXPECT_TRUE(keys.Pref().GetClosedCaptioning());
    // With captions on, the view port is 20 rows taller, 260 against 240.
    EXPECT_EQ(bvp.GetRect(), RectCLASS(0, 0, 600, 260));
    EngineAssetRefCLASS* pRef = keys.ViewRef();
    ASSERT_NE(pRef, nullptr);
    EXPECT_TRUE(pRef->ShowCaptionTracks(TRUE));
    keys.AltKey('C');
    EXPECT_FALSE(keys.Pref().GetClosedCaptioning());
    EXPECT_EQ(bvp.GetRect(), RectCLASS(0, 0, 600, 240));

    // The text tracks' quality follows the high-quality video option.
    auto* pMovie = dynamic_cast<QtCLASS*>(pRef->GetMedia());
    ASSERT_NE(pMovie, nullptr);
    // The track count serves as "not found", since valid indexes lie below it; with several text
    // tracks the last one is used.
    ULONG ulText = pMovie->GetTrackCount();
    for (ULONG i = 0; i < pMovie->GetTrackCount(); ++i) {
        if (pMovie->GetTrackMediaType(i) == MType_Text)
            ulText = i;
    }
    ASSERT_LT(ulText, pMovie->GetTrackCount());
    for (Boolean bHigh : {TRUE, FALSE}) {
        keys.Pref().SetHighQualityVideo(bHigh);
        MessageListCLASS list;
        keys.app.ApplyPreferences(&keys.Pref(), list);
        // Applying the preferences only fills the list; handing it to the controller carries the
        // change to the movie.
        keys.app.EngineController()->AppendMessages(list);
        EXPECT_EQ(pMovie->GetTrackQuality(ulText).GetDWORD(), bHigh ? 192u : 64u);
    }
}

}  // namespace
