#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/EngineActionCLASS.h"
#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "engine/app/NavCursorTable.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineNavCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/engine/NavCursorFixture.h"
#include "tests/present/GameWindowStage.h"
#include "tests/present/GoldenFrame.h"
#include "tests/present/NavigationSupport.h"

// The engine navigation link: the move to its destination view, the
// transition it hands the new view, its outline, its cursor and its place
// in the hit test.
namespace {

using navtest::NavHost;

// Two nodes. The first holds location L1 (view point P1 with views V1 and
// V2, view point P2 with view V3), location L2 (view point P3 with view V4)
// and location L4 (view point P5 with view V6); the second holds location
// L3 (view point P4 with view V5). The player stands at V1: the first
// node, L1, P1 and V1 are live. L2's and the second node's links to their
// children are set as live ones would set them; L4's are not.
class PlaceWorld {
public:
    // The parent of each place, by index: l1-l4, p1-p5 and V1-V6.
    static constexpr size_t kNodeOfLocation[] = {0, 0, 1, 0};
    static constexpr size_t kLocationOfViewPoint[] = {0, 0, 1, 2, 3};
    static constexpr size_t kViewPointOfView[] = {0, 0, 1, 2, 3, 4};

    PlaceWorld() : places(world), table(world), values(world), actions(world)
    {
        auto title = places.AddTitle("t");
        for (const char* name : {"n1", "n2"})
            nodes.push_back(places.AddNode(*title.m_pObject, name));
        for (const size_t node : kNodeOfLocation)
            locations.push_back(places.AddLocation(*nodes[node].m_pObject, ("l" + std::to_string(locations.size() + 1)).c_str()));
        for (const size_t location : kLocationOfViewPoint)
            viewPoints.push_back(places.AddViewPoint(*locations[location].m_pObject, ("p" + std::to_string(viewPoints.size() + 1)).c_str()));
        for (const size_t viewPoint : kViewPointOfView)
            views.push_back(places.AddView(*viewPoints[viewPoint].m_pObject, 1 + LONG(views.size())));
        world.Add(triggers);
        trigger = values.AddTrigger(*triggers.m_pObject, 0);
        actionList = actions.AddActionList(*trigger.m_pObject);

        liveNode = &host.Own(std::make_unique<EngineNodeCLASS>(host.context, nodes[0].m_pObject));
        liveLocation = &host.Own(std::make_unique<EngineLocationCLASS>(host.context, locations[0].m_pObject));
        liveViewPoint = &host.Own(std::make_unique<EngineViewPointCLASS>(host.context, viewPoints[0].m_pObject));
        liveView = &host.Own(std::make_unique<EngineViewCLASS>(host.context, views[0].m_pObject, 0, RectCLASS(), PointCLASS()));
        // Linked, but not the live ones.
        Link(otherNode, otherLocations);
    }
    // The run-time links go with the places that set them.
    ~PlaceWorld()
    {
        MessageListCLASS list;
        for (EngineElementCLASS* pLocation : {static_cast<EngineElementCLASS*>(otherLocations[0].get()),
                                              static_cast<EngineElementCLASS*>(otherLocations[1].get()), liveLocation}) {
            MessageType1CLASS msg(pLocation);
            pLocation->Deactivate(msg, list);
        }
        for (EngineElementCLASS* pNode : {static_cast<EngineElementCLASS*>(otherNode.get()), liveNode}) {
            MessageType13CLASS msg(pNode);
            pNode->Stop(msg, list);
        }
        host.DropMessages(list);
    }
    PlaceWorld(const PlaceWorld&) = delete;
    PlaceWorld& operator=(const PlaceWorld&) = delete;

    // A link on V1 to the view, with a hot spot of the cursor.
    tPersistentRef<SLNavCLASS> LinkTo(size_t view, QuorID idCursor = 0, const RectCLASS& rc = RectCLASS(100, 50, 200, 150))
    {
        return navtest::AddLink(world, *views[0].m_pObject, *views[view].m_pObject, rc, idCursor);
    }
    // Clicks an engine link over the game-data link at the point; answers
    // what was posted, the new view (if any) left in newView.
    std::string Click(SLNavCLASS* pNav, const PointCLASS& pt = PointCLASS(120, 60))
    {
        EngineNavCLASS          nav(host.context, pNav);
        MessageListCLASS        list;
        LButtonDownMessageCLASS msg(host, pt, &nav);
        nav.OnClick(msg, list);
        newView = {};
        for (ULONG i = 0; i < list.GetCount(); ++i)
            if (auto* pView = dynamic_cast<EngineViewCLASS*>(list.PeekAt(i)->GetTarget()); pView != nullptr && pView != liveView)
                newView = {TRUE, pView->GetTransitionKind(), pView->GetFocusRect(), pView->GetFocusPoint(), pView->GetID()};
        return host.TakeMessages(list);
    }

    // Performs a Set View action to the view and its parents (by the
    // layout above, whatever links the live places set) with the
    // presentation's services; answers what it posted as Click does, less
    // the action's own start, cursor update and release.
    std::string SetView(size_t view)
    {
        const size_t                  viewPoint = kViewPointOfView[view];
        const size_t                  location = kLocationOfViewPoint[viewPoint];
        tPersistentRef<SLActionCLASS> action = actions.AddAction(*actionList.m_pObject, SLActionCLASS::ActionType_SetView);
        action->SetNodeId(nodes[kNodeOfLocation[location]]->getID());
        action->SetLocationId(locations[location]->getID());
        action->SetViewPointId(viewPoints[viewPoint]->getID());
        action->SetViewId(views[view]->getID());
        EnginePresentationServicesCLASS services(host.context);
        auto                            useServices = host.context.Use(services);
        EngineActionCLASS               engineAction(host.context, action.m_pObject, trigger.m_pObject);
        MessageListCLASS                list;
        MessageType0CLASS               msg(&engineAction);
        engineAction.PerformAction(msg, list);
        std::istringstream posted(host.TakeMessages(list));
        std::string        move;
        for (std::string message; posted >> message;) {
            if (message != "12:23" && message != "17:-" && message != "1:23")
                move += (move.empty() ? "" : " ") + message;
        }
        return move;
    }

    struct NewView {
        Boolean    made = FALSE;
        ULONG      transition = 0;
        RectCLASS  rect;
        PointCLASS point;
        QuorID     id = 0;
    };

    gdtest::GameWorld                                 world;
    gdtest::GameWorldPlaces                           places;
    navtest::NavCursorFixture                         table;
    gdtest::GameWorldValues                           values;
    gdtest::GameWorldActions                          actions;
    tPersistentRef<SLTriggerListCLASS>                triggers{SLTriggerListCLASS::Create()};
    tPersistentRef<SLTriggerCLASS>                    trigger;
    tPersistentRef<SLActionListCLASS>                 actionList;
    std::vector<tPersistentRef<SLNodeCLASS>>          nodes;
    std::vector<tPersistentRef<SLLocationCLASS>>      locations;
    std::vector<tPersistentRef<SLViewPointCLASS>>     viewPoints;
    std::vector<tPersistentRef<SLViewCLASS>>          views;
    NavHost                                           host;
    EngineElementCLASS*                               liveNode = nullptr;
    EngineElementCLASS*                               liveLocation = nullptr;
    EngineElementCLASS*                               liveViewPoint = nullptr;
    EngineElementCLASS*                               liveView = nullptr;
    std::unique_ptr<EngineNodeCLASS>                  otherNode;
    std::vector<std::unique_ptr<EngineLocationCLASS>> otherLocations;
    NewView                                           newView;

private:
    void Link(std::unique_ptr<EngineNodeCLASS>& node, std::vector<std::unique_ptr<EngineLocationCLASS>>& others)
    {
        MessageListCLASS list;
        node = std::make_unique<EngineNodeCLASS>(host.context, nodes[1].m_pObject);
        MessageType0CLASS msgNode(node.get());
        node->Activate(msgNode, list);
        for (size_t location : {size_t(1), size_t(2)}) {
            others.push_back(std::make_unique<EngineLocationCLASS>(host.context, locations[location].m_pObject));
            MessageType0CLASS msg(others.back().get());
            others.back()->Activate(msg, list);
        }
        host.DropMessages(list);
    }
};

TEST(EngineNavClick, DeactivatesAndActivatesThePlacesThatChange)
{
    PlaceWorld w;
    EXPECT_EQ(w.table.cursors[0], GetNavCursorId(NavCursor_Left));
    // Messages as "type:kind": deactivations (1) of the live places that
    // change, then activations (0) of the new ones, outermost first. A Set
    // View to the same place makes the same move; only where a link may go
    // differs (never to another node, nor under a location that is not live).
    struct Case {
        const char* what;
        size_t      view;
        const char* posted;
        const char* setView;
    };
    const Case cases[] = {
        {"the current view", 0, "", ""},
        {"the same view point", 1, "1:4 0:4", "1:4 0:4"},
        {"another view point", 2, "1:4 1:3 0:3 0:4", "1:4 1:3 0:3 0:4"},
        {"another location", 3, "1:4 1:3 1:2 0:2 0:3 0:4", "1:4 1:3 1:2 0:2 0:3 0:4"},
        {"another node", 4, "", "1:4 1:3 1:2 1:1 0:1 0:2 0:3 0:4"},
        {"a location that is not live", 5, "", "1:4 1:3 1:2 0:2 0:3 0:4"},
    };
    for (const Case& k : cases) {
        tPersistentRef<SLNavCLASS> nav = w.LinkTo(k.view);
        EXPECT_EQ(w.Click(nav.m_pObject), k.posted) << k.what;
        EXPECT_EQ(w.newView.made, std::string(k.posted).empty() ? FALSE : TRUE) << k.what;
        EXPECT_EQ(w.SetView(k.view), k.setView) << k.what;
    }
    // The live location is another one than the live view point's: both
    // make the view point and the view anew under the new location.
    w.host.controller.Remove(w.liveLocation, nullptr);
    w.host.controller.Add(w.otherLocations[0].get());
    tPersistentRef<SLNavCLASS> toSameViewPoint = w.LinkTo(1);
    EXPECT_EQ(w.Click(toSameViewPoint.m_pObject), "1:4 1:3 1:2 0:2 0:3 0:4");
    EXPECT_EQ(w.SetView(1), "1:4 1:3 1:2 0:2 0:3 0:4");
    w.host.controller.Remove(w.otherLocations[0].get(), nullptr);
    w.host.controller.Add(w.liveLocation);
    // The new view is the destination, with the hot spot and the click.
    tPersistentRef<SLNavCLASS> nav = w.LinkTo(2, 0, RectCLASS(10, 20, 30, 40));
    EXPECT_EQ(w.Click(nav.m_pObject, PointCLASS(15, 25)), "1:4 1:3 0:3 0:4");
    EXPECT_EQ(w.newView.id, w.views[2]->getID());
    EXPECT_EQ(w.newView.rect, RectCLASS(10, 20, 30, 40));
    EXPECT_EQ(w.newView.point, PointCLASS(15, 25));

    // A disabled place on the way does nothing.
    for (const QuorID id : {w.views[1]->getID(), w.viewPoints[1]->getID(), w.locations[1]->getID(), w.nodes[0]->getID()}) {
        w.host.disabled = {id};
        tPersistentRef<SLNavCLASS> toV2 = w.LinkTo(1);
        tPersistentRef<SLNavCLASS> toV3 = w.LinkTo(2);
        tPersistentRef<SLNavCLASS> toV4 = w.LinkTo(3);
        const std::string          posted = w.Click(toV2.m_pObject) + "|" + w.Click(toV3.m_pObject) + "|" + w.Click(toV4.m_pObject);
        const std::string          expected[] = {"|1:4 1:3 0:3 0:4|1:4 1:3 1:2 0:2 0:3 0:4",
                                                 "1:4 0:4||1:4 1:3 1:2 0:2 0:3 0:4", "1:4 0:4|1:4 1:3 0:3 0:4|", "||"};
        const size_t               index = id == w.views[1]->getID()        ? 0
                                           : id == w.viewPoints[1]->getID() ? 1
                                           : id == w.locations[1]->getID()  ? 2
                                                                            : 3;
        EXPECT_EQ(posted, expected[index]) << id;
    }
    w.host.disabled.clear();

    // Without a live node a link goes nowhere.
    w.host.controller.Remove(w.liveNode, nullptr);
    tPersistentRef<SLNavCLASS> toV2 = w.LinkTo(1);
    EXPECT_EQ(w.Click(toV2.m_pObject), "");
    w.host.controller.Add(w.liveNode);
    // Nor does a link without game data, or one without a destination.
    EXPECT_EQ(w.Click(nullptr), "");
    toV2->SetDestViewDbId(0);
    EXPECT_EQ(w.Click(toV2.m_pObject), "");
}

TEST(EngineNavClick, TransitionCodeFollowsTheHotSpotCursor)
{
    PlaceWorld                   w;
    const QuorID                 idOther = navtest::NavCursorFixture::AddCursor(w.world);
    const std::array<QuorID, 3>& cursors = w.table.cursors;
    struct Case {
        QuorID cursor;
        ULONG  transition;
    };
    const Case cases[] = {{cursors[0], 1}, {cursors[1], 2}, {cursors[2], 3}, {idOther, 0}, {0, 0}};
    for (const Case& k : cases) {
        tPersistentRef<SLNavCLASS> nav = w.LinkTo(1, k.cursor);
        EXPECT_EQ(w.Click(nav.m_pObject), "1:4 0:4") << k.cursor;
        EXPECT_EQ(w.newView.transition, k.transition) << k.cursor;
    }
    // A link without a hot spot still navigates, with an empty rectangle.
    tPersistentRef<SLNavCLASS> nav = w.LinkTo(1, cursors[2]);
    nav->SetHotSpotDbId(0);
    EXPECT_EQ(w.Click(nav.m_pObject), "1:4 0:4");
    EXPECT_EQ(w.newView.transition, 0U);
    EXPECT_TRUE(w.newView.rect.IsEmpty());
}

TEST(EngineNavOutline, ShowsOnlyWhileTheRectangleTrackerIsOnAndTheLinkIsLive)
{
    gdtest::GameWorld          world;
    gdtest::GameWorldPlaces    places(world);
    auto                       viewPoint = places.AddViewPoint(*places.AddLocation(*places.AddNode(*places.AddTitle("t").m_pObject, "n").m_pObject, "l").m_pObject, "p");
    auto                       view = places.AddView(*viewPoint.m_pObject, 1);
    tPersistentRef<SLNavCLASS> link = navtest::AddLink(world, *view.m_pObject, *view.m_pObject, RectCLASS(40, 30, 140, 90), 0);
    GameWindowStage            stage;
    ASSERT_TRUE(stage.gfx->Create(&stage.wnd));
    NavHost         host;
    EngineNavCLASS& nav = host.Own(std::make_unique<EngineNavCLASS>(host.context, link.m_pObject));
    auto            useGraphics = nav.Context().Use(stage.gfx.get());
    EXPECT_EQ(nav.GetKind(), Kind_Nav);
    EXPECT_TRUE(nav.Test());
    EXPECT_EQ(nav.GetOutline().GetRect(), RectCLASS(0, 0, 100, 60));
    EXPECT_EQ(nav.GetOutlinePoint(), PointCLASS(40, 30));
    ImageLayerCLASS& layer = stage.gfx->RectTrackerLayer();

    // Each step: the message delivered, and whether the outline is shown.
    auto step = [&](MessageCLASS* pMessage) {
        MessageListCLASS list;
        (void)list.AddMessage(pMessage);
        host.Deliver(list);
        return layer.Contains(&nav.GetOutline()) ? TRUE : FALSE;
    };
    // Activated: the link posts its own draw, which shows nothing while the
    // display is off.
    {
        MessageListCLASS  list;
        MessageType0CLASS msg(&nav);
        nav.Activate(msg, list);
        EXPECT_EQ(host.TakeMessages(list), "11:5");
    }
    EXPECT_FALSE(step(new MessageType11CLASS(1, &nav)));
    EXPECT_FALSE(step(new MessageType16CLASS(0, &nav)));
    stage.gfx->ShowRectTracker();
    EXPECT_TRUE(step(new MessageType11CLASS(1, &nav)));
    // The outline runs just outside the hot spot.
    EXPECT_EQ(layer.GetRect(&nav.GetOutline()), RectCLASS(39, 29, 141, 91));
    stage.gfx->DoFrame();
    EXPECT_TRUE(presenttest::MatchesGolden(stage.Window(), "nav-outline"));
    EXPECT_TRUE(step(new MessageType11CLASS(1, &nav)));  // shown once
    EXPECT_EQ(layer.GetCount(), 1U);
    EXPECT_FALSE(step(new MessageType16CLASS(1, &nav)));
    EXPECT_TRUE(nav.IsSuspended());
    EXPECT_TRUE(step(new MessageType16CLASS(0, &nav)));
    EXPECT_FALSE(step(new MessageType11CLASS(0, &nav)));
    EXPECT_TRUE(step(new MessageType11CLASS(1, &nav)));
    // Deactivated, it leaves no outline behind.
    MessageListCLASS  list;
    MessageType1CLASS msgOff(&nav);
    nav.Deactivate(msgOff, list);
    host.DropMessages(list);
    EXPECT_FALSE(layer.Contains(&nav.GetOutline()));

    // The unused constructor makes a link without data or outline.
    EngineNavCLASS bare(host.context);
    EXPECT_EQ(bare.GetGameData(), nullptr);
    EXPECT_EQ(bare.GetOutlinePoint(), PointCLASS(0, 0));
}

TEST(EngineNavHitTest, FindsTheFirstLinkWhoseHotSpotHoldsThePoint)
{
    gdtest::GameWorld          world;
    gdtest::GameWorldPlaces    places(world);
    auto                       viewPoint = places.AddViewPoint(*places.AddLocation(*places.AddNode(*places.AddTitle("t").m_pObject, "n").m_pObject, "l").m_pObject, "p");
    auto                       view = places.AddView(*viewPoint.m_pObject, 1);
    tPersistentRef<SLNavCLASS> a = navtest::AddLink(world, *view.m_pObject, *view.m_pObject, RectCLASS(100, 100, 200, 200), 0);
    tPersistentRef<SLNavCLASS> b = navtest::AddLink(world, *view.m_pObject, *view.m_pObject, RectCLASS(150, 150, 300, 300), 0);
    NavHost                    host;
    EngineNavCLASS&            navA = host.Own(std::make_unique<EngineNavCLASS>(host.context, a.m_pObject));
    EngineNavCLASS&            navB = host.Own(std::make_unique<EngineNavCLASS>(host.context, b.m_pObject));
    EngineControllerCLASS&     controller = host.controller;
    struct Case {
        PointCLASS          pt;
        EngineElementCLASS* expected;
    };
    const Case cases[] = {
        {PointCLASS(100, 100), &navA},  // left and top belong to the rectangle
        {PointCLASS(160, 160), &navA},  // the first in list order
        {PointCLASS(200, 160), &navB},  // right and bottom do not
        {PointCLASS(299, 299), &navB},
        {PointCLASS(300, 160), nullptr},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(controller.FindNavAt(k.pt), k.expected) << k.pt.X() << "," << k.pt.Y();
        EXPECT_EQ(controller.HitTest(k.pt, MsgType_LButtonDown), k.expected) << k.pt.X() << "," << k.pt.Y();
    }
    // A link without a hot spot ends the walk.
    b->SetHotSpotDbId(0);
    EXPECT_EQ(controller.FindNavAt(PointCLASS(250, 250)), nullptr);
    controller.Remove(&navA, nullptr);
    EXPECT_EQ(controller.FindNavAt(PointCLASS(150, 150)), nullptr);
    controller.Add(&navA);
}

TEST(EngineNavCursor, ShowsTheHotSpotCursorAndRollsOnlyWithoutADragItem)
{
    gdtest::GameWorld          world;
    gdtest::GameWorldPlaces    places(world);
    auto                       viewPoint = places.AddViewPoint(*places.AddLocation(*places.AddNode(*places.AddTitle("t").m_pObject, "n").m_pObject, "l").m_pObject, "p");
    auto                       view = places.AddView(*viewPoint.m_pObject, 1);
    const QuorID               idCursor = navtest::NavCursorFixture::AddCursor(world);
    tPersistentRef<SLNavCLASS> withCursor = navtest::AddLink(world, *view.m_pObject, *view.m_pObject, RectCLASS(0, 0, 9, 9), idCursor);
    tPersistentRef<SLNavCLASS> without = navtest::AddLink(world, *view.m_pObject, *view.m_pObject, RectCLASS(0, 0, 9, 9), 0);
    kerneltest::Log            log;
    NavHost                    host;
    auto                       pCursor = std::make_unique<kerneltest::RecordingElement>(host.context, "cursor", Kind_Cursor, log);
    pCursor->id = idCursor;
    host.Own(std::move(pCursor));
    EngineNavCLASS   nav(host.context, withCursor.m_pObject);
    EngineNavCLASS   bare(host.context, without.m_pObject);
    MessageListCLASS list;
    for (const ULONG ulWord : {1U, 0U}) {
        MessageType17CLASS msg(ulWord, PointCLASS(), &nav);
        nav.UpdateCursor(msg, list);
        bare.UpdateCursor(msg, list);
        EXPECT_EQ(host.TakeMessages(list), "11:21") << ulWord;
    }
    MessageType17CLASS show(1, PointCLASS(), &nav);
    nav.UpdateCursor(show, list);
    EXPECT_EQ(static_cast<const MessageType11CLASS*>(list.PeekAt(0))->GetWord(), 1U);
    host.DropMessages(list);

    // Rolling in asks for a cursor update, unless something is dragged.
    RollMessageCLASS roll(host, &nav, PointCLASS(), PointCLASS(2, 2), TRUE);
    nav.OnRollover(roll, list);
    EXPECT_EQ(host.TakeMessages(list), "17:-");
    host.Own(std::make_unique<kerneltest::RecordingElement>(host.context, "drag", Kind_Drag, log));
    nav.OnRollover(roll, list);
    EXPECT_EQ(host.TakeMessages(list), "");
}

TEST(EngineNavServices, ThePresentationMakesEngineLinks)
{
    gdtest::GameWorld          world;
    tPersistentRef<SLNavCLASS> link(SLNavCLASS::Create());
    world.Add(link);
    EngineTestContext                   context;
    EnginePresentationServicesCLASS     services(context);
    std::unique_ptr<EngineElementCLASS> pNav(services.CreateNav(*link.m_pObject));
    ASSERT_NE(dynamic_cast<EngineNavCLASS*>(pNav.get()), nullptr);
    EXPECT_EQ(pNav->GetGameData(), link.m_pObject);
}

}  // namespace
