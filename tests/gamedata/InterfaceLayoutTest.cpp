// Interface items and layouts: the flag word, the user value by format, the
// description text, and the layout's deletion with everything it owns.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gamedata/SLIFaceLayoutCLASS.h"
#include "tests/gamedata/WorldRecordSupport.h"
#include "tests/support/GameGraphCheck.h"

namespace {

using gdtest::GameWorld;
using Bytes = std::vector<BYTE>;

// Transparency is the top bit, 0x8000, and depth is the low byte, so depth 10 with transparency
// gives 0x800A. Each setter must leave the other's bits alone, which is why both call orders are
// tried.
TEST(InterfaceItemTest, DepthAndTransparencyShareTheFlagWord)
{
    const struct {
        const char* name;
        ULONG       zOrder;
        bool        transparentFirst;
        Boolean     transparent;
        USHORT      flags;
    } cases[] = {
        {"depth then transparency", 10, false, TRUE, 0x800A},
        {"transparency then depth", 10, true, TRUE, 0x800A},
        {"depth 300 keeps its low byte", 300, true, TRUE, 0x802C},
        {"opaque 255", 255, false, FALSE, 0x00FF},
    };
    for (const auto& c : cases) {
        tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
        if (c.transparentFirst)
            item->SetTransparent(c.transparent);
        item->SetZOrder(c.zOrder);
        if (!c.transparentFirst)
            item->SetTransparent(c.transparent);
        EXPECT_EQ(item->GetFlagWord(), c.flags) << c.name;
        // A depth above 255 is cut to its low byte without an error: 300 is 0x12C, so 0x2C, or 44,
        // is read back.
        EXPECT_EQ(item->GetZOrder(), c.zOrder & 0xFF) << c.name;
        EXPECT_EQ(item->IsTransparent(), c.transparent) << c.name;
    }
}

// Writes one item in formats 4 and 5, compares the exact bytes, then reads both back. Format 5
// only appends a field, so the first 22 bytes are the same in both.
TEST(InterfaceItemTest, UserValueIsStoredFromFormatFive)
{
    GameWorld                            world;
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    SLHotSpotStashCLASS                  stash;
    stash.SetRect(RectCLASS(1, 2, 3, 4));
    item->SetHotSpotStash(stash);
    item->SetAssetRefListDbId(0x102);
    item->SetTriggerListDbId(0x103);
    item->SetZOrder(300);
    item->SetTransparent(TRUE);
    item->SetUserValue(-2);
    // Numbers are stored high byte first: ids take four bytes, each rectangle edge two and the
    // flag word two. The asset list id 0x102 therefore becomes 00 00 01 02.
    const Bytes format4 = {
        0x00, 0x00, 0x00, 0x00,                          // 101 stash: no cursor
        0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04,  //     left 1, top 2, right 3, bottom 4
        0x00, 0x00, 0x01, 0x02,                          // 102 asset list
        0x00, 0x00, 0x01, 0x03,                          // 103 trigger list
        0x80, 0x2C,                                      // 104 transparent, depth 44
    };
    Bytes format5 = format4;
    // The user value is a signed 16-bit number, so -2 is stored as FF FE.
    format5.insert(format5.end(), {0xFF, 0xFE});  // 105 user value -2
    gdtest::RecordFile file4(world, 4);
    gdtest::RecordFile file5(world, 5);
    EXPECT_EQ(file4.Fields(*item.m_pObject), format4);
    EXPECT_EQ(file5.Fields(*item.m_pObject), format5);

    tPersistentRef<SLInterfaceItemCLASS> back(SLInterfaceItemCLASS::Create());
    file4.Read(*back.m_pObject, format4);
    // Format 4 has no user value, so reading it leaves 0, although the item that was written holds
    // -2.
    EXPECT_EQ(back->GetUserValue(), 0);
    EXPECT_TRUE(*back.m_pObject == *item.m_pObject);  // the user value is not compared
    // Reads into the object that already holds the format 4 values; the user value turns from 0 to
    // -2 and the other fields keep their meaning.
    file5.Read(*back.m_pObject, format5);
    EXPECT_EQ(back->GetUserValue(), -2);
    EXPECT_EQ(back->GetZOrder(), 44u);
    EXPECT_TRUE(back->IsTransparent());
}

// Changing only the user value reaches the file at the next commit.
TEST(InterfaceItemTest, ChangingTheUserValueIsCommitted)
{
    GameWorld                            world;
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    const QuorID                         id = world.Add(item);
    // The test gives up its reference before the reopen, so that what Find returns has to come
    // from the database and not from a pointer kept here.
    item.Release();
    world.Reopen();
    item = world.Find<SLInterfaceItemCLASS>(kSLInterfaceItemClass, id);
    ASSERT_NE(item.m_pObject, nullptr);
    // This is the only change made after loading, so the setter itself must mark the item changed;
    // otherwise the second reopen would bring back the old value.
    item->SetUserValue(1234);
    item.Release();
    world.Reopen();
    item = world.Find<SLInterfaceItemCLASS>(kSLInterfaceItemClass, id);
    ASSERT_NE(item.m_pObject, nullptr);
    EXPECT_EQ(item->GetUserValue(), 1234);
}

TEST(InterfaceItemTest, DescriptionNamesTheFirstAssetIdAndRectangle)
{
    GameWorld                            world;
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    SLHotSpotStashCLASS                  stash;
    stash.SetRect(RectCLASS(-5, 10, 600, 470));
    item->SetHotSpotStash(stash);
    const QuorID   id = world.Add(item);
    // The rectangle text follows the id directly, with no space before "L:". Negative edges keep
    // their sign.
    const StrCLASS rect("L: -5 T: 10 R: 600 B: 470");
    EXPECT_EQ(item->GetDescription(), StrCLASS("DB ID: ") + StrCLASS(ULONG(id)) + rect);
    // Without an asset list the description starts at "DB ID: "; with one, the name of its first
    // asset and a space go in front.
    item->SetAssetRefListDbId(world.AddAssetRefList({world.AddAssetRef("Panel", "panel.bmp")}));
    EXPECT_EQ(item->GetDescription(), StrCLASS("Panel DB ID: ") + StrCLASS(ULONG(id)) + rect);
}

TEST(IFaceLayoutTest, StoresItsListNameAndDisc)
{
    GameWorld                          world;
    tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS("TestIFace", "", &world.Data()));
    layout->SetDisc(4);
    ASSERT_TRUE(world.Data().AddSLObject(layout.m_pObject));
    std::vector<QuorID> items;
    // The position 0xFFFFFFFF appends, and other values insert at that index. The list grows from
    // [items0] to [items1, items0] by position 0, then to [items1, items2, items0] by position 1.
    for (const ULONG position : {0xFFFFFFFFu, 0u, 1u}) {
        tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
        ASSERT_TRUE(world.Data().AddSLObject(item.m_pObject, layout.m_pObject, position));
        items.push_back(item->getID());
    }
    // A null item is refused with false and adds no entry, as the count of 3 after the reopen
    // confirms. The cast gives the null pointer the item type that the call needs.
    EXPECT_FALSE(world.Data().AddSLObject(static_cast<SLInterfaceItemCLASS*>(nullptr), layout.m_pObject));
    // The id is read while the layout is still held, since it is the only way to find the layout
    // again after the release.
    const QuorID id = layout->getID();
    layout.Release();
    world.Reopen();
    layout = world.Find<SLIFaceLayoutCLASS>(kSLIFaceLayoutClass, id);
    ASSERT_NE(layout.m_pObject, nullptr);
    EXPECT_EQ(layout->GetName(), "TestIFace");
    EXPECT_EQ(layout->GetDisc(), 4);
    CQuorPartRef& part = layout->GetStashList().GetPartRef();
    ASSERT_EQ(part.getListCount(), 3);
    EXPECT_EQ(part.getIDAt(0), items[1]);
    EXPECT_EQ(part.getIDAt(1), items[2]);
    EXPECT_EQ(part.getIDAt(2), items[0]);
    EXPECT_TRUE(layout->HasInterfaceItem(items[2]));
    // Neither the layout's own id nor the null id 0 counts as an item.
    EXPECT_FALSE(layout->HasInterfaceItem(id));
    EXPECT_FALSE(layout->HasInterfaceItem(0));
}

TEST(IFaceLayoutTest, UnhookingAnItemNotInTheLayoutAssertsAndChangesNothing)
{
    GameWorld                            world;
    tPersistentRef<SLIFaceLayoutCLASS>   layout(SLIFaceLayoutCLASS::Create());
    tPersistentRef<SLInterfaceItemCLASS> inside(SLInterfaceItemCLASS::Create());
    tPersistentRef<SLInterfaceItemCLASS> outside(SLInterfaceItemCLASS::Create());
    ASSERT_TRUE(world.Data().AddSLObject(layout.m_pObject));
    ASSERT_TRUE(world.Data().AddSLObject(inside.m_pObject, layout.m_pObject));
    // The outside item is in the database but in no layout, so the unhook below fails on
    // membership and not on an unknown object.
    world.Add(outside);
    // Must be alive before the unhook call, as it counts the asserts raised during its lifetime.
    testsupport::ExpectAsserts asserts;
    world.Data().UnhookSLObject(outside.m_pObject, layout.m_pObject);
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(layout->GetStashList().GetCount(), 1u);
}

// A layout of three items, each with an asset list and a trigger list, an
// enable record and a variable; an Interface action shows the layout.
TEST(IFaceLayoutTest, DeletingALayoutRemovesItsItemsTheirListsAndItsActions)
{
    GameWorld                      world;
    gdtest::GameWorldPlaces        places(world);
    gdtest::GameWorldValues        values(world);
    gdtest::GameWorldActions       actions(world);
    tPersistentRef<SLTitleCLASS>   title = places.AddTitle("Title");
    tPersistentRef<SLTriggerCLASS> trigger(SLTriggerCLASS::Create());
    ASSERT_TRUE(world.Data().AddSLObject(trigger.m_pObject, title.m_pObject));
    tPersistentRef<SLActionListCLASS> actionList = actions.AddActionList(*trigger.m_pObject);
    // The action list gets two actions. This one has no tie to the layout and must survive; the
    // Interface action added below must go with the layout.
    tPersistentRef<SLActionCLASS>     keep = actions.AddAction(*actionList.m_pObject, SLActionCLASS::ActionType_NewGame);

    // One asset reference is shared by all three items' lists. The lists belong to their items and
    // are deleted, but the reference they point to stays.
    const QuorID                       idAsset = world.AddAssetRef("Panel", "panel.bmp");
    tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS("Screen", "all of it", &world.Data()));
    ASSERT_TRUE(world.Data().AddSLObject(layout.m_pObject));
    tPersistentRef<SLActionCLASS> show = actions.AddAction(*actionList.m_pObject, SLActionCLASS::ActionType_Interface);
    show->SetInterfaceLayout(layout->getID());
    // Class and id pairs are gathered while the objects still exist, because the ids cannot be
    // asked for after the deletion. The list ends with 16 pairs: three here, four for each of
    // three items, and the variable.
    std::vector<std::pair<LONG, QuorID>> gone = {
        {kSLIFaceLayoutClass, layout->getID()}, {kSLNameClass, layout->GetNameDbId()}, {kSLActionClass, show->getID()}};
    for (int i = 0; i < 3; ++i) {
        tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
        ASSERT_TRUE(world.Data().AddSLObject(item.m_pObject, layout.m_pObject));
        item->SetAssetRefListDbId(world.AddAssetRefList({idAsset}));
        tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
        item->SetTriggerListDbId(world.Add(triggers));
        values.AddTrigger(*triggers.m_pObject, 0);
        tPersistentRef<SLEnabledCLASS> enabled = actions.AddEnabled(*item.m_pObject);
        gone.insert(gone.end(), {{kSLInterfaceItemClass, item->getID()},
                                 {kSLAssetRefListClass, item->GetAssetRefListDbId()},
                                 {kSLTriggerListClass, item->GetTriggerListDbId()},
                                 {kSLEnabledClass, enabled->getID()}});
    }
    tPersistentRef<SLVariableCLASS> variable = values.AddVariable("LayoutShown", layout.m_pObject);
    gone.emplace_back(kSLVariableClass, variable->getID());
    // The graph must be sound before the deletion, so that a breach found at the end can be put
    // down to DeleteSLObject.
    EXPECT_EQ(gdtest::GameGraphCheck(world.Data()).Run(), std::vector<std::string>());

    world.Data().DeleteSLObject(layout.m_pObject);
    // The holders of the deleted objects are let go before the reopen, so that no reference kept
    // by the test stands in for a stored object.
    layout.Release();
    show.Release();
    variable.Release();
    world.Reopen();
    for (const auto& [classID, id] : gone) {
        // An id of 0 would name no object, and the null check below would then pass without
        // proving anything.
        ASSERT_NE(id, 0u) << classID;
        // The result goes into a temporary holder, so an object that is found against expectation
        // still has its reference given back.
        EXPECT_EQ(tPersistentRef<CQuorPersist>(SLGameDataCLASS::FindObject(classID, id)).m_pObject, nullptr)
            << classID << " " << id;
    }
    tPersistentRef<SLActionListCLASS> listBack = world.Find<SLActionListCLASS>(kSLActionListClass, actionList->getID());
    ASSERT_NE(listBack.m_pObject, nullptr);
    // Deleting the Interface action must also take its id out of the action list; a leftover id
    // would point to nothing.
    EXPECT_EQ(gdtest::GameWorldActions::ActionIds(*listBack.m_pObject), std::vector<QuorID>{keep->getID()});
    EXPECT_NE(world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idAsset).m_pObject, nullptr);
    const std::vector<std::string> breaches = gdtest::GameGraphCheck(world.Data()).Run();
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(breaches.empty()) << breaches.front();
}

}  // namespace
