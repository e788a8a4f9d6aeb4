// The display texts of the world: view directions and names, links,
// explorables and character views.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharacterCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/gamedata/GameDataTexts.h"

namespace {

using gdtest::GameWorld;
using gdtest::GameWorldPlaces;

// A direction's name is worked out from its number, so the views here are not added to the world
// and still answer a name. The description stays empty for each of the nine numbers.
TEST(ViewDirectionText, EveryDirectionHasItsName)
{
    // The array index is the direction number: 0 is the empty name, then clockwise from North, so
    // 3 is East and 5 is South. The loop bound of 8 has to match the last entry.
    const char* const names[] = {"", "North", "NorthEast", "East", "SouthEast", "South", "SouthWest", "West", "NorthWest"};
    GameWorld         world;
    for (LONG direction = 0; direction <= 8; ++direction) {
        tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
        view->SetDirection(direction);
        EXPECT_EQ(Text(view->GetName()), names[direction]);
        EXPECT_EQ(view->GetDirection(), direction);
        EXPECT_TRUE(view->GetDescription().IsEmpty());
    }
}

// SetName on a new view: a direction's name in any case stores the direction
// and makes no name object; any other text goes to a name object.
TEST(ViewDirectionText, SetNameFindsDirectionsWhateverTheCase)
{
    struct Case {
        const char* text;
        // 10 is the answer of GetDirection once the name lives in a name object, so it marks a row
        // whose text is no direction. "North-East" is such a row because of its hyphen.
        LONG        direction;
        // The number is stored and not the text, so "sOUTH" reads back as "South". Free text comes
        // back as it was given.
        const char* name;
    };
    const Case cases[] = {
        {"north", 1, "North"},
        {"NORTHEAST", 2, "NorthEast"},
        {"East", 3, "East"},
        {"southeast", 4, "SouthEast"},
        {"sOUTH", 5, "South"},
        {"SouthWest", 6, "SouthWest"},
        {"west", 7, "West"},
        {"NorthWest", 8, "NorthWest"},
        {"TestView", 10, "TestView"},
        {"North-East", 10, "North-East"},
    };
    GameWorld world;
    for (const Case& c : cases) {
        // Each row needs a new view. Once a view has a name object, a direction's name no longer
        // turns it back into a direction.
        tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
        // The view joins the world before it is named, because a text that is no direction needs a
        // container for its name object.
        world.Add(view);
        view->SetName(c.text);
        EXPECT_EQ(view->GetDirection(), c.direction) << c.text;
        EXPECT_EQ(Text(view->GetName()), c.name) << c.text;
        // The name id must be above 8 exactly in the rows that expect 10. A row such as "west"
        // must leave it at 8 or below.
        EXPECT_EQ(view->GetNameDbId() > 8, c.direction == 10) << c.text;
    }
}

// A direction number has no place for a description, so the first description that is not empty
// makes a name object. That object takes over the direction's name as plain text, and the view
// keeps it from then on.
TEST(ViewDirectionText, DescriptionMovesTheDirectionIntoANameObject)
{
    GameWorld                   world;
    tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
    world.Add(view);
    view->SetDirection(3);
    // An empty description must not create the object, so the direction is still 3 afterwards.
    view->SetDescription("");
    EXPECT_EQ(view->GetDirection(), 3);
    view->SetDescription("A wide hall");
    EXPECT_EQ(view->GetDirection(), 10);
    EXPECT_EQ(Text(view->GetName()), "East");
    EXPECT_EQ(Text(view->GetDescription()), "A wide hall");
    const LONG nameId = view->GetNameDbId();
    // With a name object in place the text is stored as typed: the direction stays 10 and the name
    // reads "north", not "North". The unchanged id shows that the same object was renamed.
    view->SetName("north");
    EXPECT_EQ(view->GetDirection(), 10);
    EXPECT_EQ(view->GetNameDbId(), nameId);
    EXPECT_EQ(Text(view->GetName()), "north");
}

// Names and descriptions read as empty without a container.
TEST(ViewDirectionText, NoContainerNoName)
{
    // The host is set up without a GameWorld, which leaves the view with no container.
    testsupport::ScopedHost     host;
    tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
    view->SetName("Hall");
    // "Hall" would need a name object, so the text is dropped and the id stays 0. "West" below
    // still works because it fits into the direction number.
    EXPECT_EQ(view->GetNameDbId(), 0);
    EXPECT_TRUE(view->GetName().IsEmpty());
    view->SetName("West");
    EXPECT_EQ(Text(view->GetName()), "West");
}

// A link shows its hot spot's name, or else the cursor's name, the
// destination with the owners the engine holds active, and the rectangle.
class NavTextTest : public ::testing::Test {
protected:
    // Builds one chain of places with two views, South (5) and North (1), and a link from the
    // first to the second. A failed ASSERT in SetUp keeps the test body from running, so the tests
    // use the hot spot without checking it again.
    void SetUp() override
    {
        GameWorldPlaces places(world);
        title = places.AddTitle("Title");
        node = places.AddNode(*title.m_pObject, "Manor");
        location = places.AddLocation(*node.m_pObject, "Hall");
        viewPoint = places.AddViewPoint(*location.m_pObject, "Stairs");
        from = places.AddView(*viewPoint.m_pObject, 5);
        to = places.AddView(*viewPoint.m_pObject, 1);
        nav = places.AddNav(*from.m_pObject, *to.m_pObject, RectCLASS(10, 20, 200, 300));
        hotSpot = tPersistentRef<SLHotSpotCLASS>(nav->GetHotSpot());
        ASSERT_NE(hotSpot.m_pObject, nullptr);
    }

    // Declared before the references, so it is destroyed after them and outlives what they hold.
    GameWorld                        world;
    tPersistentRef<SLTitleCLASS>     title;
    tPersistentRef<SLNodeCLASS>      node;
    tPersistentRef<SLLocationCLASS>  location;
    tPersistentRef<SLViewPointCLASS> viewPoint;
    tPersistentRef<SLViewCLASS>      from;
    tPersistentRef<SLViewCLASS>      to;
    tPersistentRef<SLNavCLASS>       nav;
    tPersistentRef<SLHotSpotCLASS>   hotSpot;
};

// Building the places does not make them active owners, so at first the text has just the view's
// name. Each setter then adds one owner in front: Stairs, then Hall, then Manor.
TEST_F(NavTextTest, DestinationShowsTheActiveOwners)
{
    const std::string rect = " (Rect L: 10 T: 20 R: 200 B: 300)";
    // The text begins with a space because the hot spot has neither a name nor a cursor.
    EXPECT_EQ(Text(nav->GetName()), " (Dest: North)" + rect);
    to->SetViewPoint(viewPoint.m_pObject);
    EXPECT_EQ(Text(nav->GetName()), " (Dest: Stairs,North)" + rect);
    viewPoint->SetLocation(location.m_pObject);
    EXPECT_EQ(Text(nav->GetName()), " (Dest: Hall,Stairs,North)" + rect);
    location->SetNode(node.m_pObject);
    EXPECT_EQ(Text(nav->GetName()), " (Dest: Manor,Hall,Stairs,North)" + rect);
    // The owners are taken off again, outermost first, so that no place or view still points at
    // its owner when the fixture lets go of its references.
    location->SetNode(nullptr);
    viewPoint->SetLocation(nullptr);
    to->SetViewPoint(nullptr);
}

TEST_F(NavTextTest, CursorNameThenRectangleWithoutADestination)
{
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    world.Add(cursor);
    cursor->SetName("Go");
    hotSpot->GetHotSpotStash().SetCursorDbId(cursor->getID(), hotSpot.m_pObject);
    hotSpot->SetRect(RectCLASS(-10, 0, 5, 7));
    // No object has this id, so the whole destination part is left out of the text, brackets
    // included, and the id is reported once.
    nav->SetDestViewDbId(999999);
    gdtest::BadDataRecorder bad;
    EXPECT_EQ(Text(nav->GetName()), "Go (Rect L: -10 T: 0 R: 5 B: 7)");
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(), std::vector<std::string>{"link destination view id 999999"});
}

// The hot spot's own name replaces cursor, destination and rectangle together. With hot spot id 0
// the text is empty, although the link still has its destination.
TEST_F(NavTextTest, NamedHotSpotIsShownAlone)
{
    hotSpot->SetName("Upstairs");
    EXPECT_EQ(Text(nav->GetName()), "Upstairs");
    nav->SetHotSpotDbId(0);
    EXPECT_TRUE(nav->GetName().IsEmpty());
}

TEST(ExplorableText, CursorNameThenRectangle)
{
    GameWorld                     world;
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    world.Add(cursor);
    cursor->SetName("Look");
    struct Case {
        // 0 stands for no cursor and 999999 for an id without an object. Both give the same empty
        // cursor part before the rectangle.
        QuorID      cursor;
        RectCLASS   rect;
        // An explorable writes "(Rect: L:" with a colon after Rect, where links and character
        // views write "(Rect L:".
        const char* text;
    };
    const Case cases[] = {
        {0, RectCLASS(300, 310, 400, 410), " (Rect: L: 300 T: 310 R: 400 B: 410)"},
        {cursor->getID(), RectCLASS(-1, 2, 3, 4), "Look (Rect: L: -1 T: 2 R: 3 B: 4)"},
        {999999, RectCLASS(0, 0, 0, 0), " (Rect: L: 0 T: 0 R: 0 B: 0)"},
    };
    gdtest::BadDataRecorder bad;
    for (const Case& c : cases) {
        tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
        SLHotSpotStashCLASS               stash;
        // The stash is filled first and then handed to the explorable as a whole.
        stash.SetRect(c.rect);
        stash.SetCursorDbId(c.cursor, explorable.m_pObject);
        explorable->SetHotSpotStash(stash);
        EXPECT_EQ(Text(explorable->GetName()), c.text);
    }
}

// A character that is found gives its name alone, without the rectangle. Id 0 and an unknown id
// both fall back to "No char specified" and the rectangle.
TEST(CharViewText, CharacterNameOrRectangle)
{
    GameWorld                        world;
    tPersistentRef<SLCharacterCLASS> character(SLCharacterCLASS::Create());
    world.Add(character);
    character->SetName("Inspector");
    struct Case {
        QuorID      character;
        RectCLASS   rect;
        const char* text;
    };
    const Case cases[] = {
        {0, RectCLASS(10, 20, 110, 220), "No char specified (Rect L: 10 T: 20 R: 110 B: 220)"},
        {0, RectCLASS(-7, 20, 110, 220), "No char specified (Rect L: -7 T: 20 R: 110 B: 220)"},
        {character->getID(), RectCLASS(1, 2, 3, 4), "Inspector"},
        {999999, RectCLASS(1, 2, 3, 4), "No char specified (Rect L: 1 T: 2 R: 3 B: 4)"},
    };
    gdtest::BadDataRecorder bad;
    for (const Case& c : cases) {
        tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
        SLHotSpotStashCLASS             stash;
        stash.SetRect(c.rect);
        charView->SetHotSpotStash(stash);
        charView->SetCharacterDbId(c.character);
        EXPECT_EQ(Text(charView->GetName()), c.text);
    }
}

}  // namespace
