#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/app/EngineLocationCLASS.h"
#include "engine/app/EngineNodeCLASS.h"
#include "engine/app/EngineViewPointCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "lib/objectdb/QuorMemory.h"
#include "tests/engine/ActionTestSupport.h"
#include "tests/engine/NavCursorFixture.h"

namespace {

using kerneltest::RecordingHost;

// One node with two locations; the first has two view points of two views
// each.
class PlaceWorld {
public:
    PlaceWorld() : places(world)
    {
        title = places.AddTitle("t");
        node = places.AddNode(*title.m_pObject, "n");
        for (const char* name : {"l1", "l2"})
            locations.push_back(places.AddLocation(*node.m_pObject, name));
        for (const char* name : {"p1", "p2"}) {
            viewPoints.push_back(places.AddViewPoint(*locations[0].m_pObject, name));
            for (LONG direction : {1, 2})
                views.push_back(places.AddView(*viewPoints.back().m_pObject, direction));
        }
    }
    // Whether every child of the first location answers its parent (or,
    // with bLinked FALSE, none).
    void ExpectLinks(Boolean bLinked) const
    {
        for (size_t i = 0; i < viewPoints.size(); ++i) {
            EXPECT_EQ(viewPoints[i]->GetLocation(), bLinked ? locations[0].m_pObject : nullptr) << i;
            for (size_t j = 0; j < 2; ++j)
                EXPECT_EQ(views[2 * i + j]->GetViewPoint(), bLinked ? viewPoints[i].m_pObject : nullptr) << i << j;
        }
    }

    gdtest::GameWorld                             world;
    gdtest::GameWorldPlaces                       places;
    tPersistentRef<SLTitleCLASS>                  title;
    tPersistentRef<SLNodeCLASS>                   node;
    std::vector<tPersistentRef<SLLocationCLASS>>  locations;
    std::vector<tPersistentRef<SLViewPointCLASS>> viewPoints;
    std::vector<tPersistentRef<SLViewCLASS>>      views;
};

void Activate(EngineElementCLASS& element)
{
    MessageListCLASS  list;
    MessageType0CLASS msg(&element);
    element.Activate(msg, list);
    kerneltest::DeleteMessages(list);
}
void Deactivate(EngineElementCLASS& element)
{
    MessageListCLASS  list;
    MessageType1CLASS msg(&element);
    element.Deactivate(msg, list);
    kerneltest::DeleteMessages(list);
}
void Stop(EngineElementCLASS& element)
{
    MessageListCLASS   list;
    MessageType13CLASS msg(&element);
    element.Stop(msg, list);
    kerneltest::DeleteMessages(list);
}

TEST(EnginePlaces, LocationLinksItsViewPointsAndViewsWhileActive)
{
    RecordingHost       kernel;
    PlaceWorld          w;
    EngineLocationCLASS location(kernel.ctx, w.locations[0].m_pObject);
    EXPECT_EQ(location.GetKind(), Kind_Location);
    const USHORT        usBefore = w.locations[0]->getRefCount();
    std::vector<USHORT> viewPointsBefore;
    for (const auto& viewPoint : w.viewPoints)
        viewPointsBefore.push_back(viewPoint->getRefCount());
    Activate(location);
    w.ExpectLinks(TRUE);
    // Activated again before its deactivation: no extra reference is left.
    Activate(location);
    Deactivate(location);
    w.ExpectLinks(FALSE);
    EXPECT_EQ(w.locations[0]->getRefCount(), usBefore);
    for (size_t i = 0; i < w.viewPoints.size(); ++i)
        EXPECT_EQ(w.viewPoints[i]->getRefCount(), viewPointsBefore[i]) << i;

    EngineLocationCLASS none(kernel.ctx, nullptr);  // no location: nothing is linked
    Activate(none);
    EXPECT_TRUE(none.IsActive());
    w.ExpectLinks(FALSE);
}

TEST(EnginePlaces, NodeLinksItsLocationsUntilItStops)
{
    RecordingHost   kernel;
    PlaceWorld      w;
    EngineNodeCLASS node(kernel.ctx, w.node.m_pObject);
    EXPECT_EQ(node.GetKind(), Kind_Node);
    Activate(node);
    for (const auto& location : w.locations)
        EXPECT_EQ(location->GetNode(), w.node.m_pObject);
    Deactivate(node);  // deactivated, not stopped: the links stay
    for (const auto& location : w.locations)
        EXPECT_EQ(location->GetNode(), w.node.m_pObject);
    Stop(node);
    for (const auto& location : w.locations)
        EXPECT_EQ(location->GetNode(), nullptr);
}

// The places the live node and location link are not held by them: the
// object memory may purge them, and each one loaded anew finds its parent
// again, until the location is deactivated and the node stopped.
TEST(EnginePlaces, LinksOutliveThePurgeOfThePlacesTheyJoin)
{
    RecordingHost       kernel;
    PlaceWorld          w;
    EngineNodeCLASS     node(kernel.ctx, w.node.m_pObject);
    EngineLocationCLASS location(kernel.ctx, w.locations[0].m_pObject);
    Activate(node);
    Activate(location);
    const QuorID idNode = w.node->getID();
    const QuorID idLocation = w.locations[1]->getID();  // its own node's, not live
    const QuorID idPoint = w.viewPoints[1]->getID();
    const QuorID idView = w.views[3]->getID();
    const QuorID idLive = w.locations[0]->getID();
    // Only the live elements hold their own places now; the rest may go.
    w.views.clear();
    w.viewPoints.clear();
    w.locations.clear();
    w.node.Release();
    w.title.Release();
    auto purgeAll = [&w] {
        ASSERT_TRUE(w.world.Commit());
        const LLONG before = gQuorMemTotal;
        (void)QuorPurgeMemory(LLONG(1) << 40);
        EXPECT_LT(gQuorMemTotal, before);
    };
    purgeAll();
    {
        tPersistentRef<SLViewCLASS> view(FindSLObject<SLViewCLASS>(kSLViewClass, idView));
        ASSERT_NE(view.m_pObject, nullptr);
        SLViewPointCLASS* pPoint = view->GetViewPoint();
        ASSERT_NE(pPoint, nullptr);
        EXPECT_EQ(pPoint->getID(), idPoint);
        SLLocationCLASS* pLocation = pPoint->GetLocation();
        ASSERT_NE(pLocation, nullptr);
        EXPECT_EQ(pLocation, location.GetGameData());
        EXPECT_EQ(pLocation->GetNode(), node.GetGameData());
        tPersistentRef<SLLocationCLASS> other(FindSLObject<SLLocationCLASS>(kSLLocationClass, idLocation));
        ASSERT_NE(other.m_pObject, nullptr);
        ASSERT_NE(other->GetNode(), nullptr);
        EXPECT_EQ(other->GetNode()->getID(), idNode);
    }
    Deactivate(location);
    Stop(node);
    purgeAll();
    tPersistentRef<SLViewCLASS>      view(FindSLObject<SLViewCLASS>(kSLViewClass, idView));
    tPersistentRef<SLViewPointCLASS> point(FindSLObject<SLViewPointCLASS>(kSLViewPointClass, idPoint));
    tPersistentRef<SLLocationCLASS>  live(FindSLObject<SLLocationCLASS>(kSLLocationClass, idLive));
    ASSERT_TRUE(view.m_pObject != nullptr && point.m_pObject != nullptr && live.m_pObject != nullptr);
    EXPECT_EQ(view->GetViewPoint(), nullptr);
    EXPECT_EQ(point->GetLocation(), nullptr);
    EXPECT_EQ(live->GetNode(), nullptr);
    EXPECT_EQ(SLGameDataCLASS::GetCurrent()->PlaceLinks().GetCount(), 0u);
}

// Views A (start), B (to the left of A), C (ahead of B), D (ahead of A) in
// their own view points, linked by hot spots with the left, right and
// forward cursors.
TEST(EnginePlaces, NeighbourViewPointLookup)
{
    RecordingHost                                 kernel;
    PlaceWorld                                    w;
    gdtest::GameWorldActions                      actions(w.world);
    VarEnAssocCLASS                               state;
    std::vector<tPersistentRef<SLViewCLASS>>      views;
    std::vector<tPersistentRef<SLViewPointCLASS>> viewPoints;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        viewPoints.push_back(w.places.AddViewPoint(*w.locations[1].m_pObject, name));
        views.push_back(w.places.AddView(*viewPoints.back().m_pObject, 1));
    }
    navtest::NavCursorFixture    table(w.world);
    const std::array<QuorID, 3>& cursors = table.cursors;
    auto                         link = [&](size_t from, size_t to, size_t cursor) {
        tPersistentRef<SLNavCLASS> nav =
            w.places.AddNav(*views[from].m_pObject, *views[to].m_pObject, RectCLASS(0, 0, 10, 10));
        tPersistentRef<SLHotSpotCLASS> hotSpot(nav->GetHotSpot());
        hotSpot->GetHotSpotStash().SetCursorDbId(cursors[cursor], hotSpot.m_pObject);
        return nav;
    };
    tPersistentRef<SLNavCLASS> toE = link(0, 4, 2);  // A forward to E: disabled below
    (void)link(0, 3, 2);                             // A forward to D
    (void)link(0, 4, 0);                             // A left to E, which has no forward link
    (void)link(0, 1, 0);                             // A left to B
    (void)link(1, 2, 2);                             // B forward to C
    (void)actions.AddEnabled(*toE.m_pObject, FALSE);
    ASSERT_TRUE(state.Init());
    struct EnableHost final : public EngineKernelHostCLASS {
        explicit EnableHost(VarEnAssocCLASS& s) : state(s) {}
        Boolean          IsEnabledByClass(LONG lClassID, QuorID id) override { return state.IsEnabledByClass(lClassID, id); }
        VarEnAssocCLASS& state;
    } enableHost(state);
    auto useEnableHost = kernel.ctx.context.Use(enableHost);

    // The view points are linked while their location is live.
    EngineLocationCLASS location(kernel.ctx, w.locations[1].m_pObject);
    Activate(location);
    actiontest::DataObject engineView(kernel.ctx, Kind_View, views[0].m_pObject);
    struct Case {
        LONG              direction;
        SLViewPointCLASS* expected;
    };
    const std::vector<Case> cases = {
        {NavDir_Forward, viewPoints[3].m_pObject},  // the disabled link to E is passed over
        {NavDir_Left, viewPoints[2].m_pObject},     // E has no forward link: B's leads to C
        {NavDir_Right, nullptr},
        {0, nullptr},
        {4, nullptr},
    };
    for (const Case& k : cases) {
        tPersistentRef<SLViewPointCLASS> found(qfFindNeighbourViewPoint(enableHost, &engineView, k.direction));
        EXPECT_EQ(found.m_pObject, k.expected) << k.direction;
    }
    EXPECT_EQ(qfFindNeighbourViewPoint(enableHost, nullptr, NavDir_Forward), nullptr);
    // Without the live location the destination has no view point.
    Deactivate(location);
    EXPECT_EQ(qfFindNeighbourViewPoint(enableHost, &engineView, NavDir_Forward), nullptr);
    state.Close();
}

}  // namespace
