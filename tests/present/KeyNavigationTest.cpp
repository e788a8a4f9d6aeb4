#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineGameCLASS.h"
#include "engine/app/NavCursorTable.h"
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/app/SLEngineMemberFactoryCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineMediaPlayerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineKeyNavigationCLASS.h"
#include "engine/present/EngineNavCLASS.h"
#include "engine/present/EnginePresentIDs.h"
#include "engine/present/EnginePresentationFactoryCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "host/WinDefs.h"
#include "host/raster/DirectDraw.h"
#include "host/raster/Gdi.h"
#include "lib/persist/tDbListIterator.h"
#include "tests/display/DisplayHost.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/engine/NavCursorFixture.h"
#include "tests/present/NavigationSupport.h"
#include "tests/support/TestSupport.h"

// Keyboard navigation: which explorable or link an arrow key clicks, when
// it beeps instead and when it does nothing; the navigation beep.
namespace {

using navtest::Clickable;
using navtest::NavHost;

// A play asset as the stand-in services make it.
class PlayStandIn final : public EngineObjectCLASS {
public:
    PlayStandIn(EngineContextCLASS& context, SLAssetRefCLASS& ref) : EngineObjectCLASS(context) { SetData(&ref, 0); }
    LONG GetKind() const override { return Kind_PlayAsset; }
};

// The presentation's play assets as recording stand-ins, made in the
// context the services were made with.
class BeepServices final : public EngineActionServicesCLASS {
public:
    explicit BeepServices(EngineContextCLASS& context) : EngineActionServicesCLASS(context), m_context(context) {}
    BeepServices(const BeepServices&) = delete;
    BeepServices& operator=(const BeepServices&) = delete;

    EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& ref, Boolean bLoop, const PointCLASS* pSound) override
    {
        log.push_back("play " + std::to_string(ref.getID()) + (bLoop ? " loop" : " once") +
                      (pSound != nullptr ? " 3D" : ""));
        return new PlayStandIn(m_context, ref);
    }

    std::vector<std::string> log;

private:
    EngineContextCLASS& m_context;
};

// A view whose links and explorables the tests make live, the navigation
// cursor table, two beep assets and the cursor at (33, 44) of the view; the
// context holds the host, the stand-in services and the beep.
class KeyWorld {
public:
    KeyWorld() : table(world)
    {
        gdtest::GameWorldPlaces places(world);
        auto                    viewPoint = places.AddViewPoint(
                               *places.AddLocation(*places.AddNode(*places.AddTitle("t").m_pObject, "n").m_pObject, "l").m_pObject, "p");
        view = places.AddView(*viewPoint.m_pObject, 1);
        beeps = {world.AddAssetRef("beep", "beep.wav"), world.AddAssetRef("bell", "bell.wav")};
        host.cursor = PointCLASS(33, 44);
        host.origin = PointCLASS(8, 6);
    }
    ~KeyWorld() = default;
    KeyWorld(const KeyWorld&) = delete;
    KeyWorld& operator=(const KeyWorld&) = delete;

    // A live link, or explorable, with the hot spot and cursor; clicks are
    // logged under the name.
    EngineElementCLASS& Link(const RectCLASS& rc, QuorID idCursor, const std::string& name)
    {
        tPersistentRef<SLNavCLASS> nav = navtest::AddLink(world, *view.m_pObject, *view.m_pObject, rc, idCursor);
        return host.Own(std::make_unique<Clickable>(ctx, Kind_Nav, nav.m_pObject, name, clicks));
    }
    EngineElementCLASS& Explorable(const RectCLASS& rc, QuorID idCursor, const std::string& name)
    {
        tPersistentRef<SLExplorableCLASS> explorable = navtest::AddExplorable(world, rc, idCursor);
        return host.Own(std::make_unique<Clickable>(ctx, Kind_Explorable, explorable.m_pObject, name, clicks));
    }
    // A live element of the kind with the id (a layout) or tool mode.
    void Live(LONG lKind, QuorID id, LONG lToolMode = 0)
    {
        auto pElement = std::make_unique<kerneltest::RecordingElement>(ctx, "live", lKind, log);
        pElement->id = id;
        pElement->toolMode = lToolMode;
        host.Own(std::move(pElement));
    }
    // Registers the beep asset, the engine asset reference it starts left
    // out of the controller; answers what was posted.
    std::string Register(QuorID idAsset)
    {
        MessageListCLASS list;
        RegisterNavBeep(ctx, idAsset, list);
        return host.TakeMessages(list);
    }
    // Presses the arrow of the direction; answers what was posted.
    std::string Press(ULONG ulDirection)
    {
        MessageListCLASS list;
        NavigateByKey(ctx, ulDirection, list);
        return host.TakeMessages(list);
    }
    // The clicks and the beeps so far, then forgotten.
    std::vector<std::string> Taken()
    {
        std::vector<std::string> taken = clicks;
        taken.insert(taken.end(), services.log.begin(), services.log.end());
        clicks.clear();
        services.log.clear();
        return taken;
    }
    std::string Beep(size_t i) const { return "play " + std::to_string(beeps[i]) + " once"; }

    gdtest::GameWorld                      world;
    navtest::NavCursorFixture              table;
    tPersistentRef<SLViewCLASS>            view;
    std::vector<QuorID>                    beeps;
    kerneltest::Log                        log;
    std::vector<std::string>               clicks;
    EngineTestContext                      ctx;
    BeepServices                           services{ctx};
    NavHost                                host;
    tContextUse<EngineKernelHostCLASS>     useHost{ctx.context.Use(host)};
    tContextUse<EngineActionServicesCLASS> useServices{ctx.context.Use(services)};
};

using Strings = std::vector<std::string>;

TEST(KeyNavigation, BetterForDirection)
{
    struct Case {
        ULONG     direction;
        RectCLASS a;
        RectCLASS b;
        Boolean   better;
    };
    const Case cases[] = {
        {0, RectCLASS(5, 0, 10, 10), RectCLASS(6, 0, 8, 8), TRUE},
        {0, RectCLASS(5, 0, 10, 10), RectCLASS(5, 5, 90, 90), FALSE},  // equal left edges
        {0, RectCLASS(7, 0, 10, 10), RectCLASS(6, 0, 8, 8), FALSE},
        {1, RectCLASS(0, 0, 50, 10), RectCLASS(0, 0, 40, 10), TRUE},
        {1, RectCLASS(0, 0, 50, 10), RectCLASS(20, 5, 50, 9), FALSE},  // equal right edges
        {2, RectCLASS(300, 220, 340, 260), RectCLASS(0, 0, 10, 10), TRUE},
        {3, RectCLASS(0, 0, 10, 10), RectCLASS(300, 220, 340, 260), FALSE},
        // Centres (330, 240) and (320, 250): both 10 away.
        {2, RectCLASS(320, 230, 340, 250), RectCLASS(300, 240, 340, 260), FALSE},
        {3, RectCLASS(310, 240, 330, 241), RectCLASS(320, 230, 340, 250), TRUE},
        {4, RectCLASS(5, 0, 10, 10), RectCLASS(6, 0, 8, 8), FALSE},
        // Far-off sums do not wrap round to look near.
        {2, RectCLASS(0x7FFFFF00, 0x7FFFFF00, 0x7FFFFF02, 0x7FFFFF02), RectCLASS(300, 220, 340, 260), FALSE},
    };
    for (const Case& k : cases)
        EXPECT_EQ(IsBetterForDirection(k.direction, k.a, k.b), k.better) << k.direction << " " << k.a.Left();
}

TEST(KeyNavigation, ArrowKeysClickTheBestLinkOfTheirCursor)
{
    struct Case {
        ULONG                  direction;
        std::vector<RectCLASS> links;
        const char*            clicked;
    };
    const std::vector<Case> cases = {
        {0, {RectCLASS(10, 0, 20, 10), RectCLASS(5, 0, 30, 10), RectCLASS(8, 0, 9, 9)}, "link1"},
        {0, {RectCLASS(5, 0, 10, 10), RectCLASS(5, 5, 50, 50)}, "link1"},  // a tie goes to the later
        {1, {RectCLASS(0, 0, 50, 10), RectCLASS(0, 0, 40, 10)}, "link0"},
        {1, {RectCLASS(0, 0, 50, 10), RectCLASS(10, 10, 50, 20)}, "link1"},
        {2, {RectCLASS(0, 0, 10, 10), RectCLASS(300, 220, 340, 260), RectCLASS(600, 400, 640, 480)}, "link1"},
        {2, {RectCLASS(320, 230, 340, 250), RectCLASS(300, 240, 340, 260)}, "link1"},
    };
    for (const Case& k : cases) {
        KeyWorld w;
        for (size_t i = 0; i < k.links.size(); ++i)
            (void)w.Link(k.links[i], w.table.cursors[k.direction], "link" + std::to_string(i));
        // Another direction's link never counts, however well it lies.
        (void)w.Link(RectCLASS(0, 0, 640, 480), w.table.cursors[(k.direction + 1) % 3], "other");
        EXPECT_EQ(w.Press(k.direction), "") << k.direction;
        // The click is at the cursor, in view coordinates.
        EXPECT_EQ(w.Taken(), Strings{std::string(k.clicked) + " 33,44"}) << k.direction;
    }
}

TEST(KeyNavigation, ExplorablesComeFirstAndDisabledOnesNeverCount)
{
    KeyWorld            w;
    const QuorID        idForward = w.table.cursors[2];
    EngineElementCLASS& best = w.Link(RectCLASS(300, 220, 340, 260), idForward, "centre link");
    (void)w.Link(RectCLASS(0, 0, 10, 10), idForward, "corner link");
    EngineElementCLASS& explorable = w.Explorable(RectCLASS(600, 400, 640, 480), idForward, "explorable");
    (void)w.Explorable(RectCLASS(300, 220, 340, 260), w.table.cursors[0], "left explorable");
    (void)w.Register(w.beeps[0]);
    EXPECT_EQ(w.Press(2), "");
    EXPECT_EQ(w.Taken(), Strings{"explorable 33,44"});
    w.host.disabled = {explorable.GetID()};
    EXPECT_EQ(w.Press(2), "");
    EXPECT_EQ(w.Taken(), Strings{"centre link 33,44"});
    w.host.disabled = {explorable.GetID(), best.GetID()};
    EXPECT_EQ(w.Press(2), "");
    EXPECT_EQ(w.Taken(), Strings{"corner link 33,44"});
    // Nothing enabled fits: the beep plays once.
    w.host.disabled.insert(w.host.owned[1]->GetID());
    EXPECT_EQ(w.Press(2), "0:27");
    EXPECT_EQ(w.Taken(), Strings{w.Beep(0)});
    // The down arrow has no cursor of its own (nor has a direction beyond
    // it): it takes a hot spot that names none, a view's way back.
    (void)w.Link(RectCLASS(0, 0, 10, 10), 0, "no cursor");
    EXPECT_EQ(w.Press(3), "");
    EXPECT_EQ(w.Press(7), "");
    EXPECT_EQ(w.Taken(), (Strings{"no cursor 33,44", "no cursor 33,44"}));
}

TEST(KeyNavigation, BinocularsOnlyBeepAndLayoutsBlockAllButTheNavigationOnes)
{
    {
        KeyWorld w;
        (void)w.Link(RectCLASS(0, 0, 10, 10), w.table.cursors[0], "link");
        (void)w.Register(w.beeps[0]);
        w.Live(Kind_SelInv, 0, lBINOCULARS_TOOL_MODE);
        for (ULONG ulDirection = 0; ulDirection < 4; ++ulDirection)
            EXPECT_EQ(w.Press(ulDirection), "0:27") << ulDirection;
        EXPECT_EQ(w.Taken(), (Strings(4, w.Beep(0))));
    }
    {
        KeyWorld w;
        (void)w.Link(RectCLASS(0, 0, 10, 10), w.table.cursors[0], "link");
        w.Live(Kind_SelInv, 0, 2);  // another tool mode
        EXPECT_EQ(w.Press(0), "");
        EXPECT_EQ(w.Taken(), Strings{"link 33,44"});
    }
    struct Case {
        std::vector<QuorID> layouts;
        Boolean             blocked;
    };
    const std::vector<Case> cases = {
        {{}, FALSE},
        {{57082}, FALSE},
        {{58553}, FALSE},
        {{72504}, FALSE},
        {{99}, TRUE},
        {{57082, 58553}, TRUE},
    };
    for (const Case& k : cases) {
        KeyWorld w;
        (void)w.Register(w.beeps[0]);
        for (const QuorID id : k.layouts)
            w.Live(Kind_IFaceLayout, id);
        EXPECT_EQ(IsKeyNavigationBlocked(w.ctx), k.blocked) << k.layouts.size();
        // Blocked, not even the beep plays.
        EXPECT_EQ(w.Press(1), k.blocked ? "" : "0:27") << k.layouts.size();
        (void)w.Link(RectCLASS(0, 0, 10, 10), w.table.cursors[1], "link");
        EXPECT_EQ(w.Press(1), "");
        EXPECT_EQ(w.Taken(), k.blocked ? Strings{} : (Strings{"link 33,44", w.Beep(0)})) << k.layouts.size();
    }
}

TEST(KeyNavigation, TheBeepIsHeldUntilAnotherIsRegisteredOrThePlayerQuits)
{
    KeyWorld w;
    // Without a registered beep nothing happens.
    EXPECT_EQ(GetNavBeep(w.ctx), nullptr);
    EXPECT_EQ(w.Press(0), "");
    EXPECT_EQ(w.Taken(), Strings{});
    // An unknown asset registers nothing.
    EXPECT_EQ(w.Register(777777), "");
    EXPECT_EQ(GetNavBeep(w.ctx), nullptr);

    // Registering starts the asset's engine asset reference and holds it.
    EXPECT_EQ(w.Register(w.beeps[0]), "12:28 0:28");
    ASSERT_NE(GetNavBeep(w.ctx), nullptr);
    EXPECT_EQ(qfAssetRefID(*GetNavBeep(w.ctx)), w.beeps[0]);
    EXPECT_EQ(w.Press(0), "0:27");
    EXPECT_EQ(w.Taken(), Strings{w.Beep(0)});

    // A second registration lets the first go and holds the new one; it
    // is made live here, as delivery would.
    MessageListCLASS list;
    RegisterNavBeep(w.ctx, w.beeps[1], list);
    EngineElementCLASS* pBell = GetNavBeep(w.ctx);
    ASSERT_NE(pBell, nullptr);
    EXPECT_EQ(qfAssetRefID(*pBell), w.beeps[1]);
    w.host.controller.Add(pBell);
    EXPECT_EQ(w.host.TakeMessages(list), "12:28 0:28");
    // A play asset of the beep still playing is ended first.
    w.host.Own(std::make_unique<PlayStandIn>(w.ctx, *w.world.Find<SLAssetRefCLASS>(kSLAssetRefClass, w.beeps[1]).m_pObject));
    EXPECT_EQ(w.Press(0), "1:27 0:27");
    EXPECT_EQ(w.Taken(), Strings{w.Beep(1)});

    // Quitting posts the beep's deactivation and stop and lets it go.
    EngineKeyNavigationCLASS navigation(w.ctx);
    navigation.ReleaseNavBeep(list);
    EXPECT_EQ(w.host.TakeMessages(list), "1:28 13:28");
    EXPECT_EQ(GetNavBeep(w.ctx), nullptr);
    EXPECT_EQ(w.Press(0), "");
    w.host.controller.Remove(pBell, nullptr);
    pBell->Release();
    // A beep the controller does not hold is let go of without messages.
    EXPECT_EQ(w.Register(w.beeps[0]), "12:28 0:28");
    navigation.ReleaseNavBeep(list);
    EXPECT_EQ(w.host.TakeMessages(list), "");
    EXPECT_EQ(GetNavBeep(w.ctx), nullptr);
}

// The beep is held by its context and let go of with it.
TEST(KeyNavigation, TheBeepGoesWithItsContext)
{
    KeyWorld          w;
    const std::size_t elements = EngineElementCLASS::LiveCount();
    {
        EngineTestContext ctx;
        auto              useHost = ctx.context.Use(w.host);
        MessageListCLASS  list;
        RegisterNavBeep(ctx, w.beeps[0], list);
        EXPECT_EQ(w.host.TakeMessages(list), "12:28 0:28");
        ASSERT_NE(GetNavBeep(ctx), nullptr);
        EXPECT_EQ(GetNavBeep(w.ctx), nullptr) << "another context's";
        EXPECT_EQ(EngineElementCLASS::LiveCount(), elements + 1);
    }
    EXPECT_EQ(EngineElementCLASS::LiveCount(), elements);
}

// A new game of the title through the real presentation: the right arrow
// and a click each move the player along a link.
TEST(KeyNavigation, AnArrowKeyAndAClickMoveThePlayerThroughTheRealPresentation)
{
    testsupport::ScopedHost scoped;
    (void)displaytest::UseFreshDisplay();
    QuorID             idBack = 0;
    sessiontest::Title title([&](gdtest::GameWorld& world, SLViewCLASS& viewA) {
        // The title's link from A to B carries the turn-right cursor; B has
        // a forward link back to A.
        tPersistentRef<SLDefaultHotSpotsCLASS> defaults(SLDefaultHotSpotsCLASS::Create());
        world.Add(defaults);
        std::vector<QuorID> cursors;
        for (ULONG i = 0; i < 3; ++i) {
            cursors.push_back(navtest::NavCursorFixture::AddCursor(world));
            tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
            world.Add(hotSpot);
            hotSpot->GetHotSpotStash().SetCursorDbId(cursors[i], hotSpot.m_pObject);
            EXPECT_TRUE(defaults->SetHotSpotDbId(i, hotSpot->getID()));
        }
        tPersistentRef<SLNav_ListCLASS> links(viewA.GetNavList());
        tDbListIterator<SLNavCLASS>     it(&links->GetStashList());
        tPersistentRef<SLNavCLASS>      toB(it.First());
        tPersistentRef<SLHotSpotCLASS>  hotSpot(toB->GetHotSpot());
        hotSpot->GetHotSpotStash().SetCursorDbId(cursors[1], hotSpot.m_pObject);
        tPersistentRef<SLViewCLASS> viewB(toB->GetDestView());
        tPersistentRef<SLNavCLASS>  back = navtest::AddLink(world, *viewB.m_pObject, viewA, RectCLASS(100, 100, 200, 200), cursors[2]);
        (void)gdtest::GameWorldActions(world).AddEnabled(*back.m_pObject, TRUE);
        idBack = back->getID();
    });
    SLEngineAppCLASS   app(StrCLASS("Skyloom 4.0"));
    app.SetMemberFactory(
        std::make_unique<SLEngineMemberFactoryCLASS>(app, std::make_unique<EnginePresentationFactoryCLASS>()));
    StartInfoCLASS info;
    info.m_hInstance = 1;
    ASSERT_TRUE(app.Startup(info));
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(dynamic_cast<EngineKeyNavigationCLASS*>(app.KeyNavigation()), nullptr);
    auto* pGame = dynamic_cast<EngineGameCLASS*>(app.Game());
    ASSERT_NE(pGame, nullptr);
    pGame->SetFolders(StrCLASS("G:\\"), StrCLASS("S:\\"));
    ASSERT_TRUE(pGame->Open());
    LoadNavCursorTable();
    MessageListCLASS unused;
    ASSERT_TRUE(pGame->NewGame(unused));
    ASSERT_TRUE(sessiontest::SettleFrames(app));
    EngineControllerCLASS& controller = *app.EngineController()->GetController();
    auto                   currentView = [&] {
        EngineElementCLASS* pView = controller.GetFirstOfKind(Kind_View);
        return pView != nullptr ? pView->GetID() : 0;
    };
    ASSERT_EQ(currentView(), title.idViewA);
    ASSERT_NE(dynamic_cast<EngineNavCLASS*>(controller.GetFirstOfKind(Kind_Nav)), nullptr);

    app.HandleKey(host::VK_LEFT, 0);  // no link turns left
    ASSERT_TRUE(sessiontest::SettleFrames(app));
    EXPECT_EQ(currentView(), title.idViewA);
    app.HandleKey(host::VK_RIGHT, 0);
    ASSERT_TRUE(sessiontest::SettleFrames(app));
    EXPECT_EQ(currentView(), title.idViewB);
    EXPECT_EQ(controller.GetFirstOfKind(Kind_ViewPoint)->GetID(), title.idViewPoint);
    ASSERT_NE(controller.GetFirstOfKind(Kind_Nav), nullptr);
    EXPECT_EQ(controller.GetFirstOfKind(Kind_Nav)->GetID(), idBack);

    // A click on B's link, in window points, goes back to A.
    app.PostLButtonDown(PointCLASS(150 + app.GetViewOriginX(), 150 + app.GetViewOriginY()));
    ASSERT_TRUE(sessiontest::SettleFrames(app));
    EXPECT_EQ(currentView(), title.idViewA);

    pGame->Close();
    controller.ReleaseAll();
    app.ExitInstance();
    EXPECT_EQ(app.KeyNavigation(), nullptr);
    app.Terminate();
    LoadNavCursorTable();  // no game data: the table is empty again
    host::raster::ResetDisplayDevice();
    host::raster::ResetGdi();
}

}  // namespace
