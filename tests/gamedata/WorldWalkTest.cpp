// A world built through the container, committed, closed and opened again:
// the places, links, hot spots, cursors, characters, explorables and icons
// come back by class and id, and a walk from the title's start place goes
// from view to view through the links.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLPlayerCLASS.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/gamedata/GameDataTexts.h"

namespace {

using gdtest::GameWorld;
using gdtest::GameWorldPlaces;

// Node "Manor" > location "Hall" > view point "Stairs" > views North, East
// and "Gallery"; links North -> East -> Gallery -> North, and North ->
// Gallery. The start place is North.
class WorldWalkTest : public ::testing::Test {
protected:
    // The order of the calls matters to the tests: views are listed in the order they are added,
    // and the walk follows a view's links in the order they are added.
    void SetUp() override
    {
        GameWorldPlaces                  places(world);
        tPersistentRef<SLTitleCLASS>     title = places.AddTitle("Nightwatch");
        tPersistentRef<SLNodeCLASS>      node = places.AddNode(*title.m_pObject, "Manor");
        tPersistentRef<SLLocationCLASS>  location = places.AddLocation(*node.m_pObject, "Hall");
        tPersistentRef<SLViewPointCLASS> viewPoint = places.AddViewPoint(*location.m_pObject, "Stairs");
        tPersistentRef<SLViewCLASS>      north = places.AddView(*viewPoint.m_pObject, 1);
        tPersistentRef<SLViewCLASS>      east = places.AddView(*viewPoint.m_pObject, 3);
        // Direction 0 with a text makes a view that has a name of its own and no compass
        // direction.
        tPersistentRef<SLViewCLASS>      gallery = places.AddView(*viewPoint.m_pObject, 0, "Gallery");
        places.AddNav(*north.m_pObject, *east.m_pObject, RectCLASS(10, 10, 20, 20));
        // North's second link. It reaches Gallery directly, while the link through East reaches it
        // again, so the walk meets this view twice.
        places.AddNav(*north.m_pObject, *gallery.m_pObject, RectCLASS(100, 100, 200, 200));
        places.AddNav(*east.m_pObject, *gallery.m_pObject, RectCLASS(300, 300, 400, 400));
        // Closes the circle back to North, so a walk that did not remember its views would not
        // end.
        places.AddNav(*gallery.m_pObject, *north.m_pObject, RectCLASS(-5, 90, 640, 330));
        location->SetDisc(3);
        viewPoint->SetFloorPlanPos(PointCLASS(10, 10));
        GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *viewPoint.m_pObject,
                                  *north.m_pObject);
        // Ids are plain values and stay usable after Reopen. The references to the objects end
        // with SetUp, and the tests fetch what they need again.
        titleId = title->getID();
        nodeId = node->getID();
        locationId = location->getID();
        viewPointId = viewPoint->getID();
        viewIds = {north->getID(), east->getID(), gallery->getID()};
    }

    // The title, found the way the engine finds it: the first of its class.
    tPersistentRef<SLTitleCLASS> Title() { return world.Find<SLTitleCLASS>(kSLTitleClass, titleId); }

    GameWorld           world;
    QuorID              titleId = 0;
    QuorID              nodeId = 0;
    QuorID              locationId = 0;
    QuorID              viewPointId = 0;
    // North, East, Gallery: both the order in the view point's list and the order in which the
    // walk first reaches them.
    std::vector<QuorID> viewIds;
};

// Follows the title's four start ids, not the owner lists, to reach the places, and compares what
// SetUp stored: names, disc and floor plan position.
TEST_F(WorldWalkTest, PlacesComeBackAfterReopen)
{
    world.Reopen();
    tPersistentRef<SLTitleCLASS> title = Title();
    ASSERT_NE(title.m_pObject, nullptr);
    EXPECT_EQ(Text(title->GetName()), "Nightwatch");
    tPersistentRef<SLNodeCLASS> node(title->GetStartNode());
    ASSERT_NE(node.m_pObject, nullptr);
    EXPECT_EQ(node->getID(), nodeId);
    EXPECT_EQ(Text(node->GetName()), "Manor");
    EXPECT_EQ(title->GetStashList().GetCount(), 1u);
    tPersistentRef<SLLocationCLASS> location(title->GetStartLocation());
    ASSERT_NE(location.m_pObject, nullptr);
    EXPECT_EQ(Text(location->GetName()), "Hall");
    EXPECT_EQ(location->GetDisc(), 3);
    // The location is listed in its node, yet its active owner is null after loading. Fetching a
    // place does not set the owner; the same holds for the view point below.
    EXPECT_EQ(location->GetNode(), nullptr);
    EXPECT_EQ(node->GetStashList().GetCount(), 1u);
    tPersistentRef<SLViewPointCLASS> viewPoint(title->GetStartViewPoint());
    ASSERT_NE(viewPoint.m_pObject, nullptr);
    EXPECT_EQ(Text(viewPoint->GetName()), "Stairs");
    EXPECT_EQ(viewPoint->GetFloorPlanPos(), PointCLASS(10, 10));
    EXPECT_EQ(viewPoint->GetLocation(), nullptr);
    // CreateIterator comes before the GetAtIndex calls, here and for the other lists read by
    // index. Keep that order when adding checks.
    ASSERT_TRUE(viewPoint->GetStashList().CreateIterator());
    std::vector<std::string> names;
    for (ULONG index = 0; index < viewPoint->GetStashList().GetCount(); ++index) {
        SLViewCLASS* view = viewPoint->GetStashList().GetAtIndex(index);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getID(), viewIds[index]);
        names.push_back(Text(view->GetName()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"North", "East", "Gallery"}));
}

// From the start view, each link's destination in turn: every view is
// reached, and each link's hot spot keeps its rectangle.
TEST_F(WorldWalkTest, WalkFromTheStartViewThroughTheLinks)
{
    // After this the walk depends on what was committed, not on the objects made in SetUp.
    world.Reopen();
    tPersistentRef<SLTitleCLASS> title = Title();
    ASSERT_NE(title.m_pObject, nullptr);
    tPersistentRef<SLViewCLASS> start(title->GetStartView());
    ASSERT_NE(start.m_pObject, nullptr);
    std::vector<QuorID>      order;
    std::set<QuorID>         seen;
    // Views wait here in the order they were found, which makes the walk breadth first. The queue
    // runs North; East, Gallery; Gallery, Gallery; Gallery, North; and then both leftovers are
    // skipped.
    std::vector<QuorID>      queue{start->getID()};
    std::vector<std::string> rects;
    while (!queue.empty()) {
        const QuorID id = queue.front();
        queue.erase(queue.begin());
        // A view is marked when it is taken out, not when it is queued, so Gallery may wait twice
        // but its links are read once. Without this check the link from Gallery to North would
        // keep the loop running.
        if (!seen.insert(id).second)
            continue;
        order.push_back(id);
        // The view is looked up again by its id, so the queue needs no references to objects.
        tPersistentRef<SLViewCLASS> view = world.Find<SLViewCLASS>(kSLViewClass, id);
        ASSERT_NE(view.m_pObject, nullptr);
        tPersistentRef<SLNav_ListCLASS> links(view->GetNavList());
        ASSERT_NE(links.m_pObject, nullptr);
        ASSERT_TRUE(links->GetStashList().CreateIterator());
        for (ULONG index = 0; index < links->GetStashList().GetCount(); ++index) {
            SLNavCLASS* nav = links->GetStashList().GetAtIndex(index);
            ASSERT_NE(nav, nullptr);
            tPersistentRef<SLViewCLASS> destination(nav->GetDestView());
            ASSERT_NE(destination.m_pObject, nullptr);
            queue.push_back(destination->getID());
            // One text is kept for each link, not for each view: three views give four texts. The
            // destinations show no owners because none is set active after the reopen.
            rects.push_back(Text(nav->GetName()));
        }
    }
    EXPECT_EQ(order, viewIds);
    EXPECT_EQ(rects, (std::vector<std::string>{
                         " (Dest: East) (Rect L: 10 T: 10 R: 20 B: 20)",
                         " (Dest: Gallery) (Rect L: 100 T: 100 R: 200 B: 200)",
                         " (Dest: Gallery) (Rect L: 300 T: 300 R: 400 B: 400)",
                         " (Dest: North) (Rect L: -5 T: 90 R: 640 B: 330)",
                     }));
}

// Ids that name nothing, or an object of another class, answer null and are
// reported by field; id 0 answers null quietly.
TEST_F(WorldWalkTest, DanglingIdsAnswerNullAndAreReported)
{
    tPersistentRef<SLTitleCLASS> title = Title();
    ASSERT_NE(title.m_pObject, nullptr);
    // The setters take an id without looking it up, so both wrong ids can be committed. They come
    // to light when a getter tries to find the object.
    title->SetStartViewDbId(999999);
    title->SetStartNodeDbId(viewIds[0]);  // a view where a node belongs
    world.Reopen();
    // Created after the reopen, just ahead of the getters whose reports are compared below.
    gdtest::BadDataRecorder bad;
    // Replaces the reference from before the reopen, so that the getters work on the ids as they
    // were loaded.
    title = Title();
    EXPECT_EQ(title->GetStartView(), nullptr);
    EXPECT_EQ(title->GetStartNode(), nullptr);
    // This id was not set in SetUp, so the null answer adds no report. The three empty fields of
    // the East view below behave the same way.
    EXPECT_EQ(title->GetTriggerList(SLTitleCLASS::Tag_StartupTriggerListId), nullptr);
    tPersistentRef<SLViewCLASS> view = world.Find<SLViewCLASS>(kSLViewClass, viewIds[1]);
    ASSERT_NE(view.m_pObject, nullptr);
    EXPECT_EQ(view->GetCharViewList(), nullptr);
    EXPECT_EQ(view->GetExplorableList(), nullptr);
    EXPECT_EQ(view->GetFirstAssetRef(), nullptr);
    // An existing object of the wrong class is refused like a missing one: the id belongs to a
    // view, where a link list is expected.
    view->SetNavListDbId(viewIds[0]);
    EXPECT_EQ(view->GetNavList(), nullptr);
    // The link is not added to the world, and its getters still look up the ids and report them.
    tPersistentRef<SLNavCLASS> nav(SLNavCLASS::Create());
    nav->SetDestViewDbId(nodeId);
    nav->SetHotSpotDbId(999999);
    EXPECT_EQ(nav->GetDestView(), nullptr);
    EXPECT_EQ(nav->GetHotSpot(), nullptr);
    // GetName looks for the hot spot again, which is why its id is reported twice. Without a hot
    // spot the text is empty and the destination is not reported a second time.
    EXPECT_TRUE(nav->GetName().IsEmpty());
    const std::string viewId = std::to_string(viewIds[0]);
    // The reports are compared in the order of the calls, so moving a getter above changes this
    // list too.
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(),
              (std::vector<std::string>{"title start view id 999999", "title start node id " + viewId,
                                        "view link list id " + viewId, "link destination view id " + std::to_string(nodeId),
                                        "link hot-spot id 999999", "link hot-spot id 999999"}));
}

// Hot spots in a standard list, the default hot spots and cursors, a
// character with a character view, explorables and icons of every kind come
// back after a reopen.
TEST(WorldObjectsRoundTrip, EveryWorldClassComesBack)
{
    // The test first builds the objects and notes their ids, then reopens the world and finds each
    // object again by class and id.
    GameWorld                     world;
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    world.Add(cursor);
    cursor->SetName("Look");
    cursor->SetAttachPoint(PointCLASS(3, 4));
    // Ids are read after world.Add throughout this test. Names are set after it too, since a name
    // may need an object of its own in the container.
    const QuorID cursorId = cursor->getID();

    tPersistentRef<SLStdHotSpotListCLASS>  standard(SLStdHotSpotListCLASS::Create());
    tPersistentRef<SLDefaultHotSpotsCLASS> defaults(SLDefaultHotSpotsCLASS::Create());
    world.Add(standard);
    world.Add(defaults);
    std::vector<QuorID> hotSpotIds;
    // The same three hot spots go into both holders: the standard list takes the object, the
    // default hot spots take a slot number and an id.
    for (const char* name : {"hsLeft", "hsRight", "hsForward"}) {
        tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
        world.Add(hotSpot);
        hotSpot->SetName(name);
        EXPECT_TRUE(standard->GetStashList().Add(hotSpot.m_pObject));
        // The slot is the number of ids collected so far, 0, 1 and then 2, so the push_back has to
        // stay after this call.
        EXPECT_TRUE(defaults->SetHotSpotDbId(ULONG(hotSpotIds.size()), hotSpot->getID()));
        hotSpotIds.push_back(hotSpot->getID());
    }
    tPersistentRef<SLDefaultCursorsCLASS> defaultCursors(SLDefaultCursorsCLASS::Create());
    world.Add(defaultCursors);
    // Two slots get the same cursor on purpose of the later check, where one ClearCursor call has
    // to empty both.
    EXPECT_TRUE(defaultCursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorCharacter, cursorId));
    EXPECT_TRUE(defaultCursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, cursorId));

    tPersistentRef<SLCharacterCLASS> character(SLCharacterCLASS::Create());
    world.Add(character);
    character->SetName("Inspector");
    tPersistentRef<SLPlayerCLASS> player(SLPlayerCLASS::Create());
    world.Add(player);
    player->SetName("Player");
    tPersistentRef<SLCharViewListCLASS>   charViews(SLCharViewListCLASS::Create());
    tPersistentRef<SLExplorableListCLASS> explorables(SLExplorableListCLASS::Create());
    world.Add(charViews);
    world.Add(explorables);
    std::vector<QuorID> charViewIds;
    std::vector<QuorID> explorableIds;
    for (LONG i = 0; i < 3; ++i) {
        // Each round fills a new stash and gives it to the character view and to the explorable,
        // so both carry the same rectangle and cursor id.
        SLHotSpotStashCLASS             stash;
        tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
        // The left edge is 0, 100 and 200 for the three rounds, which lets the checks tell the
        // entries apart after the reopen.
        stash.SetRect(RectCLASS(100 * i, 110, 200, 210));
        stash.SetCursorDbId(cursorId, charView.m_pObject);
        charView->SetHotSpotStash(stash);
        charView->SetCharacterDbId(character->getID());
        world.Add(charView);
        EXPECT_TRUE(charViews->GetStashList().Add(charView.m_pObject));
        charViewIds.push_back(charView->getID());
        tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
        explorable->SetHotSpotStash(stash);
        world.Add(explorable);
        EXPECT_TRUE(explorables->GetStashList().Add(explorable.m_pObject));
        explorableIds.push_back(explorable->getID());
    }
    struct IconRow {
        LONG        classId;
        const char* name;
        // Starts as 0 and is filled in when the icon has been added.
        QuorID      id;
    };
    std::vector<IconRow> icons = {{kSLActionIconClass, "Act", 0},
                                  {kSLEmotionIconClass, "Feel", 0},
                                  {kSLEvidenceIconClass, "Clue", 0},
                                  {kSLIdeaIconClass, "Idea", 0},
                                  {kSLInventoryClass, "Key", 0}};
    // The row is taken by reference because its id is written back below. With a copy the lookups
    // after the reopen would search for id 0.
    for (IconRow& row : icons) {
        // The object is made from its class id alone, so one loop covers five classes. The
        // reference holds the object, and icon is just a second pointer to it.
        tPersistentRef<CQuorPersist> object(CQuorPersist::createObject(row.classId));
        // The cast gives null if the class id made something that is no icon, and the ASSERT then
        // stops the test before the pointer is used.
        auto*                        icon = dynamic_cast<SLIconCLASS*>(object.m_pObject);
        ASSERT_NE(icon, nullptr) << row.classId;
        world.Add(icon);
        icon->SetName(row.name);
        icon->SetIconRolloverCursorDbId(cursorId);
        row.id = icon->getID();
    }
    // The remaining ids are noted while the built objects are at hand, so the checks below need
    // nothing but numbers to find them.
    const QuorID standardId = standard->getID();
    const QuorID defaultsId = defaults->getID();
    const QuorID defaultCursorsId = defaultCursors->getID();
    const QuorID playerId = player->getID();
    const QuorID charViewsId = charViews->getID();
    const QuorID explorablesId = explorables->getID();

    // The references made above are still in scope after this. The checks therefore go through the
    // new ones whose names end in Back, or they would say nothing about what was stored.
    world.Reopen();

    tPersistentRef<SLCursorCLASS> cursorBack = world.Find<SLCursorCLASS>(kSLCursorClass, cursorId);
    ASSERT_NE(cursorBack.m_pObject, nullptr);
    EXPECT_EQ(Text(cursorBack->GetName()), "Look");
    EXPECT_EQ(cursorBack->GetMouseAttachmentPoint(), PointCLASS(3, 4));
    tPersistentRef<SLStdHotSpotListCLASS> standardBack = world.Find<SLStdHotSpotListCLASS>(kSLStdHotSpotListClass, standardId);
    ASSERT_NE(standardBack.m_pObject, nullptr);
    // The count is an ASSERT because the names below are read straight from GetAtIndex without a
    // null check.
    ASSERT_EQ(standardBack->GetStashList().GetCount(), 3u);
    ASSERT_TRUE(standardBack->GetStashList().CreateIterator());
    EXPECT_EQ(Text(standardBack->GetStashList().GetAtIndex(0)->GetName()), "hsLeft");
    EXPECT_EQ(Text(standardBack->GetStashList().GetAtIndex(1)->GetName()), "hsRight");
    tPersistentRef<SLDefaultHotSpotsCLASS> defaultsBack = world.Find<SLDefaultHotSpotsCLASS>(kSLDefaultHotSpotsClass, defaultsId);
    ASSERT_NE(defaultsBack.m_pObject, nullptr);
    for (ULONG slot = 0; slot < 3; ++slot) {
        tPersistentRef<SLHotSpotCLASS> hotSpot(defaultsBack->GetHotSpot(slot));
        ASSERT_NE(hotSpot.m_pObject, nullptr);
        EXPECT_EQ(hotSpot->getID(), hotSpotIds[slot]);
    }
    // Slots 0 to 2 were filled, so slot 3 has nothing to give and answers null.
    EXPECT_EQ(defaultsBack->GetHotSpot(3), nullptr);
    tPersistentRef<SLDefaultCursorsCLASS> defaultCursorsBack =
        world.Find<SLDefaultCursorsCLASS>(kSLDefaultCursorsClass, defaultCursorsId);
    ASSERT_NE(defaultCursorsBack.m_pObject, nullptr);
    // GetCursor finds the object for a slot, while GetCursorId gives the stored id. Slot 2 was not
    // set and so holds 0.
    tPersistentRef<SLCursorCLASS> slot1(defaultCursorsBack->GetCursor(1));
    ASSERT_NE(slot1.m_pObject, nullptr);
    EXPECT_EQ(slot1->getID(), cursorId);
    EXPECT_EQ(defaultCursorsBack->GetCursorId(2), 0u);
    // Takes the cursor object, not a slot number, and empties the slots that name it: 0 and 1 both
    // read 0 afterwards.
    defaultCursorsBack->ClearCursor(cursorBack.m_pObject);
    EXPECT_EQ(defaultCursorsBack->GetCursorId(0), 0u);
    EXPECT_EQ(defaultCursorsBack->GetCursorId(1), 0u);

    tPersistentRef<SLPlayerCLASS> playerBack = world.Find<SLPlayerCLASS>(kSLPlayerClass, playerId);
    ASSERT_NE(playerBack.m_pObject, nullptr);
    EXPECT_EQ(Text(playerBack->GetName()), "Player");
    tPersistentRef<SLCharViewListCLASS> charViewsBack = world.Find<SLCharViewListCLASS>(kSLCharViewListClass, charViewsId);
    ASSERT_NE(charViewsBack.m_pObject, nullptr);
    ASSERT_EQ(charViewsBack->GetStashList().GetCount(), 3u);
    ASSERT_TRUE(charViewsBack->GetStashList().CreateIterator());
    tPersistentRef<SLExplorableListCLASS> explorablesBack =
        world.Find<SLExplorableListCLASS>(kSLExplorableListClass, explorablesId);
    ASSERT_NE(explorablesBack.m_pObject, nullptr);
    ASSERT_TRUE(explorablesBack->GetStashList().CreateIterator());
    // The entries must come back in the order they were added, since each index is compared with
    // the id noted in that round.
    for (ULONG i = 0; i < 3; ++i) {
        SLCharViewCLASS* charView = charViewsBack->GetStashList().GetAtIndex(i);
        ASSERT_NE(charView, nullptr);
        EXPECT_EQ(charView->getID(), charViewIds[i]);
        // The index is unsigned here, so the product is cast to the signed type of the rectangle.
        // For i = 2 the left edge is 200.
        EXPECT_EQ(charView->GetHotSpotStash().GetRect(), RectCLASS(LONG(100 * i), 110, 200, 210));
        EXPECT_EQ(charView->GetHotSpotStash().GetCursorDbId(), cursorId);
        // A character view answers this name when its character is found, so the check covers the
        // stored character id and its lookup together.
        EXPECT_EQ(Text(charView->GetName()), "Inspector");
        SLExplorableCLASS* explorable = explorablesBack->GetStashList().GetAtIndex(i);
        ASSERT_NE(explorable, nullptr);
        EXPECT_EQ(explorable->getID(), explorableIds[i]);
        EXPECT_EQ(explorable->GetHotSpotStash().GetRect(), RectCLASS(LONG(100 * i), 110, 200, 210));
    }
    for (const IconRow& row : icons) {
        // The base class serves all five rows, as the class id picks which kind of object is
        // looked up.
        tPersistentRef<SLIconCLASS> icon = world.Find<SLIconCLASS>(row.classId, row.id);
        ASSERT_NE(icon.m_pObject, nullptr) << row.classId;
        // Shows that the object came back as its own kind and not just as some icon.
        EXPECT_EQ(icon->getClassID(), row.classId);
        EXPECT_EQ(Text(icon->GetName()), row.name);
        tPersistentRef<SLCursorCLASS> rollover(icon->GetIconRolloverCursor());
        ASSERT_NE(rollover.m_pObject, nullptr);
        EXPECT_EQ(rollover->getID(), cursorId);
        // An icon has two separate cursor settings. Just the one for the icon rollover was set, so
        // the other must still be empty.
        EXPECT_EQ(icon->GetRolloverCursor(), nullptr);
    }
}

}  // namespace

namespace {

// Hooking nodes to the title: -1 or an index past the end appends, an index
// inside the list inserts there, a node the list holds or a null argument
// is refused.
TEST(TitleNodeHook, IndexesAppendInsertAndRefuse)
{
    GameWorld                    world;
    GameWorldPlaces              places(world);
    tPersistentRef<SLTitleCLASS> title = places.AddTitle("Title");
    std::vector<QuorID>          ids;
    // The nodes are added to the world but not to the title, so HookSLObject alone decides which
    // of them it lists and where.
    for (int i = 0; i < 4; ++i) {
        tPersistentRef<SLNodeCLASS> node(SLNodeCLASS::Create());
        world.Add(node);
        ids.push_back(node->getID());
    }
    struct Case {
        // A position in ids, not an object id.
        int     node;
        LONG    index;
        Boolean hooked;
    };
    // Node by node the list grows as 0; then 0, 1, because 7 is past the end; then 2, 0, 1; then
    // 2, 3, 0, 1. The last two rows offer nodes 0 and 2 again and must leave it unchanged.
    const Case cases[] = {{0, -1, TRUE}, {1, 7, TRUE}, {2, 0, TRUE}, {3, 1, TRUE}, {0, -1, FALSE}, {2, 0, FALSE}};
    for (const Case& c : cases) {
        tPersistentRef<SLNodeCLASS> node = world.Find<SLNodeCLASS>(kSLNodeClass, ids[std::size_t(c.node)]);
        EXPECT_EQ(world.Data().HookSLObject(node.m_pObject, title.m_pObject, c.index), c.hooked) << c.node;
    }
    // The cast gives the null argument the node pointer type that the calls above pass.
    EXPECT_FALSE(world.Data().HookSLObject(static_cast<SLNodeCLASS*>(nullptr), title.m_pObject));
    EXPECT_FALSE(world.Data().HookSLObject(world.Find<SLNodeCLASS>(kSLNodeClass, ids[0]).m_pObject, nullptr));
    // The id is read before the reference is released, as it is needed to find the title again.
    const QuorID titleId = title->getID();
    title.Release();
    world.Reopen();
    title = world.Find<SLTitleCLASS>(kSLTitleClass, titleId);
    ASSERT_NE(title.m_pObject, nullptr);
    std::vector<QuorID> order;
    // Reads the ids straight from the list's stored part, so the order is checked without fetching
    // the nodes.
    for (LONG i = 0; i < title->GetStashList().GetPartRef().getListCount(); ++i)
        order.push_back(title->GetStashList().GetPartRef().getIDAt(i));
    EXPECT_EQ(order, (std::vector<QuorID>{ids[2], ids[3], ids[0], ids[1]}));
}

}  // namespace
