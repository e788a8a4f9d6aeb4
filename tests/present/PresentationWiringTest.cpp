#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/MediaCacheCLASS.h"
#include "engine/app/PicFlicCacheCLASS.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/app/SystemBoxCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/present/EngineSystemBoxHostCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/display/PicFlicFileCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/WiredApp.h"
#include "tests/support/MovieFixtures.h"

// The application made by the engine's member factory with the
// presentation's installs the presentation's services, makes the kernel's
// engine asset references through it, and clears the presentation's caches
// and statics at a reset, before a disc request and at exit.
namespace {

// The test session's title; its start view plays the file ("view.mov"), a
// copy of the movie fixture, when given one.
class ViewMovieTitle : public sessiontest::Title {
public:
    ViewMovieTitle(const char* pszViewMovie, const char* pszFile)
        : sessiontest::Title([pszViewMovie, pszFile](gdtest::GameWorld& world, SLViewCLASS& view) {
              if (pszViewMovie != nullptr)
                  view.SetAssetRefListDbId(world.AddAssetRefList({world.AddAssetRef("view", pszFile)}));
          })
    {
        if (pszViewMovie != nullptr)
            std::filesystem::copy_file(testsupport::MovieFixture(pszViewMovie), installFolder / pszFile);
    }
};

class WiredSessionApp : public WiredApp<ViewMovieTitle> {
public:
    explicit WiredSessionApp(const char* pszViewMovie = nullptr, const char* pszFile = "view.mov")
        : WiredApp<ViewMovieTitle>(pszViewMovie, pszFile)
    {
    }
};

TEST(PresentationWiring, ANewGameShowsItsFirstViewsMovieThroughThePresentationsOwnClasses)
{
    WiredSessionApp wired("view600.mov");
    ASSERT_TRUE(wired.bStarted);
    // The application's context holds the presentation's services and the
    // modules while they live.
    const EngineContextCLASS& context = wired.app.Context();
    EXPECT_NE(dynamic_cast<EnginePresentationServicesCLASS*>(&context.ActionServices()), nullptr);
    EXPECT_NE(dynamic_cast<EngineSystemBoxHostCLASS*>(SystemBoxCLASS::GetHost(context)), nullptr);
    EXPECT_EQ(context.Controller(), wired.app.EngineController()->GetController());
    ASSERT_NE(context.Graphics(), nullptr);
    EXPECT_EQ(context.Graphics(), dynamic_cast<EngineGraphicsCLASS*>(wired.app.EngineGraphics()));
    ASSERT_NE(context.AssetVolume(), nullptr);
    EXPECT_EQ(context.AssetVolume(), wired.app.AssetVolume());
    ASSERT_NE(context.Preferences(), nullptr);
    EXPECT_EQ(context.Preferences(), wired.app.GamePref());
    ASSERT_NE(context.GameText(), nullptr);
    EXPECT_EQ(context.GameText(), wired.app.GameText());
    EXPECT_EQ(context.GameState(), &wired.app.EngineGameState());
    EXPECT_EQ(context.App(), &wired.app);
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
    EXPECT_TRUE(context.ActionServices().GetViewMovieRecord(*pView, record));
    EXPECT_EQ(static_cast<QuorID>(record.lAssetRefId), pRef->GetID());

    // The movie fills the view area of the headless main window, which
    // shows the top left of the screen; black around it.
    const host::Frame* pFrame = wired.ShowFrame();
    ASSERT_NE(pFrame, nullptr);
    const LONG lX = wired.app.GetViewOriginX();
    const LONG lY = wired.app.GetViewOriginY();
    auto       at = [&](LONG x, LONG y) { return ScreenPixel(*pFrame, lX, lY, x, y); };
    EXPECT_EQ(at(20, 90), 0xF0C020u);
    EXPECT_EQ(at(320, 200), 0xE6E6E6u);
    EXPECT_EQ(at(19, 90), 0u);
    EXPECT_EQ(at(20, 89), 0u);

    // An asset action's stop halts the view's movie where it is.
    context.ActionServices().StopAssetRef(*pRef);
    EXPECT_FALSE(pRef->GetMedia()->IsPlaying());

    // The exit puts the neutral services back.
    wired.Exit();
    EXPECT_EQ(SystemBoxCLASS::GetHost(context), nullptr);
    EXPECT_EQ(dynamic_cast<EnginePresentationServicesCLASS*>(&context.ActionServices()), nullptr);
    EXPECT_EQ(context.Graphics(), nullptr);
    EXPECT_EQ(context.AssetVolume(), nullptr);
    EXPECT_EQ(context.Preferences(), nullptr);
    EXPECT_EQ(context.GameText(), nullptr);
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
void FillCaches(const EngineContextCLASS& context)
{
    const FileSpecCLASS fsMovie(StrCLASS("G:\\unused.mov"));
    // Its first use goes at once.
    EngineAssetRefCLASS::GetMovieCache(context).Add(fsMovie, std::make_unique<QuietMedia>(), 600).Reset();
    (void)EngineAssetRefCLASS::GetPicFlicCache(context).Add(FileSpecCLASS(StrCLASS("G:\\open.pff")),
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
    WiredSessionApp wired;
    ASSERT_TRUE(wired.bStarted);
    EngineContextCLASS& context = wired.app.Context();
    MediaCacheCLASS&    movies = EngineAssetRefCLASS::GetMovieCache(context);
    PicFlicCacheCLASS&  files = EngineAssetRefCLASS::GetPicFlicCache(context);

    // A game reset lets go of the unused movies and closes the files.
    FillCaches(context);
    wired.pMembers->Links().PurgeCaches();
    EXPECT_EQ(movies.GetCount(), 0u);
    EXPECT_EQ(files.GetCount(), 0u);

    // A disc request lets go of the unused movies only.
    FillCaches(context);
    NoDisc noDisc;
    wired.app.SetDiscRequest(&noDisc);
    MessageListCLASS toPlace;
    MessageListCLASS::PostSwapDisc(wired.app.Context(), 2, 0, toPlace, 0, 0, 0, 0);
    wired.app.ProcessDiscSwap();
    EXPECT_FALSE(MessageListCLASS::IsDiscSwapPending());
    EXPECT_EQ(movies.GetCount(), 0u);
    EXPECT_EQ(files.GetCount(), 1u);
    EngineAssetRefCLASS::ClearPicFlicCache(context);

    // The exit lets go of the caches with what the context keeps (asked
    // again, they are new and empty), the view's registered variables and
    // the preloaded cursors.
    FillCaches(context);
    tPersistentRef<SLVariableCLASS> state(SLVariableCLASS::Create());
    const USHORT                    usRefs = state->getRefCount();
    EngineViewCLASS::RegViewState(context, state.m_pObject);
    EngineAssetRefCLASS::PreloadCursors(context, 7);
    wired.Exit();
    EXPECT_EQ(state->getRefCount(), usRefs);
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(context).GetCount(), 0u);
    EXPECT_EQ(EngineAssetRefCLASS::GetPicFlicCache(context).GetCount(), 0u);
    EXPECT_EQ(EngineViewCLASS::GetViewStateVariable(context), nullptr);
    EXPECT_FALSE(EngineAssetRefCLASS::IsPreloadedCursor(context, 7));
}

// A shared movie still playing when the application exits goes back to the
// movie cache before the cache goes with the context's states.
TEST(PresentationWiring, TheExitGivesAPlayingSharedMovieBackBeforeTheCacheGoes)
{
    WiredSessionApp wired("view600.mov", "view.nmv");
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    auto* pRef = dynamic_cast<EngineAssetRefCLASS*>(wired.Controller().GetFirstOfKind(Kind_AssetRef));
    ASSERT_NE(pRef, nullptr);
    ASSERT_TRUE(pRef->IsMediaCached());
    const MediaCacheCLASS& movies = EngineAssetRefCLASS::GetMovieCache(wired.app.Context());
    ASSERT_EQ(movies.GetCount(), 1u);
    EXPECT_EQ(movies.Entries().front().m_ulUseCount, 1u);
    // The application's own exit, its elements still live: a use left at
    // the cache's end is asserted, which fails the test. The test opened
    // the game, so it closes it.
    wired.pGame->Close();
    wired.pGame = nullptr;
    ASSERT_EQ(wired.Controller().GetFirstOfKind(Kind_AssetRef), pRef);
    wired.app.ExitInstance();
    EXPECT_EQ(EngineAssetRefCLASS::GetMovieCache(wired.app.Context()).GetCount(), 0u);
}

// The ids of the title's sound, set while the title is written.
struct SoundIds {
    QuorID idSound = 0;
    QuorID idSounds = 0;  // a list of the sound alone
};

// The test session's title with a sound, a copy of a sound-only movie.
class SoundTitle : private SoundIds, public sessiontest::Title {
public:
    SoundTitle()
        : sessiontest::Title([this](gdtest::GameWorld& world, SLViewCLASS& /*view*/) {
              idSound = world.AddAssetRef("sound", "sound.mov");
              idSounds = world.AddAssetRefList({idSound});
          })
    {
        std::filesystem::copy_file(testsupport::MovieFixture("adpcm.mov"), installFolder / "sound.mov");
    }
    using SoundIds::idSound;
    using SoundIds::idSounds;
};

// A sound that an Asset action loops is in the saved game with its time and
// its loop, and a load brings it back looping from that time.
TEST(PresentationWiring, ALoopingSoundIsSavedAndComesBackOnLoad)
{
    WiredApp<SoundTitle> wired;
    ASSERT_TRUE(wired.bStarted);
    ASSERT_TRUE(wired.NewGame());
    tPersistentRef<SLActionCLASS> loop(SLActionCLASS::Create());
    loop->SetActionType(SLActionCLASS::ActionType_Asset);
    SLOperandCLASS sounds;
    sounds.SetAssetRefList(wired.title.idSounds);
    loop->SetAssetList(sounds, FALSE);
    loop->SetAssetOperation(2);
    MessageListCLASS list;
    list.PostObjectMessage(new EngineActionCLASS(wired.app.Context(), loop.m_pObject, nullptr));
    wired.Deliver(list);
    EnginePlayAssetCLASS* pPlay = EnginePlayAssetCLASS::FindPlayAsset(wired.Controller(), wired.title.idSound);
    ASSERT_NE(pPlay, nullptr);
    ASSERT_TRUE(pPlay->IsPlaying());
    for (int i = 0; i < 30; ++i) {
        wired.title.world.env.host.Clock().Advance(10);
        host::GetTimers().Pump();
        wired.app.Idle();
    }
    const ULONG ulTime = static_cast<ULONG>(pPlay->GetPlayMedia()->GetTime().GetMilliSeconds().Get());
    EXPECT_GT(ulTime, 0u);

    MessageListCLASS unused;
    ASSERT_TRUE(wired.pGame->SaveGame(FileSpecCLASS("S:\\sound.sl"), unused));
    tLinkedList<PlayAssetRecord> saved;
    wired.app.EngineGameState().GetState()->GetPlayAssets(saved);
    ASSERT_EQ(saved.GetCount(), 1u);
    EXPECT_EQ(static_cast<QuorID>(saved.PeekAt(0).lAssetRefId), wired.title.idSound);
    EXPECT_EQ(saved.PeekAt(0).ulPositionMs, ulTime);
    EXPECT_EQ(saved.PeekAt(0).byFlag, 1);

    // Stopped now, so that only the load can bring it back.
    wired.app.Context().ActionServices().StopPlayAsset(*pPlay);
    wired.Deliver(unused);
    ASSERT_EQ(EnginePlayAssetCLASS::FindPlayAsset(wired.Controller(), wired.title.idSound), nullptr);
    ASSERT_TRUE(wired.pGame->LoadGame(FileSpecCLASS("S:\\sound.sl"), unused));
    wired.Deliver(unused);
    EXPECT_EQ(wired.Controller().GetFirstOfKind(Kind_View)->GetID(), wired.title.idViewA);
    EnginePlayAssetCLASS* pBack = EnginePlayAssetCLASS::FindPlayAsset(wired.Controller(), wired.title.idSound);
    ASSERT_NE(pBack, nullptr);
    EXPECT_TRUE(pBack->IsLooping());
    EXPECT_TRUE(pBack->IsPlaying());
    EXPECT_EQ(pBack->GetStart(), ulTime);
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
        WiredSessionApp wired;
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
