// Conversations, their lists, idea maps and the stock replies of a
// character view.

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLStockReplies.h"
#include "lib/core/AssetFormatCLASS.h"
#include "tests/gamedata/WorldRecordSupport.h"

namespace {

using gdtest::GameWorld;
using Bytes = std::vector<BYTE>;

// Collects the ids a stash list holds, from index 0 up, so a comparison with the result checks the
// order of the entries as well as which ones are there.
template <class T>
std::vector<QuorID> ListIds(tStashList<T>& list)
{
    std::vector<QuorID> ids;
    for (LONG i = 0; i < list.GetPartRef().getListCount(); ++i)
        ids.push_back(list.GetPartRef().getIDAt(i));
    return ids;
}

// Makes a conversation from a name and the world's game data but does not add it. The caller must
// pass it to world.Add or AddSLObject, or it stays out of the world's records.
tPersistentRef<SLConversationCLASS> NewConversation(GameWorld& world, const char* name)
{
    return tPersistentRef<SLConversationCLASS>(new SLConversationCLASS(name, "", &world.Data()));
}

// A conversation with lists 102-105 (one asset each) and a trigger list,
// added to the world.
tPersistentRef<SLConversationCLASS> FullConversation(GameWorld& world, const char* name, QuorID idAsset)
{
    tPersistentRef<SLConversationCLASS> conversation = NewConversation(world, name);
    // Walks the tags from list 1 to list 4 by counting, which relies on the four tag values being
    // consecutive, 102 to 105. Each list is a new one holding only idAsset, so the four lists have
    // different ids but share one asset.
    for (ULONG ulTag = SLConversationCLASS::Tag_AssetRefList1; ulTag <= SLConversationCLASS::Tag_AssetRefList4; ++ulTag)
        conversation->SetAssetRefListDbId(world.AddAssetRefList({idAsset}), ulTag);
    // The trigger list goes into the world before its id is stored, because world.Add is what
    // returns that id.
    tPersistentRef<SLTriggerListCLASS> triggers(SLTriggerListCLASS::Create());
    conversation->SetTriggerListDbId(world.Add(triggers));
    // The conversation is added last, when its list ids are already set. Callers that want it in a
    // conversation list or an idea map must then use HookSLObject, since it is already in the
    // world.
    world.Add(conversation);
    return conversation;
}

// What a conversation's record holds in each game-data format.
struct FormatCase {
    // Format number the world is created with, and so the one the conversation is written and read
    // back in.
    ULONG   format;
    // Id expected for list 2 after reading back, 0 where the format has no place for it.
    QuorID  list2;
    QuorID  list4;
    // Expected history flag. The test writes FALSE in each case, so TRUE here means the format
    // lost the flag and the conversation came back with the default.
    Boolean kept;
};

TEST(ConversationTest, OlderFormatsReadWithoutTheirMissingFields)
{
    // Format 2 has neither lists 2 and 4 nor the flag. Format 3 keeps both lists but still not the
    // flag, so it reads TRUE although FALSE was set. From format 4 on, all the fields checked here
    // survive.
    const FormatCase cases[] = {
        {2, 0, 0, TRUE},
        {3, 0x132, 0x134, TRUE},
        {4, 0x132, 0x134, FALSE},
        {8, 0x132, 0x134, FALSE},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        GameWorld                           world("World", c.format);
        tPersistentRef<SLConversationCLASS> conversation(SLConversationCLASS::Create());
        // Plain numbers serve as ids because only the stored values are compared; no objects are
        // added under them. They all differ, so a field read from the wrong place would show up.
        conversation->SetNameDbId(0x130);
        conversation->SetAssetRefList1DbId(0x131);
        conversation->SetAssetRefList2DbId(0x132);
        conversation->SetAssetRefList3DbId(0x133);
        conversation->SetAssetRefList4DbId(0x134);
        conversation->SetTriggerListDbId(0x136);
        conversation->SetKeptInHistory(FALSE);
        const QuorID id = world.Add(conversation);
        // The reference is dropped before the world closes, so that the checks below look at a
        // conversation loaded from the file and not at the one just filled in.
        conversation.Release();
        world.Close();
        world.Reopen();
        tPersistentRef<SLConversationCLASS> back = world.Find<SLConversationCLASS>(kSLConversationClass, id);
        ASSERT_NE(back.m_pObject, nullptr);
        EXPECT_EQ(back->GetNameDbId(), 0x130u);
        EXPECT_EQ(back->GetAssetRefList1DbId(), 0x131u);
        EXPECT_EQ(back->GetAssetRefList2DbId(), c.list2);
        EXPECT_EQ(back->GetAssetRefList3DbId(), 0x133u);
        EXPECT_EQ(back->GetAssetRefList4DbId(), c.list4);
        EXPECT_EQ(back->GetTriggerListDbId(), 0x136u);
        EXPECT_EQ(back->IsKeptInHistory(), c.kept);
    }
}

// Compares the exact bytes of a record. Ids take four bytes with the high byte first, so 0x101 is
// stored as 00 00 01 01. Format 2 gives 16 bytes; format 8 adds two ids and a flag byte, 25 in
// all.
TEST(ConversationTest, StoredFormsOfFormatsTwoAndEight)
{
    GameWorld                           world;
    tPersistentRef<SLConversationCLASS> conversation(SLConversationCLASS::Create());
    conversation->SetNameDbId(0x101);
    conversation->SetAssetRefList1DbId(0x102);
    conversation->SetAssetRefList2DbId(0x103);
    conversation->SetAssetRefList3DbId(0x104);
    conversation->SetAssetRefList4DbId(0x105);
    conversation->SetTriggerListDbId(0x106);
    gdtest::RecordFile format2(world, 2);
    gdtest::RecordFile format8(world, 8);
    // Lists 2 and 4 (0x103 and 0x105) are set on the conversation but have no bytes here, so list
    // 3 directly follows list 1.
    const Bytes        expected2 = {
               0x00, 0x00, 0x01, 0x01,  // 101 name
               0x00, 0x00, 0x01, 0x02,  // 102 list 1
               0x00, 0x00, 0x01, 0x04,  // 104 list 3
               0x00, 0x00, 0x01, 0x06,  // 106 trigger list
    };
    EXPECT_EQ(format2.Fields(*conversation.m_pObject), expected2);
    // Format 8 starts with the same bytes as format 2 and puts its extra fields at the end, out of
    // tag order. Moving them between the older fields would change the stored layout.
    Bytes expected8 = expected2;
    expected8.insert(expected8.end(), {
                                          0x00, 0x00, 0x01, 0x03,  // 103 list 2
                                          0x00, 0x00, 0x01, 0x05,  // 105 list 4
                                          0xFF,                    // 107 kept in history
                                      });
    EXPECT_EQ(format8.Fields(*conversation.m_pObject), expected8);

    // Any non-zero flag byte reads as kept.
    Bytes stored = expected8;
    stored.back() = 0x01;
    tPersistentRef<SLConversationCLASS> back(SLConversationCLASS::Create());
    // Starts from FALSE, since a new conversation is kept by default and the check after the read
    // would pass even if the flag byte were ignored.
    back->SetKeptInHistory(FALSE);
    format8.Read(*back.m_pObject, stored);
    EXPECT_TRUE(back->IsKeptInHistory());
    stored.back() = 0x00;
    format8.Read(*back.m_pObject, stored);
    EXPECT_FALSE(back->IsKeptInHistory());
    // A byte handed to SetHistoryFlagByte is not treated like one read from a record: 0xFF leaves
    // the conversation not kept, although 0xFF is what format 8 writes for a kept one.
    back->SetHistoryFlagByte(0xFF);
    EXPECT_FALSE(back->IsKeptInHistory());
}

// Changing only the history flag reaches the file at the next commit.
TEST(ConversationTest, ClearingTheHistoryFlagIsCommitted)
{
    GameWorld                           world;
    tPersistentRef<SLConversationCLASS> conversation(SLConversationCLASS::Create());
    const QuorID                        id = world.Add(conversation);
    conversation.Release();
    // Reopening here puts the new conversation in the file first. The object found next is freshly
    // loaded, so the flag is the only change that can cause another write.
    world.Reopen();
    conversation = world.Find<SLConversationCLASS>(kSLConversationClass, id);
    ASSERT_NE(conversation.m_pObject, nullptr);
    conversation->SetKeptInHistory(FALSE);
    // The changed object is released before the second reopen, so the final check depends on what
    // reached the file.
    conversation.Release();
    world.Reopen();
    conversation = world.Find<SLConversationCLASS>(kSLConversationClass, id);
    ASSERT_NE(conversation.m_pObject, nullptr);
    EXPECT_FALSE(conversation->IsKeptInHistory());
}

// Hooks C into a list that already holds A and B. Position 0xFFFFFFFF appends, as do 2, which
// equals the current count, and 99, which lies past the end; a smaller position moves the later
// entries up by one.
TEST(ConversationTest, HookingAtAPositionGivesThatIndex)
{
    const struct {
        ULONG               position;
        std::vector<size_t> order;  // indexes into the conversations A, B, C
    } cases[] = {
        {0xFFFFFFFF, {0, 1, 2}},
        {0, {2, 0, 1}},
        {1, {0, 2, 1}},
        {2, {0, 1, 2}},
        {99, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        GameWorld                               world;
        tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
        world.Add(list);
        std::vector<QuorID> ids;
        for (const char* name : {"A", "B"}) {
            tPersistentRef<SLConversationCLASS> conversation = NewConversation(world, name);
            ASSERT_TRUE(world.Data().AddSLObject(conversation.m_pObject, list.m_pObject));
            // The id is read after the add, because an object has id 0 until it is in the world.
            ids.push_back(conversation->getID());
        }
        tPersistentRef<SLConversationCLASS> third = NewConversation(world, "C");
        ASSERT_TRUE(world.Data().AddSLObject(third.m_pObject, list.m_pObject, c.position));
        ids.push_back(third->getID());
        std::vector<QuorID> expected;
        // Turns the case's indexes into ids. For position 1 the order {0, 2, 1} becomes the ids of
        // A, C, B.
        for (const size_t i : c.order)
            expected.push_back(ids[i]);
        EXPECT_EQ(ListIds(list->GetStashList()), expected);
    }
}

TEST(ConversationTest, AddsAndHooksRefuseNullArguments)
{
    GameWorld                               world;
    SLGameDataCLASS&                        gd = world.Data();
    tPersistentRef<SLConversationCLASS>     conversation(SLConversationCLASS::Create());
    tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
    tPersistentRef<SLIdeaMapCLASS>          map(SLIdeaMapCLASS::Create());
    tPersistentRef<SLCharViewCLASS>         charView(SLCharViewCLASS::Create());
    // The casts choose the overload under test; a bare nullptr would fit several parent or child
    // types.
    EXPECT_FALSE(gd.AddSLObject(conversation.m_pObject, static_cast<SLIdeaMapCLASS*>(nullptr)));
    EXPECT_FALSE(gd.AddSLObject(static_cast<SLConversationCLASS*>(nullptr), list.m_pObject));
    EXPECT_FALSE(gd.AddSLObject(list.m_pObject, static_cast<SLCharViewCLASS*>(nullptr)));
    EXPECT_FALSE(gd.AddSLObject(map.m_pObject, static_cast<SLCharViewCLASS*>(nullptr)));
    EXPECT_FALSE(gd.HookSLObject(static_cast<SLIdeaMapCLASS*>(nullptr), charView.m_pObject));
    // Or-ing the ids gives 0 only if all three are 0, which shows that the refused calls did not
    // add their non-null argument to the world on the way.
    EXPECT_EQ(conversation->getID() | list->getID() | map->getID(), 0u);
    // These calls return no result to check. The test passes if they come back from a null
    // argument without failing.
    gd.DeleteSLObject(static_cast<SLConversationCLASS*>(nullptr));
    gd.DeleteSLObject(static_cast<SLIdeaMapCLASS*>(nullptr));
    gd.UnhookSLObject(conversation.m_pObject, static_cast<SLConversationListCLASS*>(nullptr));
}

TEST(ConversationTest, EqualByNameListsAndFlagNotById)
{
    GameWorld                           world;
    tPersistentRef<SLConversationCLASS> a = NewConversation(world, "Same");
    tPersistentRef<SLConversationCLASS> b = NewConversation(world, "Same");
    world.Add(a);
    world.Add(b);
    // Both conversations get the same list id as well as the same name, so nothing but their
    // object ids differs until the flag is changed.
    a->SetAssetRefList3DbId(0x300);
    b->SetAssetRefList3DbId(0x300);
    EXPECT_NE(a->getID(), b->getID());
    EXPECT_TRUE(*a.m_pObject == *b.m_pObject);
    // Equal conversations must not order before one another either, so equality and the
    // greater-than operator have to agree on which fields count.
    EXPECT_FALSE(*a.m_pObject > *b.m_pObject);
    b->SetKeptInHistory(FALSE);
    EXPECT_FALSE(*a.m_pObject == *b.m_pObject);

    // Unhooking goes by object id.
    tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
    world.Add(list);
    // Both were added above, so they are hooked and not added again.
    ASSERT_TRUE(world.Data().HookSLObject(a.m_pObject, list.m_pObject));
    ASSERT_TRUE(world.Data().HookSLObject(b.m_pObject, list.m_pObject));
    world.Data().UnhookSLObject(b.m_pObject, list.m_pObject);
    EXPECT_EQ(ListIds(list->GetStashList()), std::vector<QuorID>{a->getID()});
}

// The conversation owns its name, its four asset lists and its trigger list, and deleting it takes
// them along. The asset those lists refer to is not owned and has to stay.
TEST(ConversationTest, DeletingOneRemovesItsNameListsAndTriggerList)
{
    GameWorld                           world;
    const QuorID                        idAsset = world.AddAssetRef("clip", "clip.mov");
    tPersistentRef<SLConversationCLASS> conversation = FullConversation(world, "Talk", idAsset);
    // All ids are noted before the deletion, because afterwards the conversation can no longer be
    // asked for them.
    std::vector<QuorID>                 lists;
    for (ULONG ulTag = SLConversationCLASS::Tag_AssetRefList1; ulTag <= SLConversationCLASS::Tag_AssetRefList4; ++ulTag)
        lists.push_back(conversation->GetAssetRefListDbId(ulTag));
    const QuorID idTriggers = conversation->GetTriggerListDbId();
    const QuorID idName = conversation->GetNameDbId();
    const QuorID id = conversation->getID();
    // Without a real name id, the later lookup of the name would find nothing whether or not the
    // name had been deleted.
    ASSERT_NE(idName, 0u);
    world.Data().DeleteSLObject(conversation.m_pObject);
    conversation.Release();
    world.Reopen();
    EXPECT_EQ(world.Find<SLConversationCLASS>(kSLConversationClass, id).m_pObject, nullptr);
    for (const QuorID idList : lists)
        EXPECT_EQ(world.Find<SLAssetRefListCLASS>(kSLAssetRefListClass, idList).m_pObject, nullptr);
    EXPECT_EQ(world.Find<SLTriggerListCLASS>(kSLTriggerListClass, idTriggers).m_pObject, nullptr);
    EXPECT_EQ(world.Find<SLNameCLASS>(kSLNameClass, idName).m_pObject, nullptr);
    // The asset was named by all four deleted lists and still exists, so deletion stops at the
    // lists.
    EXPECT_NE(world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idAsset).m_pObject, nullptr);
}

TEST(ConversationTest, DeletingAListRemovesEveryConversation)
{
    GameWorld                               world;
    const QuorID                            idAsset = world.AddAssetRef("clip", "clip.mov");
    tPersistentRef<SLCharViewCLASS>         charView(SLCharViewCLASS::Create());
    tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
    world.Add(charView);
    // Adding the list under a character view stores the list's id in the view, which the next line
    // checks.
    ASSERT_TRUE(world.Data().AddSLObject(list.m_pObject, charView.m_pObject));
    EXPECT_EQ(charView->GetConversationListDbId(), list->getID());
    // Pairs of class and id for the objects that must be gone at the end. Each conversation
    // contributes itself, its fourth asset list and its trigger list, giving 1 + 3 * 3 = 10
    // entries.
    std::vector<std::pair<LONG, QuorID>> removed = {{kSLConversationListClass, list->getID()}};
    for (const char* name : {"One", "Two", "Three"}) {
        tPersistentRef<SLConversationCLASS> conversation = FullConversation(world, name, idAsset);
        ASSERT_TRUE(world.Data().HookSLObject(conversation.m_pObject, list.m_pObject));
        removed.emplace_back(kSLConversationClass, conversation->getID());
        removed.emplace_back(kSLAssetRefListClass, conversation->GetAssetRefList4DbId());
        removed.emplace_back(kSLTriggerListClass, conversation->GetTriggerListDbId());
    }
    // The view is passed along so that its reference to the list is reset to 0 and does not point
    // at a deleted object.
    world.Data().DeleteSLObject(list.m_pObject, charView.m_pObject);
    EXPECT_EQ(charView->GetConversationListDbId(), 0u);
    // The test's own reference has to go before the reopen, so that the lookups below are answered
    // from the file.
    list.Release();
    world.Reopen();
    for (const auto& [classID, id] : removed)
        EXPECT_EQ(tPersistentRef<CQuorPersist>(SLGameDataCLASS::FindObject(classID, id)).m_pObject, nullptr)
            << classID << " " << id;
    // Twelve deleted lists, four for each of three conversations, referred to this one asset, and
    // it is still there.
    EXPECT_NE(world.Find<SLAssetRefCLASS>(kSLAssetRefClass, idAsset).m_pObject, nullptr);
}

// A new character view has no idea map list. Adding the first map creates one and stores its id in
// the view, and the second map joins the same list. A conversation can hang directly under a map
// in place of a conversation list.
TEST(IdeaMapTest, MapsGoIntoAListMadeOnFirstHook)
{
    GameWorld                       world;
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    world.Add(charView);
    tPersistentRef<SLIdeaIconCLASS> icon(SLIdeaIconCLASS::Create());
    world.Add(icon);
    std::vector<QuorID> maps;
    for (const char* name : {"A", "B"}) {
        tPersistentRef<SLIdeaMapCLASS> map(SLIdeaMapCLASS::Create());
        // Both maps refer to the same icon by id, so the icon is shared and not owned by either
        // map.
        map->SetIdeaIconDbId(icon->getID());
        ASSERT_TRUE(world.Data().AddSLObject(map.m_pObject, charView.m_pObject));
        tPersistentRef<SLConversationCLASS> conversation = NewConversation(world, name);
        ASSERT_TRUE(world.Data().AddSLObject(conversation.m_pObject, map.m_pObject));
        maps.push_back(map->getID());
    }
    const QuorID idList = charView->GetIdeaMapListDbId();
    ASSERT_NE(idList, 0u);
    const QuorID idCharView = charView->getID();
    charView.Release();
    // The rest of the test follows the ids from the reloaded view to its list, then to the first
    // map and on to its conversation and icon, so each link must have been stored.
    world.Reopen();
    charView = world.Find<SLCharViewCLASS>(kSLCharViewClass, idCharView);
    tPersistentRef<SLIdeaMapListCLASS> list(charView->GetIdeaMapList());
    ASSERT_NE(list.m_pObject, nullptr);
    // The list keeps the maps in the order they were added, also after the reopen.
    EXPECT_EQ(ListIds(list->GetStashList()), maps);
    tPersistentRef<SLIdeaMapCLASS> first = world.Find<SLIdeaMapCLASS>(kSLIdeaMapClass, maps[0]);
    ASSERT_NE(first.m_pObject, nullptr);
    EXPECT_EQ(first->GetIdeaIconDbId(), icon->getID());
    tPersistentRef<SLConversationCLASS> conversation(first->GetConversation());
    ASSERT_NE(conversation.m_pObject, nullptr);
    EXPECT_EQ(conversation->GetName(), "A");
    tPersistentRef<SLIdeaIconCLASS> foundIcon(first->GetIdeaIcon());
    EXPECT_NE(foundIcon.m_pObject, nullptr);
}

// Unhooking only cuts the link, so the map itself stays in the world. A list left empty by it is
// deleted, and the view's list id goes back to 0.
TEST(IdeaMapTest, UnhookingTheLastMapRemovesTheList)
{
    GameWorld                       world;
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    world.Add(charView);
    tPersistentRef<SLIdeaMapCLASS> map(SLIdeaMapCLASS::Create());
    ASSERT_TRUE(world.Data().AddSLObject(map.m_pObject, charView.m_pObject));
    // Read before the unhook, since the view holds 0 afterwards and the deleted list could not be
    // looked up.
    const QuorID idList = charView->GetIdeaMapListDbId();
    world.Data().UnhookSLObject(map.m_pObject, charView.m_pObject);
    EXPECT_EQ(charView->GetIdeaMapListDbId(), 0u);
    EXPECT_EQ(world.Find<SLIdeaMapListCLASS>(kSLIdeaMapListClass, idList).m_pObject, nullptr);
    EXPECT_NE(world.Find<SLIdeaMapCLASS>(kSLIdeaMapClass, map->getID()).m_pObject, nullptr);
}

// A map owns its conversation but only refers to its icon, which other maps may use too. As the
// map is the only one in the view, its deletion also empties and removes the list.
TEST(IdeaMapTest, DeletingAMapDeletesItsConversationNotItsIcon)
{
    GameWorld                       world;
    const QuorID                    idAsset = world.AddAssetRef("clip", "clip.mov");
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    world.Add(charView);
    tPersistentRef<SLIdeaIconCLASS> icon(SLIdeaIconCLASS::Create());
    world.Add(icon);
    tPersistentRef<SLIdeaMapCLASS> map(SLIdeaMapCLASS::Create());
    map->SetIdeaIconDbId(icon->getID());
    ASSERT_TRUE(world.Data().AddSLObject(map.m_pObject, charView.m_pObject));
    tPersistentRef<SLConversationCLASS> conversation = FullConversation(world, "Idea", idAsset);
    // FullConversation has already added the conversation to the world, so it is only hooked to
    // the map here.
    ASSERT_TRUE(world.Data().HookSLObject(conversation.m_pObject, map.m_pObject));
    const QuorID idConversation = conversation->getID();
    const QuorID idMap = map->getID();
    const QuorID idList = charView->GetIdeaMapListDbId();
    world.Data().DeleteSLObject(map.m_pObject, charView.m_pObject);
    conversation.Release();
    map.Release();
    world.Reopen();
    EXPECT_EQ(world.Find<SLIdeaMapCLASS>(kSLIdeaMapClass, idMap).m_pObject, nullptr);
    EXPECT_EQ(world.Find<SLConversationCLASS>(kSLConversationClass, idConversation).m_pObject, nullptr);
    EXPECT_EQ(world.Find<SLIdeaMapListCLASS>(kSLIdeaMapListClass, idList).m_pObject, nullptr);
    EXPECT_NE(world.Find<SLIdeaIconCLASS>(kSLIdeaIconClass, icon->getID()).m_pObject, nullptr);
}

TEST(IdeaMapTest, DeletingAListDeletesEveryMap)
{
    GameWorld                       world;
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    world.Add(charView);
    // Three maps and three conversations are noted in the loop and the list after it, seven
    // objects that must all be gone after the reopen.
    std::vector<std::pair<LONG, QuorID>> gone;
    for (int i = 0; i < 3; ++i) {
        tPersistentRef<SLIdeaMapCLASS> map(SLIdeaMapCLASS::Create());
        ASSERT_TRUE(world.Data().AddSLObject(map.m_pObject, charView.m_pObject));
        tPersistentRef<SLConversationCLASS> conversation = NewConversation(world, "C");
        ASSERT_TRUE(world.Data().AddSLObject(conversation.m_pObject, map.m_pObject));
        gone.emplace_back(kSLIdeaMapClass, map->getID());
        gone.emplace_back(kSLConversationClass, conversation->getID());
    }
    // The view created this list by itself when the first map was added, so it is fetched from
    // there for the deletion.
    tPersistentRef<SLIdeaMapListCLASS> list(charView->GetIdeaMapList());
    ASSERT_NE(list.m_pObject, nullptr);
    gone.emplace_back(kSLIdeaMapListClass, list->getID());
    world.Data().DeleteSLObject(list.m_pObject, charView.m_pObject);
    EXPECT_EQ(charView->GetIdeaMapListDbId(), 0u);
    list.Release();
    world.Reopen();
    for (const auto& [classID, id] : gone)
        EXPECT_EQ(tPersistentRef<CQuorPersist>(SLGameDataCLASS::FindObject(classID, id)).m_pObject, nullptr)
            << classID << " " << id;
}

// The engine's enable state and character view, as the queries see them.
class FakeEnabled final : public SLEnableStateINTF {
public:
    // Answers true only for the conversation kind, so a query that asks about an id under another
    // kind gets FALSE. The presence of the id in the map decides; the stored bool is not read.
    Boolean IsEnabled(LONG lKind, QuorID id) const override
    {
        return lKind == lKIND_CONVERSATION && enabled.count(id) != 0;
    }
    std::map<QuorID, bool> enabled;
};

class FakeReplies final : public SLStockRepliesINTF {
public:
    void SetHasStockReplies(Boolean bHas) override { has = bHas; }
    // Records a null asset as id 0, so that a slot set to nothing can be told from a slot that was
    // not touched, which has no entry in the map.
    void SetReplySlot(ULONG ulSlot, SLAssetRefCLASS* pAssetRef) override
    {
        slots[ulSlot] = pAssetRef != nullptr ? pAssetRef->getID() : 0;
    }
    Boolean                 has = FALSE;
    std::map<ULONG, QuorID> slots;
};

// A character view whose first conversation holds a stock list of eight
// assets (the third a Text asset), and the two fixed replies.
struct StockWorld {
    // Declared first, so it is built before the references below and destroyed after them; they
    // are released while the world still exists.
    GameWorld                           world;
    tPersistentRef<SLCharViewCLASS>     charView{SLCharViewCLASS::Create()};
    tPersistentRef<SLConversationCLASS> first;
    std::vector<QuorID>                 stock;

    // Uses EXPECT checks, because the ASSERT macros return from the function and cannot be used in
    // a constructor.
    StockWorld()
    {
        world.Add(charView);
        tPersistentRef<SLConversationListCLASS> list(SLConversationListCLASS::Create());
        EXPECT_TRUE(world.Data().AddSLObject(list.m_pObject, charView.m_pObject));
        for (int i = 0; i < 8; ++i) {
            tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
            // The file name extension decides the asset's type, so the asset at index 2 is the
            // only one in the stock that is not audio.
            ref->SetFile(i == 2 ? "reply.txt" : "reply.wav");
            stock.push_back(world.Add(ref));
        }
        first = NewConversation(world, "first");
        // The stock goes into list 4 and list 1 stays unset; a first conversation with a list 1
        // does not fill the replies.
        first->SetAssetRefList4DbId(world.AddAssetRefList(
            {stock[0], stock[1], stock[2], stock[3], stock[4], stock[5], stock[6], stock[7]}));
        EXPECT_TRUE(world.Data().AddSLObject(first.m_pObject, list.m_pObject));
        tPersistentRef<SLConversationCLASS> second = NewConversation(world, "second");
        EXPECT_TRUE(world.Data().AddSLObject(second.m_pObject, list.m_pObject));
        // Makes the next object added take the id of the second fixed reply. It has to come after
        // the other adds and right before this one, or another object would get that id.
        world.Data().GetStaticDb()->setNextID(SLStockRepliesINTF::idFIXED_REPLY_2);
        tPersistentRef<SLAssetRefCLASS> fixed(SLAssetRefCLASS::Create());
        fixed->SetFile("fixed.wav");
        EXPECT_EQ(world.Add(fixed), SLStockRepliesINTF::idFIXED_REPLY_2);
    }
};

TEST(StockRepliesTest, FillFromTheFirstDisabledConversation)
{
    StockWorld  w;
    FakeEnabled enabled;
    FakeReplies replies;
    // Confirms that the third stock asset is not audio, which is the reason for the gap at slot 2
    // below.
    ASSERT_NE(tPersistentRef<SLAssetRefCLASS>(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, w.stock[2])).m_pObject->GetType(),
              ULONG(AssetFormatCLASS::AType_Audio));
    qfSetupStockReplies(replies, w.charView.m_pObject, enabled);
    EXPECT_TRUE(replies.has);
    // Slots 0 to 6 follow the stock index. Slot 2 has no entry because its asset is not audio, and
    // the assets do not move up to fill the gap. Slots 7 and 8 hold the fixed replies, so the
    // eighth stock asset is not used; slot 7 is set to null because no asset has that id.
    const std::map<ULONG, QuorID> expected = {
        {0, w.stock[0]},
        {1, w.stock[1]},
        {3, w.stock[3]},
        {4, w.stock[4]},
        {5, w.stock[5]},
        {6, w.stock[6]},
        {7, 0 /* 19656 absent */},
        {8, SLStockRepliesINTF::idFIXED_REPLY_2},
    };
    EXPECT_EQ(replies.slots, expected);
}

TEST(StockRepliesTest, AnEnabledFirstConversationOrAFirstListChangesNothing)
{
    // Variant 0 enables the first conversation; variant 1 leaves it disabled but gives it a list
    // 1. Either is enough to stop the setup before any slot is set, fixed replies included. A new
    // world for each variant keeps the two conditions apart.
    for (int variant = 0; variant < 2; ++variant) {
        StockWorld  w;
        FakeEnabled enabled;
        if (variant == 0)
            enabled.enabled[w.first->getID()] = true;
        else
            w.first->SetAssetRefList1DbId(w.world.AddAssetRefList({w.stock[0]}));
        FakeReplies replies;
        qfSetupStockReplies(replies, w.charView.m_pObject, enabled);
        EXPECT_FALSE(replies.has) << variant;
        EXPECT_TRUE(replies.slots.empty()) << variant;
    }
}

// One enabled conversation anywhere in the view's list is enough. A null view or a view without a
// list gives FALSE.
TEST(StockRepliesTest, HasEnabledConversationAsksTheEnableState)
{
    StockWorld  w;
    FakeEnabled enabled;
    EXPECT_FALSE(qfHasEnabledConversation(w.charView.m_pObject, enabled));
    tPersistentRef<SLConversationListCLASS> list(w.charView->GetConversationList());
    // Index 1 is the second conversation, so the query has to look beyond the first.
    enabled.enabled[list->GetStashList().GetPartRef().getIDAt(1)] = true;
    EXPECT_TRUE(qfHasEnabledConversation(w.charView.m_pObject, enabled));
    EXPECT_FALSE(qfHasEnabledConversation(nullptr, enabled));
    // The conversation is still marked enabled, but with list id 0 the view no longer leads to it.
    w.charView->SetConversationListDbId(0);
    EXPECT_FALSE(qfHasEnabledConversation(w.charView.m_pObject, enabled));
}

}  // namespace
