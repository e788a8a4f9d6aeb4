#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "engine/present/EnginePlayAssetLinksCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "host/Host.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "tests/engine/AppStandIns.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/IconStandIns.h"
#include "tests/present/InterfaceStandIns.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/MovieFixtures.h"

namespace play_asset_test {

namespace {

namespace fs = std::filesystem;

// The links over the application's context, with the test's graphics and
// view area.
class StageLinks final : public PlayAssetLinksCLASS {
public:
    StageLinks(EngineGraphicsCLASS& gfx, EngineContextCLASS& context) : m_gfx(gfx), m_app(context) {}
    EngineControllerCLASS* GetController() override { return App().GetController(); }
    EngineGraphicsCLASS*   GetGraphics() override { return &m_gfx; }
    EnginePrefCLASS*       GetPrefs() override { return App().GetPrefs(); }
    void                   QueueMessages(std::unique_ptr<OwningMessageListCLASS> p) override { App().QueueMessages(std::move(p)); }
    void                   QueuePlayAssetDone(EngineElementCLASS* p) override { App().QueuePlayAssetDone(p); }
    void                   DropHotSpotEvents(MediaCLASS* pMedia) override { App().DropHotSpotEvents(pMedia); }
    void                   EndHeadCredit(MessageListCLASS& list) override { App().EndHeadCredit(list); }
    Boolean                IsRestoring() override { return App().IsRestoring(); }
    PointCLASS             GetViewOrigin() override { return App().GetViewOrigin(); }
    PointCLASS             GetCursorPosInView() override { return App().GetCursorPosInView(); }
    Boolean                GetSoundListener(SoundListenerCLASS& listener) override { return App().GetSoundListener(listener); }
    CHAR                   GetViewState() override { return viewState; }
    void                   SetViewState(CHAR chState) override { viewState = chState; }
    Boolean                IsViewAreaFree() override { return TRUE; }

    CHAR viewState = 0;

private:
    PlayAssetLinksCLASS&      App() { return m_app; }
    EngineGraphicsCLASS&      m_gfx;
    EnginePlayAssetLinksCLASS m_app;
};

// The game's window and graphics, an application with its own message
// kernel, a game folder on drive G with the movie fixtures, and the play
// assets' links. The game world is the test's; it outlives the stage.
class PlayAssetStage : public GameWindowStage {
public:
    explicit PlayAssetStage(gdtest::GameWorld& world) : m_world(world), m_folder(world.env.path("game"))
    {
        // The play assets work over the application's context, with the
        // stage's volume in it; the graphics see the application's host,
        // preferences and application through the stage's context.
        m_useVolume.emplace(app.app.Context().Use(&m_volume));
        UseApp(app.app);
        EXPECT_TRUE(gfx->Create(&wnd));
        fs::create_directories(m_folder);
        host::GetDrives().MapDrive('G', m_folder);
        EXPECT_TRUE(host::GetDrives().SetCurrentDir("G:\\"));
        // The play assets and the graphics use the stage's links.
        m_links = std::make_unique<StageLinks>(*gfx, app.app.Context());
        m_useLinks.emplace(EnginePlayAssetCLASS::InstallLinks(app.app.Context(), m_links.get()));
        m_useGfxLinks.emplace(EnginePlayAssetCLASS::InstallLinks(context, m_links.get()));
        ClearMessageBlocks();
    }
    ~PlayAssetStage()
    {
        Controller().ReleaseAll();
        EngineAssetRefCLASS::ClearMovieCache(app.app.Context());
        m_useGfxLinks.reset();
        m_useLinks.reset();
        ClearMessageBlocks();
        gfx.reset();
    }
    PlayAssetStage(const PlayAssetStage&) = delete;
    PlayAssetStage& operator=(const PlayAssetStage&) = delete;

    EngineControllerCLASS& Controller() { return *app.Kernel().GetController(); }
    EnginePrefCLASS&       Prefs() { return *app.app.GamePref(); }
    // A movie asset of a fixture copied into the game folder.
    SLAssetRefCLASS* Asset(const char* pszFixture, const std::string& name, Boolean bKeepSelection = FALSE)
    {
        fs::copy_file(testsupport::MovieFixture(pszFixture), m_folder / name, fs::copy_options::overwrite_existing);
        const QuorID                    id = m_world.AddAssetRef(name.c_str(), name.c_str());
        tPersistentRef<SLAssetRefCLASS> asset(m_world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id));
        asset->SetPlaybackOption3(bKeepSelection);
        m_assets.push_back(asset);
        return asset.m_pObject;
    }
    // A live element that records what it is told; the controller lets it
    // go with the others at the end.
    kerneltest::RecordingElement& Element(const std::string& name, LONG lKind)
    {
        auto* pElement = new kerneltest::RecordingElement(app.app.Context(), name, lKind, log);
        kerneltest::MakeLive(*pElement, Controller());
        return *pElement;
    }
    // A play asset of the asset for the owner, posted for activation.
    EnginePlayAssetCLASS* Play(SLAssetRefCLASS* pAsset, EngineElementCLASS* pOwner, Boolean bSkippable = TRUE)
    {
        auto*            pPlay = new EnginePlayAssetCLASS(app.app.Context(), pOwner, pAsset, FALSE, bSkippable, nullptr);
        MessageListCLASS list;
        list.PostObjectMessage(pPlay);
        Post(list);
        return pPlay;
    }
    void Post(MessageListCLASS& list) { app.Kernel().AppendMessages(list); }
    // One turn of the application's idle step: mailboxes, delivery, frame.
    void Pass() { app.app.Idle(); }
    // Runs the virtual clock on in steps, a turn of the idle step each.
    void RunFor(int ms, int step = 10)
    {
        for (int i = 0; i < ms; i += step) {
            host.scoped.Clock().Advance(step);
            host::GetTimers().Pump();
            Pass();
        }
    }
    Boolean     IsLive(EngineElementCLASS* p) { return Controller().Contains(p); }
    StageLinks& Links() { return *m_links; }
    int         Count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }

    apptest::AppWithStandIns app{true};
    kerneltest::Log          log;

private:
    gdtest::GameWorld&                              m_world;
    fs::path                                        m_folder;
    AssetVolumeCLASS                                m_volume;
    std::optional<tContextUse<AssetVolumeCLASS>>    m_useVolume;
    std::unique_ptr<StageLinks>                     m_links;
    std::optional<tContextUse<PlayAssetLinksCLASS>> m_useLinks;
    std::optional<tContextUse<PlayAssetLinksCLASS>> m_useGfxLinks;
    std::vector<tPersistentRef<SLAssetRefCLASS>>    m_assets;
};

// An element whose show records whether the play asset's movie is playing
// and whether its start still waits.
class StartSpy final : public EngineElementCLASS {
public:
    StartSpy(EngineContextCLASS& context, EnginePlayAssetCLASS*& pPlay) : EngineElementCLASS(context), m_pPlay(pPlay) {}
    LONG GetKind() const override { return Kind_TextElement; }
    void Draw(MessageType11CLASS& /*msg*/, MessageListCLASS& /*list*/) override
    {
        MediaCLASS* pMedia = m_pPlay->GetPlayMedia();
        sawShown = m_pPlay->IsShown();
        sawPending = m_pPlay->IsStartPending();
        sawPlaying = pMedia != nullptr && pMedia->IsPlaying();
    }
    Boolean sawShown = FALSE;
    Boolean sawPending = FALSE;
    Boolean sawPlaying = TRUE;

private:
    EnginePlayAssetCLASS*& m_pPlay;
};

TEST(PlayAsset, AShownClipStartsOnlyAfterTheMessagePass)
{
    gdtest::GameWorld     world;
    PlayAssetStage        stage(world);
    EnginePlayAssetCLASS* pPlay = nullptr;
    StartSpy              spy(stage.app.app.Context(), pPlay);
    kerneltest::MakeLive(spy, stage.Controller());
    pPlay = stage.Play(stage.Asset("frames10.mov", "clip.mov"), nullptr);
    // The spy's show is delivered after everything the activation posted.
    MessageListCLASS list;
    list.PostType11Message(1, &spy);
    stage.Post(list);
    stage.Pass();
    EXPECT_TRUE(spy.sawShown);
    EXPECT_TRUE(spy.sawPending);
    EXPECT_FALSE(spy.sawPlaying);
    ASSERT_TRUE(stage.IsLive(pPlay));
    EXPECT_FALSE(pPlay->IsStartPending());
    EXPECT_TRUE(pPlay->IsPlaying());
    stage.Controller().Remove(&spy, nullptr);
}

TEST(PlayAsset, TwoClipsTakeTurnsWhileTheViewWaits)
{
    gdtest::GameWorld             world;
    PlayAssetStage                stage(world);
    kerneltest::RecordingElement& owner = stage.Element("owner", Kind_Response);
    kerneltest::RecordingElement& view = stage.Element("view", Kind_View);
    EnginePlayAssetCLASS*         pFirst = stage.Play(stage.Asset("frames10.mov", "first.mov"), &owner);
    EnginePlayAssetCLASS*         pSecond = stage.Play(stage.Asset("other.mov", "second.mov"), &owner);
    stage.Pass();
    // The first plays; the second waits for its show; the view is held.
    EXPECT_TRUE(pFirst->IsShown());
    EXPECT_TRUE(pFirst->IsPlaying());
    EXPECT_TRUE(stage.IsLive(pSecond));
    EXPECT_FALSE(pSecond->IsShown());
    EXPECT_TRUE(view.IsSuspended());
    for (ULONG ulType : {MsgType_Activate, MsgType_Start, MsgType_Draw})
        EXPECT_TRUE(IsMessageTypeBlocked(ulType, Kind_View)) << ulType;
    EXPECT_TRUE(EnginePlayAssetCLASS::IsMoviePlayAssetPending(stage.Controller()));

    // The first clip's movie ends: the second takes its turn.
    stage.app.app.QueuePlayAssetDone(pFirst);
    stage.Pass();
    EXPECT_FALSE(stage.IsLive(pFirst));
    EXPECT_TRUE(pSecond->IsShown());
    EXPECT_TRUE(pSecond->IsPlaying());
    EXPECT_TRUE(view.IsSuspended());
    EXPECT_EQ(stage.Count("owner tick"), 1);

    stage.app.app.QueuePlayAssetDone(pSecond);
    stage.Pass();
    EXPECT_FALSE(stage.IsLive(pSecond));
    EXPECT_EQ(stage.Count("owner tick"), 2);
    EXPECT_FALSE(view.IsSuspended());
    for (ULONG ulType : {MsgType_Activate, MsgType_Start, MsgType_Draw}) {
        EXPECT_FALSE(IsMessageTypeBlocked(ulType, Kind_View)) << ulType;
        EXPECT_FALSE(IsMessageTypeBlocked(ulType, Kind_PlayAsset)) << ulType;
    }
}

TEST(PlayAsset, ARightClickSkipsAClipOnlyWithSkipClipsOn)
{
    struct Case {
        const char* name;
        Boolean     bSkipClips;
        Boolean     bSkippable;
        int         ends;
    };
    const Case cases[] = {
        {"skip clips on", TRUE, TRUE, 1},
        {"skip clips off", FALSE, TRUE, 0},
        {"not skippable", TRUE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdtest::GameWorld             world;
        PlayAssetStage                stage(world);
        kerneltest::RecordingElement& owner = stage.Element("owner", Kind_Response);
        stage.Prefs().SetSkipClips(c.bSkipClips);
        EnginePlayAssetCLASS* pPlay = stage.Play(stage.Asset("clip600.mov", "clip.mov"), &owner, c.bSkippable);
        stage.Pass();
        ASSERT_TRUE(pPlay->IsPlaying());
        // The clip fills the view area, where the click lands.
        stage.app.app.PostRButtonDown(PointCLASS(300, 200));
        stage.Pass();
        EXPECT_EQ(stage.Count("owner tick"), c.ends);
        EXPECT_EQ(stage.IsLive(pPlay) != FALSE, c.ends == 0);
        if (c.ends == 0) {
            EXPECT_TRUE(pPlay->IsPlaying());
        }
    }
}

// A movie that filled the view area on the window goes back into the
// letterbox at its origin when the full view ends; a narrower picture stays
// where it is; the view state returns to 'a' either way, and without the
// full view nothing happens.
TEST(PlayAsset, TheFullViewEndsBackInTheLetterBox)
{
    struct Case {
        const char* name;
        const char* fixture;
        CHAR        state;
        bool        backHome;
        CHAR        after;
    };
    const Case cases[] = {
        {"a full-width movie", "clip600.mov", 'F', true, 'a'},
        {"a narrower picture", "frames10.mov", 'F', false, 'a'},
        {"no full view", "clip600.mov", 'a', false, 'a'},
        {"no view state", "clip600.mov", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdtest::GameWorld     world;
        PlayAssetStage        stage(world);
        EnginePlayAssetCLASS* pPlay = stage.Play(stage.Asset(c.fixture, "clip.mov"), nullptr);
        stage.Pass();
        MediaCLASS* pMedia = pPlay->GetPlayMedia();
        ASSERT_NE(pMedia, nullptr);
        // On the window over the view area.
        ASSERT_TRUE(pMedia->SetDestination(stage.wnd));
        RectCLASS rcOnWindow = pMedia->GetRect();
        rcOnWindow.MoveTo(PointCLASS(20, 90));
        ASSERT_TRUE(pMedia->SetRect(rcOnWindow));
        stage.Links().viewState = c.state;
        pPlay->RestoreFullView();
        EXPECT_EQ(stage.Links().viewState, c.after);
        EXPECT_EQ(pMedia->GetRect().GetUpperLeft(), c.backHome ? PointCLASS(0, 0) : PointCLASS(20, 90));
        EXPECT_EQ(pMedia->GetRect().GetWidth(), rcOnWindow.GetWidth());
    }
}

// A clip that comes on screen over the current view takes the view's
// transition away: the view no longer pans in when it is drawn after it.
TEST(PlayAsset, AClipShownOverTheViewClearsItsDrawFlag)
{
    gdtest::GameWorld world;
    PlayAssetStage    stage(world);
    auto*             pView = new EngineViewCLASS(stage.app.app.Context(), nullptr, 1, RectCLASS(), PointCLASS(0, 0));
    kerneltest::MakeLive(*pView, stage.Controller());
    ASSERT_EQ(pView->GetTransitionKind(), 1u);
    EnginePlayAssetCLASS* pPlay = stage.Play(stage.Asset("clip600.mov", "clip.mov"), nullptr);
    stage.Pass();
    ASSERT_TRUE(pPlay->IsShown());
    EXPECT_FALSE(pView->GetDrawFlag());
    EXPECT_EQ(pView->GetTransitionKind(), 0u);
}

// A view that is shown lets the live play assets place themselves: a
// picture waiting to be centred gets its place.
TEST(PlayAsset, AShownViewPlacesTheLivePlayAssets)
{
    gdtest::GameWorld world;
    PlayAssetStage    stage(world);
    EngineViewCLASS*  pView = new EngineViewCLASS(stage.app.app.Context(), nullptr, 0, RectCLASS(), PointCLASS(0, 0));
    kerneltest::MakeLive(*pView, stage.Controller());
    // A 64 x 48 picture to be centred, started but not yet drawn.
    const QuorID                    id = world.AddAssetRef("picture", "picture");
    tPersistentRef<SLAssetRefCLASS> picture(world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id));
    picture->SetColor(SLAssetRefCLASS::RgbBytes{200, 10, 10}, RectCLASS(0, 0, 64, 48));
    const PointCLASS ptCentre = EnginePlayAssetCLASS::ptCENTRE_MARK;
    auto*            pPlay = new EnginePlayAssetCLASS(stage.app.app.Context(), nullptr, picture.m_pObject, FALSE, TRUE, &ptCentre);
    kerneltest::MakeLive(*pPlay, stage.Controller());
    MessageListCLASS   list;
    MessageType12CLASS start(pPlay);
    pPlay->Start(start, list);
    stage.Post(list);
    stage.Pass();
    ASSERT_NE(pPlay->GetPlayMedia(), nullptr);
    ASSERT_EQ(pPlay->GetPosition(), ptCentre);
    MessageType11CLASS show(1, pView);
    pView->Draw(show, list);
    // Centred on the screen, in view coordinates.
    PointCLASS ptPlaced(288, 216);
    ptPlaced.Offset(stage.Links().GetViewOrigin());
    EXPECT_EQ(pPlay->GetPosition(), ptPlaced);
    kerneltest::DeleteMessages(list);
}

TEST(PlayAsset, AKeptSelectionEndsAfterThreeSecondsOfTheClock)
{
    gdtest::GameWorld             world;
    PlayAssetStage                stage(world);
    kerneltest::RecordingElement& owner = stage.Element("owner", Kind_Response);
    EnginePlayAssetCLASS*         pPlay = stage.Play(stage.Asset("frames10.mov", "still.mov", TRUE), &owner);
    stage.Pass();
    ASSERT_TRUE(pPlay->IsShown());
    // A still is drawn once and never started.
    EXPECT_FALSE(pPlay->IsPlaying());
    EXPECT_FALSE(pPlay->IsStartPending());
    stage.RunFor(2990);
    EXPECT_TRUE(stage.IsLive(pPlay));
    EXPECT_TRUE(pPlay->IsShown());
    EXPECT_EQ(stage.Count("owner tick"), 0);
    stage.RunFor(10);
    EXPECT_FALSE(stage.IsLive(pPlay));
    EXPECT_EQ(stage.Count("owner tick"), 1);
    EXPECT_FALSE(IsMessageTypeBlocked(MsgType_Draw, Kind_PlayAsset));
}

TEST(PlayAsset, TheEndOfTheMovieIsReportedOnceToItsOwner)
{
    gdtest::GameWorld             world;
    PlayAssetStage                stage(world);
    kerneltest::RecordingElement& owner = stage.Element("owner", Kind_Response);
    kerneltest::RecordingElement& other = stage.Element("other", Kind_Response);
    EnginePlayAssetCLASS*         pPlay = stage.Play(stage.Asset("clip600.mov", "clip.mov"), &owner);
    stage.Pass();
    ASSERT_TRUE(pPlay->IsPlaying());
    stage.RunFor(900, 100);
    EXPECT_TRUE(stage.IsLive(pPlay));
    EXPECT_EQ(stage.Count("owner tick"), 0);
    // The one-second clip ends on the clock; more turns change nothing.
    stage.RunFor(600, 100);
    EXPECT_FALSE(stage.IsLive(pPlay));
    EXPECT_EQ(stage.Count("owner tick"), 1);
    EXPECT_EQ(stage.Count("other tick"), 0);
    (void)other;
}

// A movie drawn straight into the window hides the idea icons and the open
// dialog box while it plays; they come back when it ends.
TEST(PlayAsset, AWindowMovieHidesTheIdeaIconsAndTheDialogBoxWhileItPlays)
{
    gdtest::GameWorld world;
    PlayAssetStage    stage(world);
    StartInfoCLASS    info;
    info.m_hInstance = 1;
    ASSERT_TRUE(stage.app.app.Startup(info));
    ASSERT_TRUE(stage.app.app.ApplicationCLASS::InitInstance());  // the window a window movie plays in
    auto* pIcon = new icontest::StandInIcon(*stage.gfx, Kind_IdeaIcon, RgbColorCLASS(200, 0, 0), 40, 40);
    auto* pConvList = new presenttest::StandInConvList(stage.app.app.Context(), PointCLASS(0, 240));
    kerneltest::MakeLive(*pIcon, stage.Controller());
    kerneltest::MakeLive(*pConvList, stage.Controller());
    stage.gfx->IconRows().ShowIdeaIcon(pIcon, TRUE);
    stage.gfx->ShowDialogBox(pConvList, TRUE);
    const PointCLASS ptAt(20, 20);
    auto*            pPlay = new EnginePlayAssetCLASS(stage.app.app.Context(), nullptr, stage.Asset("clip600.mov", "clip.mov"), FALSE, TRUE, &ptAt);
    MessageListCLASS list;
    list.PostObjectMessage(pPlay);
    stage.Post(list);
    stage.RunFor(200, 100);
    ASSERT_TRUE(stage.IsLive(pPlay));
    EXPECT_TRUE(pPlay->IsPlaying());
    EXPECT_FALSE(pIcon->IsShown());
    EXPECT_FALSE(pConvList->IsShown());
    stage.RunFor(1500, 100);
    ASSERT_FALSE(stage.IsLive(pPlay));
    EXPECT_TRUE(pIcon->IsShown());
    EXPECT_TRUE(pConvList->IsShown());
    // Hidden before the end: the box's pictures go with its stand-in. The
    // icon stand-in belongs to the test.
    stage.gfx->ShowDialogBox(pConvList, FALSE);
    stage.gfx->IconRows().ShowIdeaIcon(pIcon, FALSE);
    stage.Controller().Remove(pIcon, nullptr);
    delete pIcon;
}

// An asset action plays a looping play asset; its stop ends the play asset
// at the next frame, so that the asset can be played again.
TEST(PlayAsset, TheAssetActionsPlayAndStopThroughPlayAssets)
{
    gdtest::GameWorld               world;
    PlayAssetStage                  stage(world);
    EnginePresentationServicesCLASS services(stage.app.app.Context());
    SLAssetRefCLASS*                pAsset = stage.Asset("frames10.mov", "loop.mov");
    auto*                           pPlay = dynamic_cast<EnginePlayAssetCLASS*>(services.CreatePlayAsset(*pAsset, TRUE, nullptr));
    ASSERT_NE(pPlay, nullptr);
    EXPECT_TRUE(pPlay->IsLooping());
    MessageListCLASS list;
    list.PostObjectMessage(pPlay);
    stage.Post(list);
    stage.Pass();
    EXPECT_TRUE(pPlay->IsPlaying());
    EXPECT_EQ(EnginePlayAssetCLASS::FindPlayAsset(stage.Controller(), pAsset->getID()), pPlay);
    services.StopPlayAsset(*pPlay);
    EXPECT_FALSE(pPlay->IsLooping());
    EXPECT_FALSE(pPlay->IsPlaying());
    stage.Pass();
    EXPECT_EQ(EnginePlayAssetCLASS::FindPlayAsset(stage.Controller(), pAsset->getID()), nullptr);
    EXPECT_FALSE(IsMessageTypeBlocked(MsgType_Draw, Kind_PlayAsset));
}

TEST(PlayAsset, ThreeDSoundVolumeAndBalanceFollowDistanceAndAngle)
{
    struct Case {
        const char* name;
        PointCLASS  ptSound;
        LONG        lPref;
        LONG        lVolume;
        Boolean     bBalance;
        LONG        lBalance;
    };
    // The listener at the origin faces its forward neighbour at (0, 10).
    const Case cases[] = {
        {"nearer than 3", {0, 2}, 100, 100, TRUE, 0},
        {"exactly 3", {0, 3}, 100, 90, TRUE, 0},
        {"exactly 5", {3, 4}, 100, 90, TRUE, 34},
        {"5.66", {4, 4}, 100, 85, TRUE, 42},
        {"exactly 21", {0, 21}, 100, 10, FALSE, 0},
        {"21.2", {15, 15}, 100, 5, FALSE, 0},
        {"behind", {0, -8}, 100, 75, TRUE, 0},
        {"right angle", {8, 0}, 100, 75, TRUE, 85},
        {"other right angle", {-8, 0}, 100, 75, TRUE, -85},
        {"preference at half", {0, 2}, 50, 50, TRUE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundListenerCLASS listener;
        listener.bHasPosition = TRUE;
        listener.abHasNeighbour[3] = TRUE;
        listener.aptNeighbour[3] = PointCLASS(0, 10);
        PointCLASS         ptFacing(0, 0);
        const Sound3DCLASS sound = EnginePlayAssetCLASS::Compute3DSound(listener, c.ptSound, ptFacing, c.lPref);
        EXPECT_EQ(sound.lVolume, c.lVolume);
        EXPECT_EQ(sound.bBalance, c.bBalance);
        if (c.bBalance) {
            EXPECT_EQ(sound.lBalance, c.lBalance);
        }
    }
    // Straight ahead along a diagonal whose cosine rounds past 1: still 0.
    SoundListenerCLASS listener;
    listener.bHasPosition = TRUE;
    listener.abHasNeighbour[3] = TRUE;
    listener.aptNeighbour[3] = PointCLASS(-24, -24);
    PointCLASS         ptFacing(0, 0);
    const Sound3DCLASS sound = EnginePlayAssetCLASS::Compute3DSound(listener, PointCLASS(-14, -14), ptFacing, 100);
    EXPECT_EQ(sound.lVolume, 15);
    EXPECT_TRUE(sound.bBalance);
    EXPECT_EQ(sound.lBalance, 0);
}

TEST(PlayAsset, AClipPlaysInTheLetterBox)
{
    gdtest::GameWorld     world;
    PlayAssetStage        stage(world);
    EnginePlayAssetCLASS* pPlay = stage.Play(stage.Asset("clip600.mov", "clip.mov"), nullptr);
    stage.Pass();
    ASSERT_TRUE(pPlay->IsPlaying());
    // Frame 3 on the clock.
    stage.RunFor(300, 100);
    stage.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Window(), "play-asset-clip"));
}

}  // namespace

namespace {

// A view movie that records what it is told to do.
class StandInViewMovie final : public BitImageCLASS {
public:
    StandInViewMovie() { EXPECT_TRUE(LoadColor(RgbColorCLASS(0, 90, 0), RectCLASS(0, 0, 600, 240))); }
    void    Start(Boolean /*fReturnAtOnce*/) override { playing = TRUE; }
    void    Stop() override { playing = FALSE; }
    Boolean IsPlaying() override { return playing; }
    void    SetActive(Boolean bActive) override { active = bActive; }

    Boolean playing = FALSE;
    Boolean active = TRUE;
};

// A current view showing that movie.
class StandInView final : public LetterBoxViewCLASS {
public:
    StandInView(MediaCLASS& media, Boolean bStill, Boolean bLoop) : m_media(media), m_bStill(bStill), m_bLoop(bLoop)
    {
    }
    void          SetShown(Boolean /*bShown*/) override {}
    Boolean       HasGameView() override { return TRUE; }
    ULONG         GetObjectId() override { return 1; }
    Boolean       HasAsset() override { return TRUE; }
    MediaCLASS*   GetMedia() override { return &m_media; }
    ULONG         GetMediaKind() override { return 0; }
    Boolean       IsStill() override { return m_bStill; }
    Boolean       IsLooping() override { return m_bLoop; }
    Boolean       HasControllerFlag() override { return FALSE; }
    ULONG         GetFirstRunValue() override { return 0; }
    ULONG         GetTransitionKind() override { return 0; }
    RectCLASS     GetFocusRect() override { return {}; }
    PointCLASS    GetFocusPoint() override { return {}; }
    Boolean       HasStartTime() override { return FALSE; }
    MilliSecCLASS GetStartTime() override { return MilliSecCLASS(0); }
    void          RestoreSelection() override { ++restores; }

    int restores = 0;

private:
    MediaCLASS& m_media;
    Boolean     m_bStill;
    Boolean     m_bLoop;
};

// The view movie pauses under a clip and goes on after it; a kept
// selection and an environment loop without live environments stand on
// their first frame instead.
TEST(PlayAsset, TheViewMoviePausesUnderAClipAndGoesOnAfterIt)
{
    struct Case {
        const char* name;
        Boolean     bStill;
        Boolean     bLoop;
        Boolean     bPlaying;    // before the suspension
        Boolean     bSuspended;  // playing after the suspension
        Boolean     bActive;     // active after the suspension
        Boolean     bResumed;    // playing after the resumption
        int         restores;
    };
    const Case cases[] = {
        {"playing movie", FALSE, FALSE, TRUE, FALSE, FALSE, TRUE, 0},
        {"movie not playing", FALSE, FALSE, FALSE, FALSE, TRUE, TRUE, 0},
        {"kept selection", TRUE, FALSE, TRUE, TRUE, TRUE, TRUE, 1},
        {"environment loop", FALSE, TRUE, TRUE, FALSE, FALSE, FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWindowStage stage;
        ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
        StandInViewMovie movie;
        movie.playing = c.bPlaying;
        StandInView view(movie, c.bStill, c.bLoop);
        stage.gfx->LetterBox().SuspendViewMovie(view, TRUE);
        EXPECT_EQ(movie.playing, c.bSuspended);
        EXPECT_EQ(movie.active, c.bActive);
        stage.gfx->LetterBox().SuspendViewMovie(view, FALSE);
        EXPECT_TRUE(movie.active);
        EXPECT_EQ(movie.playing, c.bResumed);
        EXPECT_EQ(view.restores, c.restores);
        EXPECT_EQ(stage.gfx->LetterBox().GetMode(), 1u);
    }
}

}  // namespace

}  // namespace play_asset_test
