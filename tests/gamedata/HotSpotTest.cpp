// Hot-spot stashes and hot spots: assignment, comparison, the cursor and the
// owner marked changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "tests/gamedata/BadDataRecorder.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/gamedata/GameDataTexts.h"

namespace {

using gdtest::GameWorld;

// Builds a stash the way game code must: the owner goes in with the cursor id, because
// SetCursorDbId without an owner leaves the id as it was.
SLHotSpotStashCLASS Stash(const RectCLASS& rect, QuorID cursor, CQuorPersist& owner)
{
    SLHotSpotStashCLASS stash;
    stash.SetRect(rect);
    stash.SetCursorDbId(cursor, &owner);
    return stash;
}

TEST(HotSpotStash, AssignCompareAndFindTheCursor)
{
    GameWorld                     world;
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    world.Add(cursor);
    tPersistentRef<SLHotSpotCLASS> owner(SLHotSpotCLASS::Create());
    // No cursor in this world has the id 300, so the comparisons below work on the stored id alone
    // and GetCursor has nothing to find.
    const SLHotSpotStashCLASS      source = Stash(RectCLASS(1, 2, 3, 4), 300, *owner.m_pObject);
    SLHotSpotStashCLASS            stash;
    stash = source;
    EXPECT_EQ(stash.GetRect(), RectCLASS(1, 2, 3, 4));
    EXPECT_EQ(stash.GetCursorDbId(), 300u);
    // The reference names stash itself, so the next line is a self-assignment, and rectangle and
    // cursor id must come through it intact.
    const SLHotSpotStashCLASS& same = stash;
    stash = same;
    EXPECT_TRUE(stash == source);

    struct Case {
        RectCLASS rect;
        QuorID    cursor;
        Boolean   equal;
    };
    // After the equal row each row changes one value: bottom 4 to 5, left 1 to 0, then cursor 300
    // to 5. Any one difference must be enough.
    const Case cases[] = {
        {RectCLASS(1, 2, 3, 4), 300, TRUE},
        {RectCLASS(1, 2, 3, 5), 300, FALSE},
        {RectCLASS(0, 2, 3, 4), 300, FALSE},
        {RectCLASS(1, 2, 3, 4), 5, FALSE},
    };
    for (const Case& c : cases) {
        const SLHotSpotStashCLASS other = Stash(c.rect, c.cursor, *owner.m_pObject);
        EXPECT_EQ(stash == other, c.equal);
        EXPECT_EQ(stash != other, !c.equal);
    }

    // The recorder has to exist before the lookups it listens to. The empty stash yields null
    // without a report, while the unknown id 300 yields null and exactly one.
    gdtest::BadDataRecorder bad;
    EXPECT_EQ(SLHotSpotStashCLASS().GetCursor(), nullptr);
    EXPECT_EQ(stash.GetCursor(), nullptr);
    EXPECT_EQ(gdtest::BadDataRecorder::Reports(), std::vector<std::string>{"hot-spot cursor id 300"});
    const SLHotSpotStashCLASS     withCursor = Stash(RectCLASS(), cursor->getID(), *owner.m_pObject);
    tPersistentRef<SLCursorCLASS> found(withCursor.GetCursor());
    ASSERT_NE(found.m_pObject, nullptr);
    EXPECT_EQ(found->getID(), cursor->getID());
}

// Setting the cursor id marks the owner changed; without an owner it changes
// nothing.
TEST(HotSpotStash, CursorIdNeedsAnOwner)
{
    GameWorld                      world;
    tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
    world.Add(hotSpot);
    // The commit brings the hot spot to kClean, so a later change of state can only come from the
    // SetCursorDbId calls.
    ASSERT_TRUE(world.Commit());
    ASSERT_EQ(hotSpot->getDirtyState(), CQuorPersist::kClean);
    hotSpot->GetHotSpotStash().SetCursorDbId(7, nullptr);
    EXPECT_EQ(hotSpot->GetCursorDbId(), 0u);
    EXPECT_EQ(hotSpot->getDirtyState(), CQuorPersist::kClean);
    hotSpot->GetHotSpotStash().SetCursorDbId(7, hotSpot.m_pObject);
    EXPECT_EQ(hotSpot->GetCursorDbId(), 7u);
    EXPECT_NE(hotSpot->getDirtyState(), CQuorPersist::kClean);
}

// Equal names and stashes make equal hot spots, whatever their ids and
// descriptions; assignment gives the target a name object of its own.
TEST(HotSpot, EqualityAndAssignment)
{
    GameWorld                      world;
    tPersistentRef<SLHotSpotCLASS> a(SLHotSpotCLASS::Create());
    tPersistentRef<SLHotSpotCLASS> b(SLHotSpotCLASS::Create());
    world.Add(a);
    world.Add(b);
    a->SetName("Door");
    a->SetDescription("Oak");
    a->SetRect(RectCLASS(10, 20, 200, 300));
    b->SetName("Door");
    b->SetDescription("Pine");
    b->SetRect(RectCLASS(10, 20, 200, 300));
    EXPECT_TRUE(*a.m_pObject == *b.m_pObject);
    // Names and rectangles still match here; cursor 5 against 0 alone makes the two unequal.
    b->GetHotSpotStash().SetCursorDbId(5, b.m_pObject);
    EXPECT_TRUE(*a.m_pObject != *b.m_pObject);

    tPersistentRef<SLHotSpotCLASS> c(SLHotSpotCLASS::Create());
    world.Add(c);
    // Set before the assignment to show that the description is not copied: c keeps "Old" and does
    // not take "Oak".
    c->SetDescription("Old");
    *c.m_pObject = *a.m_pObject;
    EXPECT_EQ(Text(c->GetName()), "Door");
    EXPECT_EQ(Text(c->GetDescription()), "Old");
    // The text is equal but the ids differ; a copied id would leave both hot spots sharing one
    // name object.
    EXPECT_NE(c->GetNameDbId(), a->GetNameDbId());
    EXPECT_EQ(c->GetRect(), RectCLASS(10, 20, 200, 300));
    EXPECT_TRUE(*c.m_pObject == *a.m_pObject);
    // A hot spot that was never given a name reads as empty text.
    EXPECT_TRUE(SLHotSpotCLASS().GetName().IsEmpty());
}

}  // namespace
