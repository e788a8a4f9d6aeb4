// Equality of world objects: by their stored fields and names as text,
// never by object id; no world object has an order.

#include <gtest/gtest.h>

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "tests/support/GameWorldBuilder.h"

namespace {

using gdtest::GameWorld;
using gdtest::GameWorldPlaces;

// Builds pairs of objects with different ids and the same contents, checks that == holds, then
// changes one field and checks that it no longer does. Putting the field back, or giving the other
// object the same list entry, makes a pair equal again, which ties the difference to that one
// change. Locations and view points are built in place through GameWorldPlaces; the links,
// character views and explorables are created loose and never added to the world. The checks run
// in sequence, so a new line must leave the pair in the state the next check expects.
TEST(WorldComparison, LocationsAndViewPointsByFieldsNamesAndLists)
{
    GameWorld                        world;
    GameWorldPlaces                  places(world);
    tPersistentRef<SLTitleCLASS>     title = places.AddTitle("T");
    tPersistentRef<SLNodeCLASS>      node = places.AddNode(*title.m_pObject, "N");
    tPersistentRef<SLLocationCLASS>  a = places.AddLocation(*node.m_pObject, "Hall");
    tPersistentRef<SLLocationCLASS>  b = places.AddLocation(*node.m_pObject, "Hall");
    tPersistentRef<SLViewPointCLASS> shared = places.AddViewPoint(*a.m_pObject, "Stairs");
    EXPECT_TRUE(b->GetStashList().Add(shared.m_pObject));
    a->SetDisc(3);
    b->SetDisc(3);
    EXPECT_NE(a->getID(), b->getID());
    EXPECT_TRUE(*a.m_pObject == *b.m_pObject);
    EXPECT_FALSE(*a.m_pObject > *b.m_pObject);
    b->SetDisc(4);
    EXPECT_FALSE(*a.m_pObject == *b.m_pObject);
    b->SetDisc(3);
    b->SetAssetRefListDbId(9);
    EXPECT_FALSE(*a.m_pObject == *b.m_pObject);

    tPersistentRef<SLViewPointCLASS> other = places.AddViewPoint(*b.m_pObject, "Stairs");
    EXPECT_TRUE(*shared.m_pObject == *other.m_pObject);
    tPersistentRef<SLViewCLASS> view = places.AddView(*shared.m_pObject, 1);
    EXPECT_FALSE(*shared.m_pObject == *other.m_pObject);
    EXPECT_TRUE(other->GetStashList().Add(view.m_pObject));
    EXPECT_TRUE(*shared.m_pObject == *other.m_pObject);
    other->SetFloorPlanPos(PointCLASS(1, 0));
    EXPECT_FALSE(*shared.m_pObject == *other.m_pObject);
}

// A view with direction 1 equals a view whose name object holds "North"
// when their lists are the same.
TEST(WorldComparison, ViewsByNameTextAndListIds)
{
    GameWorld                   world;
    tPersistentRef<SLViewCLASS> north(SLViewCLASS::Create());
    tPersistentRef<SLViewCLASS> named(SLViewCLASS::Create());
    world.Add(north);
    world.Add(named);
    north->SetDirection(1);
    // Just this view gets a description, and the pair still compares equal below, so the
    // description takes no part in equality.
    named->SetDescription("x");
    named->SetName("North");
    // A name set as text leaves the direction at 10, not 1, so the equality below must come from
    // the text "North" and not from matching direction numbers.
    EXPECT_EQ(named->GetDirection(), 10);
    EXPECT_TRUE(*north.m_pObject == *named.m_pObject);
    // No list with id 7 is made in this test; the stored id alone is enough to part the two views.
    named->SetExplorableListDbId(7);
    EXPECT_FALSE(*north.m_pObject == *named.m_pObject);
}

TEST(WorldComparison, LinksCharacterViewsAndExplorablesByIdsAndStashes)
{
    GameWorld                  world;
    tPersistentRef<SLNavCLASS> navA(SLNavCLASS::Create());
    tPersistentRef<SLNavCLASS> navB(SLNavCLASS::Create());
    for (SLNavCLASS* nav : {navA.m_pObject, navB.m_pObject}) {
        nav->SetDestViewDbId(300);
        nav->SetHotSpotDbId(301);
        nav->SetTriggerListDbId(302);
    }
    EXPECT_TRUE(*navA.m_pObject == *navB.m_pObject);
    // The other two ids still match, so a single differing id is enough to make links unequal.
    navB->SetTriggerListDbId(0);
    EXPECT_FALSE(*navA.m_pObject == *navB.m_pObject);

    SLHotSpotStashCLASS stash;
    stash.SetRect(RectCLASS(1, 2, 3, 4));
    tPersistentRef<SLCharViewCLASS> cvA(SLCharViewCLASS::Create());
    tPersistentRef<SLCharViewCLASS> cvB(SLCharViewCLASS::Create());
    for (SLCharViewCLASS* cv : {cvA.m_pObject, cvB.m_pObject}) {
        cv->SetHotSpotStash(stash);
        cv->SetCharacterDbId(400);
    }
    EXPECT_TRUE(*cvA.m_pObject == *cvB.m_pObject);
    // Both views were given the same stash, yet a cursor set through cvB does not show in cvA: the
    // views do not share one stash.
    cvB->GetHotSpotStash().SetCursorDbId(5, cvB.m_pObject);
    EXPECT_FALSE(*cvA.m_pObject == *cvB.m_pObject);

    tPersistentRef<SLExplorableCLASS> exA(SLExplorableCLASS::Create());
    tPersistentRef<SLExplorableCLASS> exB(SLExplorableCLASS::Create());
    exA->SetHotSpotStash(stash);
    exB->SetHotSpotStash(stash);
    EXPECT_TRUE(*exA.m_pObject == *exB.m_pObject);
    exB->GetHotSpotStash().SetCursorDbId(5, exB.m_pObject);
    EXPECT_FALSE(*exA.m_pObject == *exB.m_pObject);
}

}  // namespace
