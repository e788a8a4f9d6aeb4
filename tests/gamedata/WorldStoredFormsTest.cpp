// Stored forms of the world's records, byte for byte against bytes written
// out by hand.

#include <gtest/gtest.h>

#include <vector>

#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/objectdb/CQuorPartRef.h"
#include "tests/gamedata/WorldRecordSupport.h"

namespace {

using gdtest::GameWorld;
using gdtest::RecordFile;
using Bytes = std::vector<BYTE>;

// Sets known values in world objects, writes them through RecordFile and compares the bytes after
// the base part with bytes spelled out in the test; several tests then read those bytes into a
// fresh object and check its members. Numbers are stored high byte first, so id 0x0102 appears as
// 00 00 01 02. Where a record starts with a list, its length depends on the format and is asked
// from CQuorPartRef, and the comparison starts behind it. Most tests use format 8, while the icon
// and title tests also cover older formats, which hold fewer fields.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The 12-byte stash inside a hot spot's record, and the 16-bit coordinates
// read back sign-extended.
struct StashCase {
    QuorID    cursor;
    RectCLASS rect;
    Bytes     stored;
    // What a reader gets back, which differs from rect when a coordinate lies outside -32768 to
    // 32767. For example, 40000 is stored as 0x9C40 and comes back as 40000 - 65536 = -25536.
    RectCLASS back;
};

TEST(HotSpotStashForm, TwelveBytesCursorThenRectangle)
{
    const StashCase cases[] = {
        {258, RectCLASS(-1, 2, 640, 480), {0x00, 0x00, 0x01, 0x02,  // cursor id 258
                                           0xFF, 0xFF,              // left -1
                                           0x00, 0x02,              // top 2
                                           0x02, 0x80,              // right 640
                                           0x01, 0xE0},             // bottom 480
         RectCLASS(-1, 2, 640, 480)},
        {0, RectCLASS(70000, -5, 40000, 32767), {0x00, 0x00, 0x00, 0x00,  // no cursor
                                                 0x11, 0x70,              // 70000 keeps its low 16 bits: 4464
                                                 0xFF, 0xFB,              // top -5
                                                 0x9C, 0x40,              // 40000 reads back as -25536
                                                 0x7F, 0xFF},             // bottom 32767
         RectCLASS(4464, -5, -25536, 32767)},
    };
    GameWorld world;
    for (const StashCase& c : cases) {
        tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
        hotSpot->SetRect(c.rect);
        // The cursor is set through the stash with the hot spot passed as its owner, and is read
        // back further down through the hot spot's own getter, so both ways must reach the same
        // value.
        hotSpot->GetHotSpotStash().SetCursorDbId(c.cursor, hotSpot.m_pObject);
        hotSpot->SetNameDbId(0x1234);
        RecordFile  file(world, 8);
        const Bytes fields = file.Fields(*hotSpot.m_pObject);
        // The 12 stash bytes and the 4-byte name id make 16 bytes in all; an extra or missing byte
        // fails the comparison as well as a wrong one.
        EXPECT_EQ(fields, Cat({c.stored, {0x00, 0x00, 0x12, 0x34}}));  // then the name id
        tPersistentRef<SLHotSpotCLASS> back(SLHotSpotCLASS::Create());
        // The target is a new object, so the values checked below can only have come from the
        // record.
        file.Read(*back.m_pObject, fields);
        EXPECT_EQ(back->GetRect(), c.back);
        EXPECT_EQ(back->GetCursorDbId(), c.cursor);
        EXPECT_EQ(back->GetNameDbId(), 0x1234u);
    }
}

// Every record with a stash holds the same 12 bytes under its tag.
TEST(HotSpotStashForm, OwnersStoreTheStashInTagOrder)
{
    GameWorld           world;
    SLHotSpotStashCLASS stash;
    stash.SetRect(RectCLASS(100, 110, 200, 210));
    tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
    // Set before the stash is handed to either owner, so both records must show cursor 0x0105.
    stash.SetCursorDbId(0x0105, explorable.m_pObject);
    explorable->SetHotSpotStash(stash);
    explorable->SetTriggerListDbId(0x0300);
    tPersistentRef<SLCharViewCLASS> charView(SLCharViewCLASS::Create());
    charView->SetHotSpotStash(stash);
    charView->SetCharacterDbId(0x0101);
    charView->SetConversationListDbId(0x0102);
    charView->SetIdeaMapListDbId(0x0103);
    charView->SetAssetRefListDbId(0x0104);
    charView->SetTriggerListDbId(0x0106);
    const Bytes stored = {0x00, 0x00, 0x01, 0x05,   // cursor id
                          0x00, 0x64, 0x00, 0x6E,   // left 100, top 110
                          0x00, 0xC8, 0x00, 0xD2};  // right 200, bottom 210
    // One RecordFile serves both objects, because each call to Fields writes the record file
    // again.
    RecordFile  file(world, 8);
    EXPECT_EQ(file.Fields(*explorable.m_pObject), Cat({stored, {0x00, 0x00, 0x03, 0x00}}));  // trigger list
    // Here the character id comes before the stash, while the explorable's record starts with it.
    // The sizes are 4 + 12 + 4 * 4 = 32 bytes here and 12 + 4 = 16 for the explorable.
    EXPECT_EQ(file.Fields(*charView.m_pObject), Cat({{0x00, 0x00, 0x01, 0x01},               // character
                                                     stored,                                 // stash
                                                     {0x00, 0x00, 0x01, 0x02,                // conversations
                                                      0x00, 0x00, 0x01, 0x03,                // idea maps
                                                      0x00, 0x00, 0x01, 0x04,                // assets
                                                      0x00, 0x00, 0x01, 0x06}}));            // triggers
}

TEST(DefaultHotSpotsForm, ThreeIdsInSlotOrder)
{
    GameWorld                              world;
    tPersistentRef<SLDefaultHotSpotsCLASS> defaults(SLDefaultHotSpotsCLASS::Create());
    EXPECT_TRUE(defaults->SetHotSpotDbId(SLDefaultHotSpotsCLASS::Default_NavLeft, 5));
    // The slot between these two stays unset but still takes four zero bytes, which keeps the
    // forward id at offset 8.
    EXPECT_TRUE(defaults->SetHotSpotDbId(SLDefaultHotSpotsCLASS::Default_NavForward, 9));
    RecordFile  file(world, 8);
    const Bytes fields = file.Fields(*defaults.m_pObject);
    EXPECT_EQ(fields, (Bytes{0x00, 0x00, 0x00, 0x05,     // left
                             0x00, 0x00, 0x00, 0x00,     // right
                             0x00, 0x00, 0x00, 0x09}));  // forward
    tPersistentRef<SLDefaultHotSpotsCLASS> back(SLDefaultHotSpotsCLASS::Create());
    file.Read(*back.m_pObject, fields);
    // Slots are read by number here: 0 is left, 1 is right and 2 is forward, the same order as in
    // the record.
    EXPECT_EQ(back->GetHotSpotDbId(0), 5u);
    EXPECT_EQ(back->GetHotSpotDbId(1), 0u);
    EXPECT_EQ(back->GetHotSpotDbId(2), 9u);
}

TEST(DefaultCursorsForm, ThreeIdsInSlotOrder)
{
    GameWorld                             world;
    tPersistentRef<SLDefaultCursorsCLASS> defaults(SLDefaultCursorsCLASS::Create());
    EXPECT_TRUE(defaults->SetCursorId(SLDefaultCursorsCLASS::Default_CursorCharacter, 0x0102));
    EXPECT_TRUE(defaults->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, 0x0103));
    RecordFile file(world, 8);
    // An unset slot is written as 0 and not dropped, so the record is 12 bytes long however many
    // slots are filled.
    EXPECT_EQ(file.Fields(*defaults.m_pObject), (Bytes{0x00, 0x00, 0x01, 0x02,     // character
                                                       0x00, 0x00, 0x01, 0x03,     // explorable
                                                       0x00, 0x00, 0x00, 0x00}));  // slot 2
}

TEST(ViewForm, DirectionOrNameThenFiveListIds)
{
    GameWorld                   world;
    tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
    // Directions and name ids share one signed field. -2 is written as 2^32 - 2, which is FF FF FF
    // FE.
    view->SetDirection(-2);
    view->SetAssetRefListDbId(0x0102);
    view->SetCharViewListDbId(0x0103);
    view->SetNavListDbId(0x0104);
    view->SetExplorableListDbId(0x0105);
    view->SetTriggerListDbId(0x0106);
    RecordFile  file(world, 8);
    const Bytes fields = file.Fields(*view.m_pObject);
    EXPECT_EQ(fields, (Bytes{0xFF, 0xFF, 0xFF, 0xFE,     // 101 direction or name id, signed
                             0x00, 0x00, 0x01, 0x02,     // 102 assets
                             0x00, 0x00, 0x01, 0x03,     // 103 character views
                             0x00, 0x00, 0x01, 0x04,     // 104 links
                             0x00, 0x00, 0x01, 0x05,     // 105 explorables
                             0x00, 0x00, 0x01, 0x06}));  // 106 triggers
    tPersistentRef<SLViewCLASS> back(SLViewCLASS::Create());
    file.Read(*back.m_pObject, fields);
    // The field keeps -2 through the round trip, but it yields neither a direction nor a name:
    // GetDirection answers 0 and the name is empty.
    EXPECT_EQ(back->GetNameDbId(), -2);
    EXPECT_EQ(back->GetDirection(), 0);
    EXPECT_TRUE(back->GetName().IsEmpty());
    EXPECT_EQ(back->GetNavListDbId(), 0x0104u);
    EXPECT_EQ(back->GetTriggerListDbId(), 0x0106u);
}

TEST(NavForm, DestinationHotSpotTriggers)
{
    GameWorld                  world;
    tPersistentRef<SLNavCLASS> nav(SLNavCLASS::Create());
    // The three ids differ from one another, so two fields stored in swapped order would fail the
    // comparison.
    nav->SetDestViewDbId(0x0201);
    nav->SetHotSpotDbId(0x0202);
    nav->SetTriggerListDbId(0x0203);
    RecordFile file(world, 8);
    EXPECT_EQ(file.Fields(*nav.m_pObject), (Bytes{0x00, 0x00, 0x02, 0x01,     // destination view
                                                  0x00, 0x00, 0x02, 0x02,     // hot spot
                                                  0x00, 0x00, 0x02, 0x03}));  // trigger list
}

// Points keep the low 16 bits of each coordinate.
TEST(PointFieldForm, CursorAndViewPointStoreSixteenBitPoints)
{
    GameWorld                     world;
    tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
    // x is stored before y, two bytes each: -5 becomes 65536 - 5 = 65531 = 0xFFFB, and 480 is
    // 0x01E0.
    cursor->SetAttachPoint(PointCLASS(-5, 480));
    cursor->SetNameId(0x0101);
    cursor->SetAssetRefListId(0x0102);
    RecordFile  file(world, 8);
    const Bytes fields = file.Fields(*cursor.m_pObject);
    EXPECT_EQ(fields, (Bytes{0xFF, 0xFB, 0x01, 0xE0,     // attachment point (-5, 480)
                             0x00, 0x00, 0x01, 0x01,     // name id
                             0x00, 0x00, 0x01, 0x02}));  // image list
    tPersistentRef<SLViewPointCLASS> viewPoint(SLViewPointCLASS::Create());
    viewPoint->SetFloorPlanPos(PointCLASS(40000, 10));
    const Bytes vpFields = file.Fields(*viewPoint.m_pObject);
    // The view point's record starts with its list, whose stored length depends on the format, so
    // the fixed fields are found by skipping that length.
    const ULONG listLength = CQuorPartRef::storedLength(file.Format());
    // This has to be an ASSERT: the iterators below step listLength bytes into the vector, and in
    // a shorter one they would run past its end. The 12 bytes are the point, the name id and the
    // trigger list, 4 bytes each.
    ASSERT_EQ(vpFields.size(), listLength + 12);
    EXPECT_EQ(Bytes(vpFields.begin() + listLength, vpFields.end()),
              (Bytes{0x9C, 0x40, 0x00, 0x0A,     // floor plan (40000 -> -25536, 10)
                     0x00, 0x00, 0x00, 0x00,     // name id
                     0x00, 0x00, 0x00, 0x00}));  // trigger list
    tPersistentRef<SLViewPointCLASS> back(SLViewPointCLASS::Create());
    // The reader gets the whole record, list part included, because it expects the list before the
    // point.
    file.Read(*back.m_pObject, vpFields);
    EXPECT_EQ(back->GetFloorPlanPos(), PointCLASS(-25536, 10));
}

TEST(LocationForm, ListThenNameAssetsTriggersDisc)
{
    GameWorld                       world;
    tPersistentRef<SLLocationCLASS> location(SLLocationCLASS::Create());
    location->SetNameDbId(0x0101);
    location->SetAssetRefListDbId(0x0102);
    location->SetTriggerListDbId(0x0103);
    location->SetDisc(3);
    RecordFile  file(world, 8);
    const Bytes fields = file.Fields(*location.m_pObject);
    const ULONG listLength = CQuorPartRef::storedLength(file.Format());
    // Three 4-byte ids and one byte for the disc make 13. As an ASSERT it also stops the test
    // before the iterator arithmetic below can leave the vector.
    ASSERT_EQ(fields.size(), listLength + 13);
    EXPECT_EQ(Bytes(fields.begin() + listLength, fields.end()), (Bytes{0x00, 0x00, 0x01, 0x01,  // name id
                                                                       0x00, 0x00, 0x01, 0x02,  // assets
                                                                       0x00, 0x00, 0x01, 0x03,  // triggers
                                                                       0x03}));                 // disc
}

// Icons: the tag-104 cursor before the tag-105 list; the tag-107 cursor only
// from format 4 on.
TEST(IconForm, FormatThreeAndEight)
{
    GameWorld                           world;
    tPersistentRef<SLEvidenceIconCLASS> icon(SLEvidenceIconCLASS::Create());
    icon->SetNameDbId(0x0101);
    icon->SetAssetRefList1DbId(0x0102);
    icon->SetAssetRefList2DbId(0x0103);
    // This cursor and the one set by SetRolloverCursorDbId are separate members. They get
    // different ids so that one stored in place of the other would show.
    icon->SetIconRolloverCursorDbId(0x0104);
    icon->SetAssetRefList3DbId(0x0105);
    icon->SetTriggerListDbId(0x0106);
    icon->SetRolloverCursorDbId(0x0107);
    // The last digits of each id repeat its tag, such as 0x0104 under tag 104, so a failed
    // comparison shows at once which field moved.
    const Bytes shared = {0x00, 0x00, 0x01, 0x01,   // 101 name id
                          0x00, 0x00, 0x01, 0x02,   // 102 list 1
                          0x00, 0x00, 0x01, 0x03,   // 103 list 2
                          0x00, 0x00, 0x01, 0x04,   // 104 icon rollover cursor
                          0x00, 0x00, 0x01, 0x05,   // 105 list 3
                          0x00, 0x00, 0x01, 0x06};  // 106 trigger list
    RecordFile  format3(world, 3);
    RecordFile  format8(world, 8);
    EXPECT_EQ(format3.Fields(*icon.m_pObject), shared);
    // Format 8 adds one id at the end, 24 + 4 = 28 bytes; nothing before it moves.
    EXPECT_EQ(format8.Fields(*icon.m_pObject), Cat({shared, {0x00, 0x00, 0x01, 0x07}}));  // 107 rollover cursor

    tPersistentRef<SLEvidenceIconCLASS> old(SLEvidenceIconCLASS::Create());
    format3.Read(*old.m_pObject, shared);
    EXPECT_EQ(old->GetIconRolloverCursorDbId(), 0x0104u);
    EXPECT_EQ(old->GetAssetRefList3DbId(), 0x0105u);
    EXPECT_EQ(old->GetTriggerListDbId(), 0x0106u);
    // The format 3 record ends after tag 106, so there is no value for this member and it stays 0.
    EXPECT_EQ(old->GetRolloverCursorDbId(), 0u);
}

// The title: the date before the version type; the node list from format
// 2, the start members from 6, the directories from 7.
class TitleFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        title = tPersistentRef<SLTitleCLASS>(SLTitleCLASS::Create());
        world.Add(title);
        title->SetCodeName("Code");
        title->SetVersionType("VT");
        title->SetCopyrightInfo("(c)");
        title->SetReleaseDate(DateCLASS(1997, 10, 13));
        title->SetNameDbId(0x0101);
        // The title has two trigger lists behind one setter, and the tag says which one is meant.
        // The start-up list is set further down with its own tag.
        title->SetTriggerListDbId(0x0102, SLTitleCLASS::Tag_TriggerListId);
        title->SetMajorVersion(5);
        title->SetMinorVersion(2);
        title->SetStartNodeDbId(0x0110);
        title->SetStartLocationDbId(0x0111);
        title->SetStartViewPointDbId(0x0112);
        title->SetStartViewDbId(0x0113);
        title->SetStartAssetRefListDbId(0x0114);
        title->SetTriggerListDbId(0x0115, SLTitleCLASS::Tag_StartupTriggerListId);
        title->SetCurrInventoryDbId(0x0116);
        // RecordFile::Read copies the world's static file in front of the record, so the texts
        // must be committed before a test can read a title back with its strings. A failed ASSERT
        // in SetUp also keeps the test body from running.
        ASSERT_TRUE(world.Commit());
    }

    // The record's fields with the three string references cut out, each
    // checked for its text's length (with its terminator).
    Bytes FieldsWithoutStrings(RecordFile& file, Boolean withList)
    {
        Bytes       fields = file.Fields(*title.m_pObject);
        // Format 1 has no node list, so there the first string reference starts at offset 0.
        const ULONG list = withList ? CQuorPartRef::storedLength(file.Format()) : 0;
        const ULONG ref = CQuorBlobData::storedLength(file.Format().fIDSize);
        EXPECT_GE(fields.size(), list + 3 * ref + 4);
        // EXPECT_GE reports a short record but does not stop, so this return keeps the indexing
        // below inside the vector. The least size is the list, three references and the 4-byte
        // date.
        if (fields.size() < list + 3 * ref + 4)
            return {};
        // The last four bytes of a string reference hold the text's length, high byte first: 00 00
        // 00 05 gives 5. The bytes before them say where the text lies and are not compared, as
        // they depend on the file.
        auto lengthAt = [&](ULONG off) {
            return (ULONG(fields[off + ref - 4]) << 24) | (ULONG(fields[off + ref - 3]) << 16) |
                   (ULONG(fields[off + ref - 2]) << 8) | ULONG(fields[off + ref - 1]);
        };
        EXPECT_EQ(lengthAt(list), 5u);                                             // "Code"
        // The order is list, "Code", date, "VT", "(c)", then the rest. From the second reference
        // on, offsets therefore carry 4 more bytes for the date.
        EXPECT_EQ(lengthAt(list + ref + 4), 3u);                                   // "VT", after the date
        EXPECT_EQ(lengthAt(list + 2 * ref + 4), 4u);                               // "(c)"
        Bytes rest(fields.begin() + list + ref, fields.begin() + list + ref + 4);  // the date
        // The rest starts behind the third reference. With the date in front of it, the result
        // lines up with kTitleCommon.
        rest.insert(rest.end(), fields.begin() + list + 3 * ref + 4, fields.end());
        return rest;
    }

    // Declared before title, so it is destroyed after it and the title's reference is released
    // while the world still exists.
    GameWorld                    world;
    tPersistentRef<SLTitleCLASS> title;
};

// Sixteen bytes that all the tested formats share: three 4-byte values and two 2-byte version
// numbers. The date is a Julian day number, 0x0025652F = 2450735.
const Bytes kTitleCommon = {0x00, 0x25, 0x65, 0x2F,  // 104 release date: day 2450735, 13 October 1997
                            0x00, 0x00, 0x01, 0x01,  // 106 name id
                            0x00, 0x00, 0x01, 0x02,  // 107 trigger list
                            0x00, 0x05,              // 108 major version
                            0x00, 0x02};             // 109 minor version
// Seven ids, 28 bytes, present from format 6 on.
const Bytes kTitleStart = {0x00, 0x00, 0x01, 0x10,   // 110 start node
                           0x00, 0x00, 0x01, 0x11,   // 111 start location
                           0x00, 0x00, 0x01, 0x12,   // 112 start view point
                           0x00, 0x00, 0x01, 0x13,   // 113 start view
                           0x00, 0x00, 0x01, 0x14,   // 114 start assets
                           0x00, 0x00, 0x01, 0x15,   // 115 start-up triggers
                           0x00, 0x00, 0x01, 0x16};  // 116 current inventory

TEST_F(TitleFormTest, FormatEightHoldsEveryField)
{
    title->SetAssetDirectory0("Movies");
    RecordFile   file(world, 8);
    const Bytes  dirs = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // 118 to 122 unset
    const QuorID id = title->GetAssetDirectory0DbId();
    // With an id of 0 the directory would look the same as an unset one, and the comparison below
    // would prove nothing.
    ASSERT_NE(id, 0u);
    const Bytes dir0 = {BYTE(id >> 24), BYTE(id >> 16), BYTE(id >> 8), BYTE(id)};  // 117 directory 0
    // The expected size is 16 + 28 + 4 + 20 = 68 bytes. A directory is stored as an id alone, so
    // it adds no string reference to cut out.
    EXPECT_EQ(FieldsWithoutStrings(file, TRUE), Cat({kTitleCommon, kTitleStart, dir0, dirs}));
}

// Older formats leave out what they lack; a reader of that format reads the
// rest and leaves the missing members 0.
TEST_F(TitleFormTest, OlderFormatsLeaveOutLaterFields)
{
    struct Case {
        ULONG   format;
        Boolean list;
        Bytes   tail;
    };
    // The formats sit at the steps where the record grows: 1 has no list, 5 is the last without
    // start members, 6 adds them and 7 adds six directory ids. Bytes(24, 0) needs its round
    // brackets, since braces would make a vector of the two values 24 and 0.
    const Case cases[] = {
        {1, FALSE, kTitleCommon},
        {5, TRUE, kTitleCommon},
        {6, TRUE, Cat({kTitleCommon, kTitleStart})},
        {7, TRUE, Cat({kTitleCommon, kTitleStart, Bytes(24, 0)})},
    };
    for (const Case& c : cases) {
        RecordFile file(world, c.format);
        EXPECT_EQ(FieldsWithoutStrings(file, c.list), c.tail) << c.format;
        // The reader needs the record with its string references, so the fields are taken again
        // here without cutting anything out.
        const Bytes                  fields = file.Fields(*title.m_pObject);
        tPersistentRef<SLTitleCLASS> back(SLTitleCLASS::Create());
        file.Read(*back.m_pObject, fields);
        EXPECT_EQ(back->GetCodeName(), StrNullCLASS("Code")) << c.format;
        EXPECT_EQ(back->GetVersionType(), StrNullCLASS("VT")) << c.format;
        EXPECT_EQ(back->GetReleaseDate(), DateCLASS(1997, 10, 13)) << c.format;
        EXPECT_EQ(back->GetMinorVersion(), 2) << c.format;
        EXPECT_EQ(back->GetStartViewDbId(), c.format >= 6 ? 0x0113u : 0u) << c.format;
        EXPECT_EQ(back->GetCurrInventoryDbId(), c.format >= 6 ? 0x0116u : 0u) << c.format;
    }
}

// Converting a title read in an older format clears what that format lacked.
TEST_F(TitleFormTest, ConversionClearsMembersOlderFormatsLack)
{
    struct Case {
        ULONG  format;
        QuorID startView;
        QuorID directory;
    };
    title->SetRtspDirectory("rt");
    const QuorID dirId = title->GetRtspDirectoryDbId();
    // Format 5 lacks both members, 6 lacks the directory alone, and 7 and 8 have both, so nothing
    // is cleared for them.
    const Case   cases[] = {{5, 0, 0}, {6, 0x0113, 0}, {7, 0x0113, dirId}, {8, 0x0113, dirId}};
    for (const Case& c : cases) {
        tPersistentRef<SLTitleCLASS> copy(SLTitleCLASS::Create());
        RecordFile                   file(world, 8);
        // The copy is read from a format 8 record whatever the case says, so both members are
        // filled before the conversion. A 0 afterwards must then be the work of reformat.
        file.Read(*copy.m_pObject, file.Fields(*title.m_pObject));
        copy->reformat(CQuorFileFormat(c.format, 0x501), CQuorFileFormat(8, 0x501));
        EXPECT_EQ(copy->GetStartViewDbId(), c.startView) << c.format;
        EXPECT_EQ(copy->GetRtspDirectoryDbId(), c.directory) << c.format;
    }
}

// A record cut short is refused with the object database's error, never read
// past its end.
TEST(WorldRecordForm, ShortRecordsRaiseACleanError)
{
    GameWorld                                 world;
    RecordFile                                file(world, 8);
    std::vector<tPersistentRef<CQuorPersist>> objects;
    // The element type is spelled out because the created objects have different classes and the
    // list needs one common pointer type.
    for (CQuorPersist* object : std::initializer_list<CQuorPersist*>{
             SLViewCLASS::Create(), SLNavCLASS::Create(), SLHotSpotCLASS::Create(), SLCursorCLASS::Create(),
             SLDefaultHotSpotsCLASS::Create(), SLExplorableCLASS::Create(), SLCharViewCLASS::Create(),
             SLInventoryCLASS::Create()})
        objects.emplace_back(object);
    for (auto& object : objects) {
        Bytes fields = file.Fields(*object.m_pObject);
        // One byte less leaves the last field incomplete, the smallest cut that a length check has
        // to notice.
        fields.pop_back();
        // Read puts the object's file mark back before it passes the error on, so the object is
        // left with its own mark. A code other than 0 counts as the error being raised, and the
        // class id in the message tells which object failed.
        EXPECT_NE(dbtest::raisedCode([&] { file.Read(*object.m_pObject, fields); }), 0) << object->getClassID();
    }
}

}  // namespace
