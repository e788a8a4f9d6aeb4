#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/PicFlicCacheCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/present/EngineSystemBoxHostCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/support/MovieFixtures.h"

// The application made by the engine's member factory with the
// presentation's installs the presentation's services, makes the kernel's
// engine asset references through it, and clears the presentation's caches
// and statics at a reset, before a disc request and at exit.
namespace {

// A started application made with both factories on the test title; its
// start view plays "view.mov" when given a movie fixture.
class WiredApp {
public:
    explicit WiredApp(const char* pszViewMovie = nullptr)
        : title(
              [pszViewMovie](gdtest::GameWorld& world, SLViewCLASS& view) {
                  if (pszViewMovie != nullptr)
                      view.SetAssetRefListDbId(world.AddAssetRefList({world.AddAssetRef("view", "view.mov")}));
              })
    {
        (void)displaytest::UseFreshDisplay();
        if (pszViewMovie != nullptr)
            std::filesystem::copy_file(testsupport::MovieFixture(pszViewMovie), title.installFolder / "view.mov");
        auto pFactory =
            std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<EnginePresentationFactoryCLASS>());
        pMembers = pFactory.get();
        app.SetMemberFactory(std::move(pFactory));
        StartInfoCLASS info;
        info.m_hInstance = 1;
        bStarted = app.Startup(info) && app.InitInstance();
    }
    ~WiredApp()
    {
        if (!bExited)
            Exit();
        host::raster::ResetDisplayDevice();
        host::raster::ResetGdi();
    }
    WiredApp(const WiredApp&) = delete;
    WiredApp& operator=(const WiredApp&) = delete;

    EngineControllerCLASS& Controller() { return *app.EngineController()->GetController(); }
    // Opens the title and starts a new game, turning the loop until the
    // start's messages are processed.
    bool NewGame()
    {
        pGame = dynamic_cast<EngineGameCLASS*>(app.Game());
        if (pGame == nullptr)
            return false;
        // The assets are looked for in the current folder.
        if (!host::GetDrives().SetCurrentDir("G:\\"))
            return false;
        pGame->SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
        MessageListCLASS unused;
        if (!pGame->Open() || !pGame->NewGame(unused))
            return false;
        return sessiontest::SettleFrames(app);
    }
    void Exit()
    {
        bExited = true;
        if (pGame != nullptr)
            pGame->Close();
        if (app.EngineController() != nullptr)
            Controller().ReleaseAll();
        app.ExitInstance();
        app.Terminate();
    }

    testsupport::ScopedHost     scoped;
    sessiontest::Title          title;
    SLEngineAppCLASS            app{StrCLASS("Skyloom 4.0")};
    SLEngineMemberFactoryCLASS* pMembers = nullptr;
    EngineGameCLASS*            pGame = nullptr;
    bool                        bStarted = false;
    bool                        bExited = false;
};

TEST(PresentationWiring, ANewGameShowsItsFirstViewsMovieThroughThePresentationsOwnClasses)
{
    WiredApp wired("view600.mov");
    ASSERT_TRUE(wired.bStarted);
    EXPECT_NE(dynamic_cast<EnginePresentationServicesCLASS*>(&EngineActionServicesCLASS::Get()), nullptr);
    EXPECT_NE(dynamic_cast<EngineSystemBoxHostCLASS*>(SystemBoxCLASS::GetHost()), nullptr);
    ASSERT_TRUE(wired.NewGame());

    auto* pView = dynamic_cast<EngineViewCLASS*>(wired.Controller().GetFirstOfKind(Kind_View));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetID(), wired.title.idViewA);
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(wired.Controller().GetFirstOfKind(Kind_AssetRef));
    ASSERT_NE(pRef, nullptr);
    ASSERT_NE(pRef->GetMedia(), nullptr);
    EXPECT_TRUE(pRef->GetMedia()->IsPlaying());
    // A save keeps the view's movie.
    PlayAssetRecord record;
    EXPECT_TRUE(EngineActionServicesCLASS::Get().GetViewMovieRecord(*pView, record));
    EXPECT_EQ(static_cast<QuorID>(record.lAssetRefId), pRef->GetID());

    // The movie fills the view area of the headless main window, which
    // shows the top left of the screen; black around it.
    wired.app.Idle();
    host::MSG msg;
    (void)host::GetWindowing().PeekMessage(msg, 0, 0, 0, host::PM_NOREMOVE);
    auto* pDisplay = dynamic_cast<host::HeadlessDisplay*>(&host::GetWindowing().GetDisplay());
    ASSERT_NE(pDisplay, nullptr);
    const host::Frame* pFrame = pDisplay->LastFrame(wired.app.MainWindowPtr()->GetHWND());
    ASSERT_NE(pFrame, nullptr);
    const LONG lX = wired.app.GetViewOriginX();
    const LONG lY = wired.app.GetViewOriginY();
    auto       at = [&](LONG x, LONG y) { return ScreenPixel(*pFrame, lX, lY, x, y); };
    EXPECT_EQ(at(20, 90), 0xF0C020u);
    EXPECT_EQ(at(320, 200), 0xE6E6E6u);
    EXPECT_EQ(at(19, 90), 0u);
    EXPECT_EQ(at(20, 89), 0u);

    // An asset action's stop halts the view's movie where it is.
    EngineActionServicesCLASS::Get().StopAssetRef(*pRef);
    EXPECT_FALSE(pRef->GetMedia()->IsPlaying());

    // The exit puts the neutral services back.
    wired.Exit();
    EXPECT_EQ(dynamic_cast<EnginePresentationServicesCLASS*>(&EngineActionServicesCLASS::Get()), nullptr);
    EXPECT_EQ(SystemBoxCLASS::GetHost(), nullptr);
}

// A cached movie that does nothing.
class QuietMedia final : public MediaCLASS {
public:
    Boolean   Load(const FileSpecCLASS& /*fs*/) override { return TRUE; }
    void      Unload() override {}
    Boolean   IsLoaded() override { return TRUE; }
    void      Stop() override {}
    MediaType GetMediaType() override { return MediaType{}; }
    ULONG     GetKBytes() override { return 0; }
};

// Puts an unused movie into the movie cache and an open file into the
// picture-flic cache.
void FillCaches()
{
    const FileSpecCLASS fsMovie(StrCLASS("G:\\unused.mov"));
    EngineAssetRefCLASS::GetMovieCache().Add(fsMovie, std::make_unique<QuietMedia>(), 600);
    (void)EngineAssetRefCLASS::GetMovieCache().Release(fsMovie);
    (void)EngineAssetRefCLASS::GetPicFlicCache().Add(FileSpecCLASS(StrCLASS("G:\\open.pff")),
                                                     std::make_unique<PicFlicFileCLASS>());
}

// The disc the swap asks for is never set.
class NoDisc final : public DiscRequestCLASS {
public:
    ULONG RequestDisc(ULONG /*ulDisc*/, Boolean /*bWait*/) override { return 4; }
    void  SetDisc(ULONG /*ulDisc*/) override {}
};

TEST(PresentationWiring, AResetADiscRequestAndTheExitClearThePresentationsCaches)
{
    WiredApp wired;
    ASSERT_TRUE(wired.bStarted);
    MediaCacheCLASS&   movies = EngineAssetRefCLASS::GetMovieCache();
    PicFlicCacheCLASS& files = EngineAssetRefCLASS::GetPicFlicCache();

    // A game reset lets go of the unused movies and closes the files.
    FillCaches();
    wired.pMembers->Links().PurgeCaches();
    EXPECT_EQ(movies.GetCount(), 0u);
    EXPECT_EQ(files.GetCount(), 0u);

    // A disc request lets go of the unused movies only.
    FillCaches();
    NoDisc noDisc;
    wired.app.SetDiscRequest(&noDisc);
    MessageListCLASS toPlace;
    MessageListCLASS::PostSwapDisc(2, 0, toPlace, 0, 0, 0, 0);
    wired.app.ProcessDiscSwap();
    EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending());
    EXPECT_EQ(movies.GetCount(), 0u);
    EXPECT_EQ(files.GetCount(), 1u);
    EngineAssetRefCLASS::ClearPicFlicCache();

    // The exit lets go of the unused movies, the view's registered
    // variables and the preloaded cursors.
    FillCaches();
    tPersistentRef<SLVariableCLASS> state(SLVariableCLASS::Create());
    EngineViewCLASS::RegViewState(state.m_pObject);
    EngineAssetRefCLASS::PreloadCursors(7);
    wired.Exit();
    EXPECT_EQ(movies.GetCount(), 0u);
    EXPECT_EQ(EngineViewCLASS::GetViewStateVariable(), nullptr);
    EXPECT_FALSE(EngineAssetRefCLASS::IsPreloadedCursor(7));
    EngineAssetRefCLASS::ClearPicFlicCache();
}

TEST(PresentationWiring, ANewGameMakesTheInventoryPanelOverTheBottomOfTheScreen)
{
    // Under preference V the panel's roll-over shows nothing and the title
    // shows the panel at once.
    const struct {
        CHAR    chInventory;
        Boolean bNoRolloverShow;
    } cases[] = {{'V', TRUE}, {'H', FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chInventory);
        WiredApp wired;
        ASSERT_TRUE(wired.bStarted);
        ASSERT_NE(wired.app.GamePref(), nullptr);
        wired.app.GamePref()->SetInventory(c.chInventory);
        ASSERT_TRUE(wired.NewGame());
        auto* pPanel = dynamic_cast<EngineInventoryPanelCLASS*>(wired.Controller().GetFirstOfKind(Kind_InventoryPanel));
        ASSERT_NE(pPanel, nullptr);
        RectCLASS rc;
        EXPECT_TRUE(pPanel->GetScreenRect(rc));
        EXPECT_EQ(rc, RectCLASS(0, 420, 640, 480));
        EXPECT_EQ(pPanel->IsNoRolloverShow(), c.bNoRolloverShow);
        EXPECT_EQ(pPanel->IsShown(), c.bNoRolloverShow);
    }
}

}  // namespace
