// The saved state: the game state with its fields and lists, the e-mail
// lists, PDA notes, conversation history and URL records, stored and read
// back through a game world.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLURLCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "tests/gamedata/WorldRecordSupport.h"

namespace {

using gdtest::GameWorld;
using Bytes = std::vector<BYTE>;

// The bytes of a committed object's record in its file.
Bytes RecordBytes(const std::string& path, const CQuorPersist& object, ULONG ulLength)
{
    // The bytes come from the file on disk, so the object has to be committed first. Its mark
    // serves as the offset of the record in that file.
    const std::string bytes = testsupport::ReadFileBytes(path);
    // A record that would run past the end of the file gives an empty result, which the caller's
    // size check then reports.
    if (object.getMark() + ulLength > bytes.size())
        return {};
    return Bytes(bytes.begin() + object.getMark(), bytes.begin() + object.getMark() + ulLength);
}

// Reads four bytes with the highest first, so 00 00 01 28 gives 0x128. The caller must make sure
// that at + 3 is still inside the bytes.
ULONG BigEndian(const Bytes& bytes, std::size_t at)
{
    // The casts come before the shifts because a BYTE would otherwise be promoted to a signed int,
    // and a first byte of 0x80 or more would be shifted into its sign bit.
    return (ULONG(bytes[at]) << 24) | (ULONG(bytes[at + 1]) << 16) | (ULONG(bytes[at + 2]) << 8) | bytes[at + 3];
}

// The bytes of the block a blob part (position, length) at the offset names.
Bytes BlockBytes(const std::string& path, const Bytes& record, std::size_t at)
{
    // A blob part takes eight bytes of the record, the position in the file and then the length,
    // both big-endian. The data itself lies outside the record.
    const ULONG       ulPos = BigEndian(record, at);
    const ULONG       ulLen = BigEndian(record, at + 4);
    const std::string file = testsupport::ReadFileBytes(path);
    // An empty block and one that reaches past the end of the file both come back empty, so a test
    // that expects bytes fails on either.
    if (ulLen == 0 || ulPos + ulLen > file.size())
        return {};
    return Bytes(file.begin() + ulPos, file.begin() + ulPos + ulLen);
}

// Copies a list into a vector in list order, so that a whole list can be compared in one
// expectation. The list itself is left as it was.
template <class T>
std::vector<T> Items(tLinkedList<T>& list)
{
    std::vector<T> items;
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos))
        items.push_back(list.GetAtPos(pos));
    return items;
}

// Like Items, but takes just the id out of each element. That lets lists of plain ids and lists of
// history entries share one comparison.
template <class List>
std::vector<LONG> Ids(List& list)
{
    std::vector<LONG> ids;
    // GetAtPos may answer a reference, so const and the reference are stripped from its type
    // before it selects the tSLStoredId specialisation.
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos))
        ids.push_back(tSLStoredId<std::remove_cvref_t<decltype(list.GetAtPos(pos))>>::Id(list.GetAtPos(pos)));
    return ids;
}

// Pins down what a state holds before anything is set. The disc starts at 1 and the head-credits
// position at 0xFFFFFFFF, so neither default is zero.
TEST(GameStateTest, ANewStateHasItsDefaults)
{
    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    EXPECT_EQ(state->GetDisc(), 1u);
    EXPECT_EQ(state->GetHeadCreditsPos(), 0xFFFFFFFFu);
    EXPECT_EQ(state->GetRestoreMode(), 1);
    // The ids are joined with OR, so the result is zero only if all three are zero.
    EXPECT_EQ(state->GetNodeDbId() | state->GetConversationHistoryDbId() | state->GetEmailPendingDbId(), 0u);
    EXPECT_EQ(state->GetPhotoCount(), 0u);
    EXPECT_EQ(state->GetViewMovie().lAssetRefId, 0);
    EXPECT_EQ(state->GetDisplayState(), SLGameStateCLASS::DisplayState{});
}

// A disc number outside 1 to 7 is ignored and the former value stays: setting 0 or 8 on a new
// state leaves the default 1, while 7 and 2 are taken.
TEST(GameStateTest, SetDiscTakesOnlyOneToSeven)
{
    const struct {
        ULONG set;
        ULONG after;
    } cases[] = {{0, 1}, {8, 1}, {0xFFFFFFFF, 1}, {7, 7}, {2, 2}};
    for (const auto& c : cases) {
        // A new state for each case keeps a value accepted earlier from showing up as the result
        // of a rejected one.
        SLGameStateCLASS state;
        state.SetDisc(c.set);
        EXPECT_EQ(state.GetDisc(), c.after) << c.set;
    }
}

// Checks the same state twice: first as raw bytes in the file, which fixes the layout, then
// through the getters after a reopen. The byte check catches a change that reading and writing
// make alike and that a round trip alone would not show.
TEST(GameStateTest, EveryFieldAndListIsStoredAndReadBack)
{
    GameWorld                        world;
    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    ASSERT_TRUE(world.Data().AddSLObject(state.m_pObject));
    // The ids differ from one another, so two swapped fields would be noticed. Their hex digits
    // repeat the field numbers in the expected bytes below, such as 0x101 for field 101.
    state->SetNodeDbId(0x101);
    state->SetLocationDbId(0x102);
    state->SetViewPointDbId(0x103);
    state->SetViewDbId(0x104);
    state->SetConversationHistoryDbId(0x105);
    state->SetPDANotesDbId(0x106);
    state->SetEmailDbId(0x107);
    state->SetEmailReadDbId(0x108);
    state->SetEmailPendingDbId(0x109);
    state->SetDisc(3);
    state->SetPhotoCount(24);
    state->SetHintActionListDbId(0x112);
    state->SetHintTriggerDbId(0x113);
    state->SetHintGlow(2);
    state->SetHeadCreditsPos(0x01020304);
    state->SetDisplayState({1, 2, 3, 1, 0x10, 0x20, 0x30});
    // The record in memory is id, position, flag, but the stored fields are id, flag, time, as the
    // expected tail shows.
    state->SetViewMovie(PlayAssetRecord{0x128, 0x00BBCCDD, 1});
    state->SetConvCharViewDbId(0x131);
    state->SetIFaceLayoutDbId(0x132);
    state->SetRestoreMode(2);
    tLinkedList<PlayAssetRecord> playing;
    playing.InsertLast({0x300, 1500, 1});
    state->SetPlayAssets(playing);
    tLinkedList<LONG> inventory;
    inventory.InsertLast(0x301);
    inventory.InsertLast(0x302);
    state->SetInventory(inventory);
    tLinkedList<IconStateRecord> evidence;
    evidence.InsertLast({0x303, 1});
    state->SetEvidence(evidence);
    tLinkedList<LONG> kit;
    // A negative id shows that ids keep their sign through the file.
    kit.InsertLast(-2);
    state->SetEvidenceKit(kit);
    tLinkedList<TimerRecord> timers;
    timers.InsertLast({1, 5000, 1});
    timers.InsertLast({2, 0x01020304, 0});
    timers.InsertLast({26, 250, 1});
    state->SetTimers(timers);
    // RecordBytes and BlockBytes read the file itself, so the changes must be written before
    // either is called.
    ASSERT_TRUE(world.Commit());

    // The length of a record depends on the format the database writes, so it is asked for with
    // that format and not fixed here.
    const ULONG ulLength = state->getFileLength(world.Data().GetDynamicDb()->getWriteFormat());
    const Bytes record = RecordBytes(world.DynamicPath(), *state.m_pObject, ulLength);
    // A bare CQuorPersist gives the length of the part that precedes the state's own fields; the
    // offsets below are counted from its end.
    const ULONG ulBase = CQuorPersist().getFileLength(world.Data().GetDynamicDb()->getWriteFormat());
    // The own fields are 15 four-byte values (60 bytes), five blob parts of 8 bytes and a tail of
    // 26 bytes. The 86 is 60 + 26. A new stored field changes this sum and the offsets after it.
    ASSERT_EQ(record.size(), ulBase + 86 + 5 * 8);
    const Bytes fixedHead(record.begin() + ulBase, record.begin() + ulBase + 60);
    const Bytes expectedHead = {
        0x00, 0x00, 0x01, 0x01,  // 101 node
        0x00, 0x00, 0x01, 0x02,  // 102 location
        0x00, 0x00, 0x01, 0x03,  // 103 view point
        0x00, 0x00, 0x01, 0x04,  // 104 view
        0x00, 0x00, 0x01, 0x05,  // 105 conversation history
        0x00, 0x00, 0x01, 0x06,  // 106 PDA notes
        0x00, 0x00, 0x01, 0x07,  // 107 e-mail
        0x00, 0x00, 0x01, 0x08,  // 108 read e-mail
        0x00, 0x00, 0x01, 0x09,  // 109 pending e-mail
        0x00, 0x00, 0x00, 0x03,  // 110 disc
        0x00, 0x00, 0x00, 0x18,  // 111 photo count 24
        0x00, 0x00, 0x01, 0x12,  // 112 hint action list
        0x00, 0x00, 0x01, 0x13,  // 113 hint trigger
        0x00, 0x00, 0x00, 0x02,  // 114 hint glow
        0x01, 0x02, 0x03, 0x04,  // 115 head-credits position
    };
    EXPECT_EQ(fixedHead, expectedHead);
    // The tail starts behind the 60 bytes of the head and the 40 bytes of the five blob parts, 100
    // bytes after the base.
    const std::size_t ulTail = ulBase + 60 + 5 * 8;
    const Bytes       fixedTail(record.begin() + std::ptrdiff_t(ulTail), record.end());
    const Bytes       expectedTail = {
              0x01, 0x02, 0x03,        // 121-123 flashlight
              0x01,                    // 124 tint on
              0x10, 0x20, 0x30,        // 125-127 tint red, green, blue
              0x00, 0x00, 0x01, 0x28,  // 128 view movie id
              0x01,                    // 129 view movie flag
              0x00, 0xBB, 0xCC, 0xDD,  // 130 view movie time
              0x00, 0x00, 0x01, 0x31,  // 131 conversation char view
              0x00, 0x00, 0x01, 0x32,  // 132 interface layout
              0x00, 0x02,              // 133 restore mode
    };
    EXPECT_EQ(fixedTail, expectedTail);
    // The timers block: three 9-byte records, little-endian, packed.
    const Bytes expectedTimers = {
        0x01, 0x00, 0x00, 0x00, 0x88, 0x13, 0x00, 0x00, 0x01,  // timer 1, 5000 ms, periodic
        0x02, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01, 0x00,  // timer 2, 0x01020304 ms, one-shot
        0x1A, 0x00, 0x00, 0x00, 0xFA, 0x00, 0x00, 0x00, 0x01,  // timer 26, 250 ms, periodic
    };
    // The blob parts stand in a fixed order, and 4 * 8 skips four of them to reach the timers.
    // Numbers in the record are big-endian but those in a block are little-endian: 5000 is 0x1388
    // and is stored as 88 13 00 00.
    EXPECT_EQ(BlockBytes(world.DynamicPath(), record, ulBase + 60 + 4 * 8), expectedTimers);
    const Bytes expectedKit = {0xFE, 0xFF, 0xFF, 0xFF};  // id -2
    EXPECT_EQ(BlockBytes(world.DynamicPath(), record, ulBase + 60 + 3 * 8), expectedKit);
    const Bytes expectedEvidence = {0x03, 0x03, 0x00, 0x00, 0x01};  // icon 0x303, active
    // An evidence record takes five bytes, a four-byte id and a one-byte flag, with no padding
    // between records.
    EXPECT_EQ(BlockBytes(world.DynamicPath(), record, ulBase + 60 + 2 * 8), expectedEvidence);

    // The id is saved before the reference is dropped, as it is the key for finding the state
    // again. Releasing first makes sure that the getters below are not asked of the object set
    // above.
    const QuorID id = state->getID();
    state.Release();
    world.Reopen();
    tPersistentRef<SLGameStateCLASS> back = world.Find<SLGameStateCLASS>(kSLGameStateClass, id);
    ASSERT_NE(back.m_pObject, nullptr);
    EXPECT_EQ(back->GetNodeDbId(), 0x101u);
    EXPECT_EQ(back->GetLocationDbId(), 0x102u);
    EXPECT_EQ(back->GetViewPointDbId(), 0x103u);
    EXPECT_EQ(back->GetViewDbId(), 0x104u);
    EXPECT_EQ(back->GetConversationHistoryDbId(), 0x105u);
    EXPECT_EQ(back->GetPDANotesDbId(), 0x106u);
    EXPECT_EQ(back->GetEmailDbId(), 0x107u);
    EXPECT_EQ(back->GetEmailReadDbId(), 0x108u);
    EXPECT_EQ(back->GetEmailPendingDbId(), 0x109u);
    EXPECT_EQ(back->GetDisc(), 3u);
    EXPECT_EQ(back->GetPhotoCount(), 24u);
    EXPECT_EQ(back->GetHintActionListDbId(), 0x112u);
    EXPECT_EQ(back->GetHintTriggerDbId(), 0x113u);
    EXPECT_EQ(back->GetHintGlow(), 2);
    EXPECT_EQ(back->GetHeadCreditsPos(), 0x01020304u);
    EXPECT_EQ(back->GetDisplayState(), (SLGameStateCLASS::DisplayState{1, 2, 3, 1, 0x10, 0x20, 0x30}));
    EXPECT_EQ(back->GetViewMovie().lAssetRefId, 0x128);
    EXPECT_EQ(back->GetViewMovie().ulPositionMs, 0x00BBCCDDu);
    EXPECT_EQ(back->GetViewMovie().byFlag, 1);
    EXPECT_EQ(back->GetConvCharViewDbId(), 0x131u);
    EXPECT_EQ(back->GetIFaceLayoutDbId(), 0x132u);
    EXPECT_EQ(back->GetRestoreMode(), 2);
    tLinkedList<PlayAssetRecord> playingBack;
    back->GetPlayAssets(playingBack);
    ASSERT_EQ(playingBack.GetCount(), 1u);
    EXPECT_EQ(playingBack.GetFirst().lAssetRefId, 0x300);
    EXPECT_EQ(playingBack.GetFirst().ulPositionMs, 1500u);
    EXPECT_EQ(playingBack.GetFirst().byFlag, 1);
    tLinkedList<LONG> inventoryBack;
    inventoryBack.InsertLast(7);  // a getter appends
    back->GetInventory(inventoryBack);
    EXPECT_EQ(Items(inventoryBack), (std::vector<LONG>{7, 0x301, 0x302}));
    tLinkedList<IconStateRecord> evidenceBack;
    back->GetEvidence(evidenceBack);
    ASSERT_EQ(evidenceBack.GetCount(), 1u);
    EXPECT_EQ(evidenceBack.GetFirst().lIconId, 0x303);
    EXPECT_EQ(evidenceBack.GetFirst().byLive, 1);
    tLinkedList<LONG> kitBack;
    back->GetEvidenceKit(kitBack);
    EXPECT_EQ(Items(kitBack), (std::vector<LONG>{-2}));
    tLinkedList<TimerRecord> timersBack;
    back->GetTimers(timersBack);
    ASSERT_EQ(timersBack.GetCount(), 3u);
    // Positions count from zero, so 1 is the second timer and 2 the third; this also shows that
    // the order of the timers is kept.
    EXPECT_EQ(timersBack.PeekAt(1).ulTimeMs, 0x01020304u);
    EXPECT_EQ(timersBack.PeekAt(2).ulTimerId, 26u);
}

// The list is set twice on purpose: the empty one has to replace the block that held the id 5, not
// leave it in place.
TEST(GameStateTest, EmptyingAListStoresAnEmptyBlock)
{
    GameWorld                        world;
    tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
    ASSERT_TRUE(world.Data().AddSLObject(state.m_pObject));
    tLinkedList<LONG> inventory;
    inventory.InsertLast(5);
    state->SetInventory(inventory);
    inventory.DeleteAll();
    state->SetInventory(inventory);
    // There is no Commit call in this test, so it relies on Reopen to carry the change into the
    // file.
    const QuorID id = state->getID();
    state.Release();
    world.Reopen();
    tPersistentRef<SLGameStateCLASS> back = world.Find<SLGameStateCLASS>(kSLGameStateClass, id);
    ASSERT_NE(back.m_pObject, nullptr);
    tLinkedList<LONG> read;
    back->GetInventory(read);
    EXPECT_TRUE(read.IsEmpty());
}

// The container keeps the state's ids of its list objects in step; a new
// game makes them as the engine does.
TEST(GameStateTest, ListObjectsAreAddedHookedAndUnhookedThroughTheState)
{
    GameWorld                                  world;
    SLGameDataCLASS&                           gd = world.Data();
    tPersistentRef<SLGameStateCLASS>           state(SLGameStateCLASS::Create());
    tPersistentRef<SLConversationHistoryCLASS> history(SLConversationHistoryCLASS::Create());
    tPersistentRef<SLPDANotesCLASS>            notes(SLPDANotesCLASS::Create());
    tPersistentRef<SLEmailCLASS>               email(SLEmailCLASS::Create());
    tPersistentRef<SLEmailReadCLASS>           read(SLEmailReadCLASS::Create());
    tPersistentRef<SLEmailPendingCLASS>        pending(SLEmailPendingCLASS::Create());
    ASSERT_TRUE(gd.AddSLObject(state.m_pObject));
    // An add without a parent is refused before the object gets an id, which the zero id below
    // confirms. The same object can still be added properly later.
    EXPECT_FALSE(gd.AddSLObject(pending.m_pObject, nullptr));
    // The cast is needed because a plain nullptr has no class by which to choose the overload.
    EXPECT_FALSE(gd.AddSLObject(static_cast<SLEmailPendingCLASS*>(nullptr), state.m_pObject));
    EXPECT_EQ(pending->getID(), 0u);
    EXPECT_FALSE(gd.AddSLObject(static_cast<SLGameStateCLASS*>(nullptr)));
    // The class of the child decides which id field of the state is set, so each of the five adds
    // is checked against its own getter.
    ASSERT_TRUE(gd.AddSLObject(history.m_pObject, state.m_pObject));
    ASSERT_TRUE(gd.AddSLObject(notes.m_pObject, state.m_pObject));
    ASSERT_TRUE(gd.AddSLObject(email.m_pObject, state.m_pObject));
    ASSERT_TRUE(gd.AddSLObject(read.m_pObject, state.m_pObject));
    ASSERT_TRUE(gd.AddSLObject(pending.m_pObject, state.m_pObject));
    EXPECT_EQ(state->GetConversationHistoryDbId(), history->getID());
    EXPECT_EQ(state->GetPDANotesDbId(), notes->getID());
    EXPECT_EQ(state->GetEmailDbId(), email->getID());
    EXPECT_EQ(state->GetEmailReadDbId(), read->getID());
    EXPECT_EQ(state->GetEmailPendingDbId(), pending->getID());
    // The state resolves its stored id to the very object that was added, not to a second copy of
    // it.
    tPersistentRef<SLEmailPendingCLASS> found(state->GetEmailPending());
    EXPECT_EQ(found.m_pObject, pending.m_pObject);
    // A lookup must match the class as well as the id: the id of the pending list finds nothing
    // when asked for as a plain e-mail list.
    tPersistentRef<SLEmailCLASS> wrongClass(
        FindSLObject<SLEmailCLASS>(kSLEmailClass, pending->getID(), &world.Data()));
    EXPECT_EQ(wrongClass.m_pObject, nullptr);

    // Unhooking only clears the id in the state. The object stays in the world, so hooking it
    // again brings the same id back.
    gd.UnhookSLObject(read.m_pObject, state.m_pObject);
    EXPECT_EQ(state->GetEmailReadDbId(), 0u);
    EXPECT_TRUE(gd.HookSLObject(read.m_pObject, state.m_pObject));
    EXPECT_EQ(state->GetEmailReadDbId(), read->getID());
    // Deleting goes further than unhooking: the state's id is cleared and the object can no longer
    // be found. The local reference still holds it, so its id can be read for the lookup below.
    gd.DeleteSLObject(email.m_pObject, state.m_pObject);
    EXPECT_EQ(state->GetEmailDbId(), 0u);
    EXPECT_EQ(world.Find<SLEmailCLASS>(kSLEmailClass, email->getID()).m_pObject, nullptr);
}

// The history belongs to the state and goes with it, while the notes and the e-mail list are only
// referred to and outlive it.
TEST(GameStateTest, DeletingTheStateDeletesItsHistoryOnly)
{
    GameWorld                                  world;
    SLGameDataCLASS&                           gd = world.Data();
    tPersistentRef<SLGameStateCLASS>           state(SLGameStateCLASS::Create());
    tPersistentRef<SLConversationHistoryCLASS> history(SLConversationHistoryCLASS::Create());
    tPersistentRef<SLPDANotesCLASS>            notes(SLPDANotesCLASS::Create());
    tPersistentRef<SLEmailCLASS>               email(SLEmailCLASS::Create());
    ASSERT_TRUE(gd.AddSLObject(state.m_pObject));
    ASSERT_TRUE(gd.AddSLObject(history.m_pObject, state.m_pObject));
    ASSERT_TRUE(gd.AddSLObject(notes.m_pObject, state.m_pObject));
    ASSERT_TRUE(gd.AddSLObject(email.m_pObject, state.m_pObject));
    // The ids are collected now because the references are released before the world is reopened.
    const QuorID idState = state->getID();
    const QuorID idHistory = history->getID();
    const QuorID idNotes = notes->getID();
    const QuorID idEmail = email->getID();
    gd.DeleteSLObject(state.m_pObject);
    state.Release();
    history.Release();
    notes.Release();
    email.Release();
    world.Reopen();
    EXPECT_EQ(world.Find<SLGameStateCLASS>(kSLGameStateClass, idState).m_pObject, nullptr);
    EXPECT_EQ(world.Find<SLConversationHistoryCLASS>(kSLConversationHistoryClass, idHistory).m_pObject, nullptr);
    EXPECT_NE(world.Find<SLPDANotesCLASS>(kSLPDANotesClass, idNotes).m_pObject, nullptr);
    EXPECT_NE(world.Find<SLEmailCLASS>(kSLEmailClass, idEmail).m_pObject, nullptr);
}

// An asset reference with the given id, for the lists that hold ids only.
SLAssetRefCLASS* AssetWithId(QuorID id)
{
    // The object is not added to a world; it only carries an id. The caller takes over the pointer
    // and puts it in a tPersistentRef.
    SLAssetRefCLASS* ref = SLAssetRefCLASS::Create();
    ref->setID(id);
    return ref;
}

// Adds the ids in order through the container's hook, reopens, and answers
// the block bytes and the ids read back.
template <class List>
void HookAndReadBack(std::initializer_list<QuorID> ids, std::initializer_list<QuorID> removed, Bytes& block,
                     std::vector<LONG>& back)
{
    // Each call works in a world of its own, so ids from one case cannot reach the next.
    GameWorld            world;
    tPersistentRef<List> list(List::Create());
    world.Add(list);
    for (const QuorID id : ids) {
        // The reference ends with each pass of the loop. The list can do without the object
        // because it keeps the id alone.
        tPersistentRef<SLAssetRefCLASS> ref(AssetWithId(id));
        EXPECT_TRUE(world.Data().HookSLObject(ref.m_pObject, list.m_pObject));
    }
    for (const QuorID id : removed) {
        tPersistentRef<SLAssetRefCLASS> ref(AssetWithId(id));
        // The object passed here is a new one with the same id as the one added, so the removal
        // has to match by id and not by pointer.
        list->RemoveAssetRef(ref.m_pObject);
    }
    // The block is copied before the list is released. An empty list has a store size of 0 and
    // gives an empty block.
    block.assign(list->GetStoreBytes(), list->GetStoreBytes() + list->GetStoreSize());
    const QuorID idList = list->getID();
    const LONG   classID = list->getClassID();
    list.Release();
    world.Reopen();
    tPersistentRef<List> found = world.Find<List>(classID, idList);
    // A gtest ASSERT may only stand in a function that returns void, which is why the results go
    // out through reference parameters.
    ASSERT_NE(found.m_pObject, nullptr);
    back = Ids(found->GetStashList());
}

// One run of HookAndReadBack with its expected results; block holds four little-endian bytes for
// each id. An initializer_list does not own its elements, so write the cases in place, as in the
// arrays below, and do not build them from temporaries.
struct IdListCase {
    const char*                   name;
    std::initializer_list<QuorID> added;
    std::initializer_list<QuorID> removed;
    Bytes                         block;
    std::vector<LONG>             back;
};

// The second case has 7 twice: removing 7 from 7, 3, 7 takes the first one only and leaves 3, 7.
// The last case removes the only id and expects no bytes at all.
const IdListCase kEmailCases[] = {
    {"order kept", {7, 3, 5}, {}, {7, 0, 0, 0, 3, 0, 0, 0, 5, 0, 0, 0}, {7, 3, 5}},
    {"first of two removed", {7, 3, 7}, {7}, {3, 0, 0, 0, 7, 0, 0, 0}, {3, 7}},
    {"last removed", {0x01020304}, {0x01020304}, {}, {}},
};

TEST(EmailListTest, KeepTheOrderTheIdsWereAddedIn)
{
    for (const IdListCase& c : kEmailCases) {
        // The three e-mail classes must behave alike, so each case runs on all of them with the
        // same expectations. The number printed on failure tells which class it was.
        for (int kind = 0; kind < 3; ++kind) {
            Bytes             block;
            std::vector<LONG> back;
            if (kind == 0)
                HookAndReadBack<SLEmailCLASS>(c.added, c.removed, block, back);
            else if (kind == 1)
                HookAndReadBack<SLEmailReadCLASS>(c.added, c.removed, block, back);
            else
                HookAndReadBack<SLEmailPendingCLASS>(c.added, c.removed, block, back);
            EXPECT_EQ(block, c.block) << c.name << " " << kind;
            EXPECT_EQ(back, c.back) << c.name << " " << kind;
        }
    }
}

// Unlike the e-mail lists, the notes put an id in its sorted place: 9, 2, 5 is stored as 2, 5, 9.
// The comparison is signed, so 0x80000001 counts as negative and comes before 5.
TEST(PDANotesTest, KeepTheIdsAscending)
{
    const IdListCase cases[] = {
        {"sorted", {9, 2, 5}, {}, {2, 0, 0, 0, 5, 0, 0, 0, 9, 0, 0, 0}, {2, 5, 9}},
        {"top bit first", {5, 0x80000001}, {}, {1, 0, 0, 0x80, 5, 0, 0, 0}, {LONG(0x80000001), 5}},
        {"removed", {9, 2}, {9}, {2, 0, 0, 0}, {2}},
    };
    for (const IdListCase& c : cases) {
        Bytes             block;
        std::vector<LONG> back;
        HookAndReadBack<SLPDANotesCLASS>(c.added, c.removed, block, back);
        EXPECT_EQ(block, c.block) << c.name;
        EXPECT_EQ(back, c.back) << c.name;
    }
}

// The same asset is hooked twice and gives two entries, so one unhook has to leave one 300 behind.
// The list is never added to the world, which hooking does not require.
TEST(EmailListTest, UnhookingAnAssetRemovesItsFirstEntry)
{
    GameWorld                       world;
    tPersistentRef<SLEmailCLASS>    email(SLEmailCLASS::Create());
    tPersistentRef<SLAssetRefCLASS> ref(AssetWithId(300));
    EXPECT_FALSE(world.Data().HookSLObject(ref.m_pObject, static_cast<SLEmailCLASS*>(nullptr)));
    EXPECT_TRUE(world.Data().HookSLObject(ref.m_pObject, email.m_pObject));
    EXPECT_TRUE(world.Data().HookSLObject(ref.m_pObject, email.m_pObject));
    EXPECT_TRUE(world.Data().UnhookSLObject(ref.m_pObject, email.m_pObject));
    EXPECT_EQ(Ids(email->GetStashList()), (std::vector<LONG>{300}));
    EXPECT_FALSE(world.Data().UnhookSLObject(static_cast<SLAssetRefCLASS*>(nullptr), email.m_pObject));
}

// Covers the sorted order of the entries, finding them by conversation, and the play counts, which
// live in memory and are not part of the stored block.
TEST(ConversationHistoryTest, EntriesSortAndCountFromOneAfterReading)
{
    GameWorld                                  world;
    tPersistentRef<SLConversationHistoryCLASS> history(SLConversationHistoryCLASS::Create());
    world.Add(history);
    // The ids are added out of order, and the one with the top bit set comes last, so that only
    // sorting can put it first.
    for (const QuorID id : {QuorID(30), QuorID(10), QuorID(20), QuorID(0x80000000)})
        EXPECT_TRUE(world.Data().AddToHistory(SLConvHistEntryCLASS(id, 1), history.m_pObject));
    const Bytes expected = {
        0x00, 0x00, 0x00, 0x80,  // 0x80000000 sorts first (signed)
        0x0A, 0x00, 0x00, 0x00,  // 10
        0x14, 0x00, 0x00, 0x00,  // 20
        0x1E, 0x00, 0x00, 0x00,  // 30
    };
    // Four entries give 16 bytes, one id each. There is no room for a play count in the block.
    EXPECT_EQ(Bytes(history->GetStoreBytes(), history->GetStoreBytes() + history->GetStoreSize()), expected);
    tPersistentRef<SLConversationCLASS> conversation(SLConversationCLASS::Create());
    // The conversation is never added to the world; the history looks only at its id, so setting
    // 20 is enough to find the entry.
    conversation->setID(20);
    SLConvHistEntryCLASS* entry = history->FindEntry(conversation.m_pObject);
    ASSERT_NE(entry, nullptr);
    // FindEntry hands out the entry inside the history and not a copy, so the play added here
    // shows in the next lookup as 1 + 1 = 2.
    entry->AddPlay();
    EXPECT_EQ(history->FindEntry(conversation.m_pObject)->GetPlayCount(), 2);

    const QuorID id = history->getID();
    history.Release();
    world.Reopen();
    tPersistentRef<SLConversationHistoryCLASS> back =
        world.Find<SLConversationHistoryCLASS>(kSLConversationHistoryClass, id);
    ASSERT_NE(back.m_pObject, nullptr);
    EXPECT_EQ(Ids(back->GetStashList()), (std::vector<LONG>{LONG(0x80000000), 10, 20, 30}));
    ASSERT_TRUE(back->IsInHistory(conversation.m_pObject));
    // The count was 2 before the reopen. As only ids are stored, an entry that is read back starts
    // again at 1.
    EXPECT_EQ(back->FindEntry(conversation.m_pObject)->GetPlayCount(), 1);
    EXPECT_FALSE(back->IsInHistory(nullptr));
    // The entry passed in has a play count of 9 and the one in the history has 1, yet it is
    // removed: the id alone decides.
    world.Data().RemoveFromHistory(SLConvHistEntryCLASS(20, 9), back.m_pObject);
    EXPECT_FALSE(back->IsInHistory(conversation.m_pObject));
}

// Starting at 1, 300 plays would make 301, which a byte that wrapped round would show as 45. The
// count must stop at 255 instead.
TEST(ConversationHistoryTest, PlayCountsStopAt255)
{
    SLConvHistEntryCLASS entry(10, 1);
    for (int i = 0; i < 300; ++i)
        entry.AddPlay();
    EXPECT_EQ(entry.GetPlayCount(), 255);
}

// Without a history an add answers false. A removal has no result to test, so returning normally
// is all that is checked.
TEST(ConversationHistoryTest, NoHistoryNoChange)
{
    GameWorld world;
    EXPECT_FALSE(world.Data().AddToHistory(SLConvHistEntryCLASS(10, 1), nullptr));
    world.Data().RemoveFromHistory(SLConvHistEntryCLASS(10, 1), nullptr);
}

// The four bytes after the name id are zeros, whatever the file held there.
TEST(URLRecordTest, StoresTheNameIdAndFourZeroBytes)
{
    GameWorld                  world;
    tPersistentRef<SLURLCLASS> url(new SLURLCLASS("http://example.invalid/", &world.Data()));
    world.Add(url);
    // The 8 is the length of the record's own fields, four bytes for the name id and four for the
    // reserved part.
    gdtest::RecordFile file(world, 8);
    const QuorID       idName = url->GetNameDbId();
    // With a name id of zero the expected bytes would be all zeros and could not show that the id
    // was stored.
    ASSERT_NE(idName, 0u);
    const Bytes expected = {
        BYTE(idName >> 24), BYTE(idName >> 16), BYTE(idName >> 8), BYTE(idName),  // 101 name id
        0x00, 0x00, 0x00, 0x00,                                                   // reserved
    };
    EXPECT_EQ(file.Fields(*url.m_pObject), expected);
    tPersistentRef<SLURLCLASS> back(SLURLCLASS::Create());
    // The reserved bytes are filled with other values here, to show that they do not disturb the
    // name id, which is read as 0x100.
    file.Read(*back.m_pObject, {0x00, 0x00, 0x01, 0x00, 0xAA, 0xBB, 0xCC, 0xDD});
    EXPECT_EQ(back->GetNameDbId(), 0x100u);
    EXPECT_EQ(url->GetURL(), "http://example.invalid/");
}

}  // namespace
