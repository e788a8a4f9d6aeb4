#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app/AssetVolumeCLASS.h"
#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/app/EnginePrefCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "host/Host.h"
#include "lib/containers/PlayAssetRecord.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/persist/tDbListIterator.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/support/MovieFixtures.h"

// The engine view: what its activation posts, the view movie it plays
// through an engine asset reference into the letterbox, its suspension, the
// swap of its movie and the story variables all views share.
namespace {

namespace fs = std::filesystem;
using kerneltest::MadeElement;
using Gfx = EngineGraphicsCLASS;

// The kernel's host: the controller, the enable state of a few disabled
// objects, and real engine asset references, into the letterbox when asked.
class ViewHost final : public EngineKernelHostCLASS {
public:
    ViewHost() = default;
    ~ViewHost() override { controller.ReleaseAll(); }
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    EngineControllerCLASS* GetEngineController() override { return &controller; }
    Boolean                IsEnabledByClass(LONG /*lClassID*/, QuorID id) override { return disabled.count(id) == 0 ? TRUE : FALSE; }
    SLAssetRefCLASS*       FirstEnabledAssetRef(SLAssetRefListCLASS& list) override
    {
        tDbListIterator<SLAssetRefCLASS> it(&list.GetStashList());
        for (SLAssetRefCLASS* pRef = it.First(); pRef != nullptr; pRef = it.Next()) {
            if (disabled.count(pRef->getID()) == 0)
                return pRef;
            pRef->release();
        }
        return nullptr;
    }
    EngineElementCLASS* CreateAssetRef(SLAssetRefCLASS* pRef, Boolean bFlag) override
    {
        return new EngineAssetRefCLASS(*pContext, pRef, bFlag ? EngineLetterBoxCLASS::LetterBoxOf(*pContext) : nullptr);
    }

    // Delivers the list, and what the deliveries post, to the controller.
    void Deliver(MessageListCLASS& list) { EngineMessageKernelCLASS::ProcessList(*dispatch, controller, list); }

    EngineControllerCLASS               controller{*this};
    std::optional<MessageDispatchCLASS> dispatch;  // made with the world's context
    std::set<QuorID>                    disabled;
    EngineContextCLASS*                 pContext = nullptr;  // the world's, which the made references are given
};

// The presentation's makers as recording stand-ins, and the enable state;
// what they make lives in the context they were made with.
class ViewServices final : public EngineActionServicesCLASS {
public:
    explicit ViewServices(EngineContextCLASS& context) : EngineActionServicesCLASS(context), m_context(context) {}
    ViewServices(const ViewServices&) = delete;
    ViewServices& operator=(const ViewServices&) = delete;

    VarEnAssocCLASS*    GetEnableState() override { return pState; }
    EngineElementCLASS* CreateCharView(SLCharViewCLASS& charView, Boolean bArrival) override
    {
        return m_Make(Kind_CharView, "char view " + std::to_string(charView.getID()) + (bArrival ? " arriving" : ""));
    }
    EngineElementCLASS* CreateNav(SLNavCLASS& nav) override
    {
        return m_Make(Kind_Nav, "nav " + std::to_string(nav.getID()));
    }
    EngineElementCLASS* CreateExplorable(SLExplorableCLASS& explorable) override
    {
        return m_Make(Kind_Explorable, "explorable " + std::to_string(explorable.getID()));
    }

    std::vector<std::string>                  log;
    std::vector<std::unique_ptr<MadeElement>> made;
    VarEnAssocCLASS*                          pState = nullptr;

private:
    EngineElementCLASS* m_Make(LONG lKind, std::string line)
    {
        log.push_back(std::move(line));
        made.push_back(std::make_unique<MadeElement>(m_context, lKind));
        return made.back().get();
    }

    EngineContextCLASS& m_context;
};

// A title with one view and its place, the view's movie assets on drive G,
// the graphics on a headless 640 x 480 window, the asset volume and
// preferences, the kernel's host and the stand-in makers. The game world
// goes last, the live elements first.
class ViewWorld {
public:
    ViewWorld()
    {
        gdtest::GameWorldPlaces places(world);
        auto                    title = places.AddTitle("t");
        auto                    node = places.AddNode(*title.m_pObject, "n");
        auto                    location = places.AddLocation(*node.m_pObject, "l");
        auto                    viewPoint = places.AddViewPoint(*location.m_pObject, "p");
        view = places.AddView(*viewPoint.m_pObject, 1);
        fs::create_directories(folder);
        fs::copy_file(testsupport::MovieFixture("view600.mov"), folder / "view.mov");
        fs::copy_file(testsupport::MovieFixture("frames10.mov"), folder / "other.mov");
        host::GetDrives().MapDrive('G', folder);
        EXPECT_TRUE(host::GetDrives().SetCurrentDir("G:\\"));
        kernel.pContext = &context;
        kernel.dispatch.emplace(context);
        EXPECT_TRUE(stage.gfx->Create(&stage.wnd));
    }
    ~ViewWorld()
    {
        EngineAssetRefCLASS::ClearMovieCache(context);
    }
    ViewWorld(const ViewWorld&) = delete;
    ViewWorld& operator=(const ViewWorld&) = delete;

    // Gives the view its asset list of new assets of the files; answers
    // their ids.
    std::vector<QuorID> SetAssets(const std::vector<const char*>& files)
    {
        std::vector<QuorID> ids;
        for (const char* pszFile : files)
            ids.push_back(world.AddAssetRef(pszFile, pszFile));
        view->SetAssetRefListDbId(world.AddAssetRefList(ids));
        return ids;
    }
    // A live engine view over the game-data view, delivered from its
    // object message on.
    EngineViewCLASS& PostView(ULONG ulTransition = 0)
    {
        auto*            pView = new EngineViewCLASS(context, view.m_pObject, ulTransition, RectCLASS(), PointCLASS(0, 0));
        MessageListCLASS list;
        list.PostObjectMessage(pView);
        kernel.Deliver(list);
        return *pView;
    }
    EngineAssetRefCLASS* LiveAssetRef(QuorID id)
    {
        return dynamic_cast<EngineAssetRefCLASS*>(kernel.controller.FindAssetRef(id));
    }

    gdtest::GameWorld           world;
    fs::path                    folder = world.env.path("game");
    tPersistentRef<SLViewCLASS> view;
    GameWindowStage             stage;
    AssetVolumeCLASS            volume;
    EnginePrefCLASS             prefs;
    ViewHost                    kernel;
    ViewServices                services{context};  // made with the context made next, which only keeps them
    // The elements' context: the kernel's host and the makers, with the
    // volume, the preferences and the graphics in it.
    EngineContextCLASS               context{kernel, services};
    tContextUse<AssetVolumeCLASS>    useVolume{context.Use(&volume)};
    tContextUse<EnginePrefCLASS>     usePrefs{context.Use(&prefs)};
    tContextUse<EngineGraphicsCLASS> useGraphics{context.Use(stage.gfx.get())};
};

// What one message of a list is: "type target", with the target named.
std::string Describe(const MessageCLASS& msg, const EngineElementCLASS* pView)
{
    std::string line = std::to_string(msg.GetType()) + " ";
    if (msg.GetTarget() == pView)
        return line + "view";
    return line + "kind " + std::to_string(msg.GetTarget() != nullptr ? msg.GetTarget()->GetKind() : -1);
}

TEST(EngineViewActivate, PostsTheEnabledChildrenAroundItsFirstDrawAndReleasesThemWhenDeactivated)
{
    ViewWorld world;
    // Three character views (the second disabled, the third the one the
    // player came from), two links (the second disabled), one explorable.
    tPersistentRef<SLCharViewListCLASS> charViews(SLCharViewListCLASS::Create());
    world.world.Add(charViews);
    std::vector<QuorID> charIds;
    for (int i = 0; i < 3; ++i) {
        tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
        charIds.push_back(world.world.Add(charView));
        EXPECT_TRUE(charViews->GetStashList().Add(charView.m_pObject));
    }
    world.view->SetCharViewListDbId(charViews->getID());
    gdtest::GameWorldPlaces               places(world.world);
    const QuorID                          nav1 = places.AddNav(*world.view.m_pObject, *world.view.m_pObject, RectCLASS(0, 0, 9, 9))->getID();
    const QuorID                          nav2 = places.AddNav(*world.view.m_pObject, *world.view.m_pObject, RectCLASS(0, 0, 9, 9))->getID();
    tPersistentRef<SLExplorableListCLASS> explorables(SLExplorableListCLASS::Create());
    world.world.Add(explorables);
    tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
    const QuorID                      idExplorable = world.world.Add(explorable);
    EXPECT_TRUE(explorables->GetStashList().Add(explorable.m_pObject));
    world.view->SetExplorableListDbId(explorables->getID());
    world.kernel.disabled = {charIds[1], nav2};

    EngineViewCLASS view(world.context, world.view.m_pObject, 0, RectCLASS(), PointCLASS(0, 0));
    view.SetArrivalCharView(charIds[2]);
    MessageListCLASS  list;
    MessageType0CLASS msg(&view);
    view.Activate(msg, list);
    std::vector<std::string> posted;
    for (ULONG i = 0; i < list.GetCount(); ++i)
        posted.push_back(Describe(*list.PeekAt(i), &view));
    kerneltest::DeleteMessages(list);
    EXPECT_EQ(posted, (std::vector<std::string>{"12 view", "0 kind 6", "0 kind 6", "11 view", "0 kind 5", "0 kind 20"}));
    EXPECT_EQ(world.services.log,
              (std::vector<std::string>{"char view " + std::to_string(charIds[0]),
                                        "char view " + std::to_string(charIds[2]) + " arriving",
                                        "nav " + std::to_string(nav1), "explorable " + std::to_string(idExplorable)}));

    // Deactivated, the view sends its links, character views, explorables
    // and moving hot spots away, kind by kind in that order.
    MadeElement hotSpot(world.context, Kind_MovingHotSpot);
    kerneltest::MakeLive(hotSpot, world.kernel.controller);
    for (auto& pMade : world.services.made)
        kerneltest::MakeLive(*pMade, world.kernel.controller);
    MessageType1CLASS msgOff(&view);
    view.Deactivate(msgOff, list);
    std::vector<std::string> released;
    for (ULONG i = 0; i < list.GetCount(); ++i)
        released.push_back(Describe(*list.PeekAt(i), &view));
    kerneltest::DeleteMessages(list);
    EXPECT_EQ(released, (std::vector<std::string>{"1 kind 5", "1 kind 6", "1 kind 6", "1 kind 20", "1 kind 29"}));
    for (auto& pMade : world.services.made)
        world.kernel.controller.Remove(pMade.get(), nullptr);
    world.kernel.controller.Remove(&hotSpot, nullptr);

    // A view without game data only starts.
    EngineViewCLASS   bare(world.context, nullptr, 0, RectCLASS(), PointCLASS(0, 0));
    MessageType0CLASS msgBare(&bare);
    bare.Activate(msgBare, list);
    EXPECT_EQ(list.GetCount(), 1u);
    kerneltest::DeleteMessages(list);
}

TEST(EngineViewMovie, StartPlaysTheFirstEnabledAssetIntoTheLetterBoxAndStopLetsItGo)
{
    ViewWorld                 world;
    const std::vector<QuorID> ids = world.SetAssets({"other.mov", "view.mov"});
    world.kernel.disabled = {ids[0]};
    EngineViewCLASS& view = world.PostView();
    ASSERT_TRUE(world.kernel.controller.Contains(&view));
    EngineAssetRefCLASS* pRef = world.LiveAssetRef(ids[1]);
    ASSERT_NE(pRef, nullptr);
    EXPECT_EQ(world.LiveAssetRef(ids[0]), nullptr);
    ASSERT_NE(view.GetAssetRef(), nullptr);
    EXPECT_EQ(view.GetMedia(), pRef->GetMedia());
    EXPECT_EQ(pRef->GetDestination(), EngineLetterBoxCLASS::LetterBoxOf(world.context));
    EXPECT_EQ(pRef->GetPlayCount(), 1u);
    ASSERT_NE(pRef->GetMedia(), nullptr);
    EXPECT_EQ(pRef->GetMedia()->GetRect(), RectCLASS(0, 0, 600, 240));

    // Suspended, a playing movie pauses where it is; resumed, it plays on.
    MediaCLASS& media = *pRef->GetMedia();
    media.Start(TRUE);
    MessageListCLASS list;
    list.PostType16Message(1, &view);
    world.kernel.Deliver(list);
    EXPECT_TRUE(view.IsSuspended());
    EXPECT_FALSE(media.IsPlaying());
    list.PostType16Message(0, &view);
    world.kernel.Deliver(list);
    EXPECT_FALSE(view.IsSuspended());
    EXPECT_TRUE(media.IsPlaying());
    // Resuming while views may not be drawn leaves the movie alone.
    list.PostType16Message(1, &view);
    world.kernel.Deliver(list);
    BlockMessageType(11, Kind_View);
    list.PostType16Message(0, &view);
    world.kernel.Deliver(list);
    EXPECT_FALSE(media.IsPlaying());
    UnblockMessageType(11, Kind_View);

    // Stopped, the view tells its reference it is done: the reference stops
    // its movie and leaves.
    list.PostType13Message(&view);
    world.kernel.Deliver(list);
    EXPECT_EQ(view.GetAssetRef(), nullptr);
    EXPECT_EQ(world.LiveAssetRef(ids[1]), nullptr);
    list.PostType1Message(&view);
    world.kernel.Deliver(list);
}

// The conversation box as a resuming view finds it.
class StandInBox final : public ViewConversationBoxCLASS {
public:
    explicit StandInBox(Boolean bSpent) : m_bSpent(bSpent) {}
    Boolean IsSpent(EngineElementCLASS& /*convList*/) override { return m_bSpent; }
    void    Close(EngineElementCLASS& /*convList*/, MessageListCLASS& /*list*/) override { ++closes; }

    int closes = 0;

private:
    Boolean m_bSpent;
};

TEST(EngineViewSuspend, AResumingViewClosesASpentConversationBoxOrShowsItAgain)
{
    struct Case {
        const char* name;
        Boolean     bBox;    // a box module is installed
        Boolean     bSpent;  // it has nothing left to say
        Boolean     bShown;  // the box is on screen
        int         closes;
        ULONG       shows;  // show messages posted for the box
    };
    const Case cases[] = {
        {"spent", TRUE, TRUE, FALSE, 1, 0},
        {"more to say", TRUE, FALSE, FALSE, 0, 1},
        {"more to say, shown", TRUE, FALSE, TRUE, 0, 0},
        {"no box module", FALSE, FALSE, FALSE, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWorld        world;
        EngineViewCLASS& view = world.PostView();
        MadeElement      convList(world.context, Kind_ConvList);
        convList.SetShown(c.bShown);
        kerneltest::MakeLive(convList, world.kernel.controller);
        StandInBox box(c.bSpent);
        EngineViewCLASS::SetConversationBox(world.context, c.bBox ? &box : nullptr);
        MessageListCLASS   list;
        MessageType16CLASS suspend(1, &view);
        view.Suspend(suspend, list);
        EXPECT_EQ(list.GetCount(), 0u) << "a suspension leaves the box alone";
        MessageType16CLASS resume(0, &view);
        view.Suspend(resume, list);
        EXPECT_EQ(box.closes, c.closes);
        ULONG shows = 0;
        for (ULONG i = 0; i < list.GetCount(); ++i)
            shows += list.PeekAt(i)->GetType() == 11 && list.PeekAt(i)->GetTarget() == &convList ? 1 : 0;
        EXPECT_EQ(shows, c.shows);
        EXPECT_EQ(list.GetCount(), c.shows);
        kerneltest::DeleteMessages(list);
        EngineViewCLASS::SetConversationBox(world.context, nullptr);
        world.kernel.controller.Remove(&convList, nullptr);
        list.PostType1Message(&view);
        world.kernel.Deliver(list);
    }
}

TEST(EngineViewMovie, AViewStartingAnAssetThatPlaysAlreadyCountsOneMorePlay)
{
    ViewWorld                 world;
    const std::vector<QuorID> ids = world.SetAssets({"view.mov"});
    // The asset plays already for someone else.
    MessageListCLASS                list;
    tPersistentRef<SLAssetRefCLASS> asset = world.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, ids[0]);
    EngineContextCLASS              context(world.kernel, world.services);
    ASSERT_NE(StartAssetRef(context, asset.m_pObject, list, TRUE), nullptr);
    world.kernel.Deliver(list);
    EngineAssetRefCLASS* pRef = world.LiveAssetRef(ids[0]);
    ASSERT_NE(pRef, nullptr);
    EngineViewCLASS& view = world.PostView();
    EXPECT_EQ(pRef->GetPlayCount(), 2u);
    EXPECT_EQ(view.GetMedia(), pRef->GetMedia());
    // The view's stop leaves the other play's movie loaded.
    list.PostType13Message(&view);
    world.kernel.Deliver(list);
    EXPECT_EQ(pRef->GetPlayCount(), 1u);
    EXPECT_NE(pRef->GetMedia(), nullptr);
    list.PostType1Message(&view);
    world.kernel.Deliver(list);
}

TEST(EngineViewMovie, SwapMovieGoesOnWhereTheOldMovieIs)
{
    struct Case {
        const char* name;
        Boolean     bOldDone;   // the old movie has played to its end
        Boolean     bNewStill;  // the new asset is a still
        Boolean     bKnown;     // the new asset exists
        Boolean     bPosted;
        Boolean     bStartTime;
    };
    const Case cases[] = {
        {"a movie", FALSE, FALSE, TRUE, TRUE, TRUE},
        {"a still", FALSE, TRUE, TRUE, TRUE, FALSE},
        {"the old movie done", TRUE, FALSE, TRUE, FALSE, FALSE},
        {"an unknown asset", FALSE, FALSE, FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWorld                 world;
        const std::vector<QuorID> ids = world.SetAssets({"view.mov", "other.mov"});
        gdtest::GameWorldActions  actions(world.world);
        std::vector<QuorID>       records;
        for (QuorID id : ids) {
            tPersistentRef<SLAssetRefCLASS> asset = world.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
            records.push_back(actions.AddEnabled(*asset.m_pObject, id == ids[0])->getID());
        }
        tPersistentRef<SLAssetRefCLASS> next = world.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, ids[1]);
        next->SetPlaybackOption3(c.bNewStill);
        VarEnAssocCLASS state;
        ASSERT_TRUE(state.Init(&world.world.Data()));
        world.services.pState = &state;
        world.kernel.disabled = {ids[1]};
        EngineViewCLASS& view = world.PostView();
        ASSERT_NE(view.GetMedia(), nullptr);
        MediaCLASS& media = *view.GetMedia();
        // 700 ms into the old movie, or a movie played to its end.
        if (c.bOldDone) {
            world.stage.host.scoped.Clock().Advance(2000);
            media.Idle(MilliSecCLASS(0));
        } else
            media.SetTime(MediaTimeCLASS(600, 420));
        ASSERT_EQ(media.IsDone(), c.bOldDone);

        MessageListCLASS list;
        view.SwapMovie(c.bKnown ? ids[1] : 999999, list);
        std::vector<std::pair<QuorID, Boolean>> posted;
        for (ULONG i = 0; i < list.GetCount(); ++i) {
            auto* pAction = dynamic_cast<EngineActionCLASS*>(list.PeekAt(i)->GetTarget());
            ASSERT_TRUE(pAction != nullptr && pAction->GetAction() != nullptr);
            posted.emplace_back(pAction->GetAction()->GetEnableRecord(), pAction->GetAction()->GetEnableFlag());
            EXPECT_EQ(list.PeekAt(i)->GetType(), 0u);
        }
        // The actions are performed: the old movie stops and the new one
        // plays through the view's own start.
        world.kernel.Deliver(list);
        if (c.bPosted) {
            EXPECT_EQ(posted,
                      (std::vector<std::pair<QuorID, Boolean>>{{records[0], FALSE}, {records[1], TRUE}}));
            EXPECT_EQ(view.GetSwapAsset(), next.m_pObject);
        } else {
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(view.GetSwapAsset(), nullptr);
        }
        EXPECT_EQ(view.HasStartTime(), c.bStartTime);
        if (c.bStartTime) {
            EXPECT_EQ(view.GetStartTime().Get(), 700u);
        }
        list.PostType1Message(&view);
        world.kernel.Deliver(list);
        world.services.pState = nullptr;
    }
}

TEST(EngineViewStatics, TheViewStateAndSpecialViewVariables)
{
    gdtest::GameWorld       world;
    gdtest::GameWorldValues values(world);
    EngineTestContext       ctx;
    // Nothing registered: the defaults, and the setters change nothing.
    EngineViewCLASS::SetViewState(ctx, 'F');
    EngineViewCLASS::SetViewSpecial(ctx, 'a');
    EXPECT_EQ(EngineViewCLASS::GetViewState(ctx), 0);
    EXPECT_FALSE(EngineViewCLASS::IsViewSpecial(ctx));
    EXPECT_EQ(EngineViewCLASS::GetViewStateVariable(ctx), nullptr);

    tPersistentRef<SLVariableCLASS> state = values.AddVariable("ViewState");
    tPersistentRef<SLVariableCLASS> special = values.AddVariable("ViewSpecial");
    tPersistentRef<SLVariableCLASS> other = values.AddVariable("Other");
    const USHORT                    stateRefs = state->getRefCount();
    const USHORT                    specialRefs = special->getRefCount();
    EngineViewCLASS::RegViewState(ctx, state.m_pObject);
    EngineViewCLASS::RegViewSpecial(ctx, special.m_pObject);
    EXPECT_EQ(EngineViewCLASS::GetViewStateVariable(ctx), state.m_pObject);
    EXPECT_EQ(EngineViewCLASS::GetViewSpecialVariable(ctx), special.m_pObject);
    EngineViewCLASS::SetViewState(ctx, 'F');
    EXPECT_EQ(EngineViewCLASS::GetViewState(ctx), 'F');
    EXPECT_EQ(state->GetChar(), 'F');
    EngineViewCLASS::SetViewSpecial(ctx, 'a');
    EXPECT_TRUE(EngineViewCLASS::IsViewSpecial(ctx));
    EngineViewCLASS::SetViewSpecial(ctx, 0);
    EXPECT_FALSE(EngineViewCLASS::IsViewSpecial(ctx));
    // A new one replaces the old; null clears it.
    EngineViewCLASS::RegViewState(ctx, other.m_pObject);
    EXPECT_EQ(EngineViewCLASS::GetViewStateVariable(ctx), other.m_pObject);
    EngineViewCLASS::RegViewState(ctx, nullptr);
    EXPECT_EQ(EngineViewCLASS::GetViewStateVariable(ctx), nullptr);
    EXPECT_EQ(EngineViewCLASS::GetViewState(ctx), 0);
    ctx.context.States().Release();
    EXPECT_EQ(EngineViewCLASS::GetViewSpecialVariable(ctx), nullptr);
    EXPECT_FALSE(EngineViewCLASS::IsViewSpecial(ctx));
    // The holders gave their references back.
    EXPECT_EQ(state->getRefCount(), stateRefs);
    EXPECT_EQ(special->getRefCount(), specialRefs);
}

TEST(EngineViewGolden, APostedViewFillsTheViewAreaWithItsMovie)
{
    ViewWorld world;
    (void)world.SetAssets({"view.mov"});
    EngineViewCLASS& view = world.PostView();
    EXPECT_TRUE(view.IsShown());
    ASSERT_NE(view.GetMedia(), nullptr);
    EXPECT_TRUE(view.GetMedia()->IsPlaying());
    view.Update();
    world.stage.gfx->DoFrame();
    const host::Frame& frame = world.stage.Window();
    ASSERT_EQ(frame.pixels.size(), 640u * 480u);
    // The movie's border lies on the view area's edges, black around it.
    auto at = [&](int x, int y) { return frame.pixels[(y * 640) + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(20, 90), 0xF0C020u);
    EXPECT_EQ(at(619, 329), 0xF0C020u);
    EXPECT_EQ(at(320, 200), 0xE6E6E6u);
    EXPECT_EQ(at(19, 90), 0u);
    EXPECT_EQ(at(20, 89), 0u);
    EXPECT_EQ(at(620, 329), 0u);
    EXPECT_EQ(at(619, 330), 0u);
    EXPECT_TRUE(presenttest::MatchesGolden(frame, "view-movie"));
    MessageListCLASS list;
    list.PostType1Message(&view);
    world.kernel.Deliver(list);
}

TEST(EngineViewRecord, ASaveKeepsTheMovieTimeAndAMadeViewStartsThere)
{
    ViewWorld                 world;
    const std::vector<QuorID> ids = world.SetAssets({"view.mov"});
    EngineViewCLASS&          view = world.PostView();
    ASSERT_NE(view.GetMedia(), nullptr);
    view.GetMedia()->SetTime(MediaTimeCLASS(600, 240));
    PlayAssetRecord record;
    ASSERT_TRUE(EngineViewCLASS::GetMovieRecord(view, record));
    EXPECT_EQ(record.lAssetRefId, static_cast<LONG>(ids[0]));
    EXPECT_EQ(record.ulPositionMs, 400u);
    EXPECT_EQ(record.byFlag, 0);
    // A view made with the saved time starts its movie there; one made
    // without starts at the movie's beginning.
    std::unique_ptr<EngineViewCLASS> pRestored(EngineViewCLASS::Make(world.context, *world.view.m_pObject, record.ulPositionMs));
    ASSERT_NE(pRestored, nullptr);
    EXPECT_TRUE(pRestored->HasStartTime());
    EXPECT_EQ(pRestored->GetStartTime().Get(), 400u);
    std::unique_ptr<EngineViewCLASS> pFresh(
        EngineViewCLASS::Make(world.context, *world.view.m_pObject, EngineActionServicesCLASS::ulNO_START_TIME));
    EXPECT_FALSE(pFresh->HasStartTime());
    // An element that is no view keeps the record as it was.
    MadeElement other(world.context, Kind_View);
    record.ulPositionMs = 9;
    EXPECT_FALSE(EngineViewCLASS::GetMovieRecord(other, record));
    EXPECT_EQ(record.ulPositionMs, 9u);
    MessageListCLASS list;
    list.PostType1Message(&view);
    world.kernel.Deliver(list);
}

}  // namespace
