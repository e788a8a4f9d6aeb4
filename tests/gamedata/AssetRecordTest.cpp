#include <gtest/gtest.h>

#include <vector>

#include "gamedata/SLAssetRefCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/gamedata/WorldRecordSupport.h"
#include "tests/support/GameWorldBuilder.h"

// The asset reference's stored record: its fields byte for byte in each
// format, and the conversion of records written before formats 7 and 8.
namespace {

using gdtest::GameWorld;
using gdtest::RecordFile;
using Ref = tPersistentRef<SLAssetRefCLASS>;

constexpr std::size_t kDataPart = 8;  // the data text: side-block position, length

// A reference with every stored field set to a recognisable value.
Ref FullRef(GameWorld& world)
{
    Ref ref(SLAssetRefCLASS::Create());
    ref->SetFile("a.mov");
    ref->SetCached(TRUE);
    ref->SetNameDbId(0x01020304);
    ref->SetTriggerListDbId(0x0A0B0C0D);
    ref->SetAssetCategoryDbId(7);
    ref->SetTransport(0, TRUE);
    ref->SetDirectoryPreference(1, 0, TRUE);
    ref->SetDirectoryPreference(2, 2, TRUE);
    ref->SetTransportPreference(1, 2, TRUE);
    ref->SetTransportPreference(3, 3, TRUE);
    ref->SetPrimarySection(1, TRUE);
    ref->SetSecondarySection(5, TRUE);
    ref->SetPlacementFlag31(TRUE);
    world.Add(ref.m_pObject);
    return ref;
}

TEST(AssetRecordTest, FieldsByteForByteInEachFormat)
{
    const std::vector<BYTE> format8 = {
        0x01, 0x02, 0x03, 0x04,  // 102 name id
        0x0A, 0x0B, 0x0C, 0x0D,  // 103 trigger list id
        0x81,                    // 104 style byte: cached, style 1
        0x07,                    // 105 category number
        0x08,                    // 106 availability: transport 0 (format 7 on)
        0x00, 0x00, 0x00, 0x41,  // 107 directory ranks: 1 dir 0, 2 dir 2 (format 7 on)
        0x00, 0x00, 0x08, 0x04,  // 108 transport ranks: 1 tr 2, 3 tr 3 (format 7 on)
        0x88, 0x00, 0x08, 0x00,  // 109 placement: flag 31, primary 1, secondary 5 (format 8)
    };
    struct Case {
        ULONG       format;
        std::size_t fields;  // bytes of the table above in this format
        ULONG       extra;   // record length beyond the base part and the data text
    };
    const Case cases[] = {{6, 10, 10}, {7, 19, 19}, {8, 23, 23}, {0, 23, 23}};
    GameWorld  world;
    Ref        ref = FullRef(world);
    for (const auto& c : cases) {
        RecordFile              record(world, c.format);
        const std::vector<BYTE> fields = record.Fields(*ref.m_pObject);
        EXPECT_EQ(ref->getFileLength(record.Format()), record.BaseLength() + kDataPart + c.extra) << c.format;
        ASSERT_EQ(fields.size(), kDataPart + c.fields) << c.format;
        EXPECT_EQ(std::vector<BYTE>(fields.begin() + kDataPart, fields.end()),
                  std::vector<BYTE>(format8.begin(), format8.begin() + std::ptrdiff_t(c.fields)))
            << c.format;
        // The data text's length, terminator included, closes its part.
        EXPECT_EQ(fields[kDataPart - 1], ref->GetData().GetLength() + 1) << c.format;
    }
}

TEST(AssetRecordTest, EveryFieldSurvivesAReopen)
{
    GameWorld    world;
    const QuorID id = FullRef(world)->getID();
    world.Reopen();
    Ref ref = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
    ASSERT_NE(ref.m_pObject, nullptr);
    StrNullCLASS path;
    ref->GetFileName(path);
    EXPECT_STREQ(path, "a.mov");
    EXPECT_EQ(ref->GetNameDbId(), 0x01020304u);
    EXPECT_EQ(ref->GetTriggerListDbId(), 0x0A0B0C0Du);
    EXPECT_EQ(ref->GetStyleByte(), 0x81);
    EXPECT_EQ(ref->GetAssetCategoryDbId(), 7);
    EXPECT_EQ(ref->GetAvailability(), 0x08);
    EXPECT_EQ(ref->GetDirectoryPreferences(), 0x41u);
    EXPECT_EQ(ref->GetTransportPreferences(), 0x804u);
    EXPECT_EQ(ref->GetPlacementFlags(), 0x88000800u);
}

struct Conversion {
    ULONG             format;
    std::vector<BYTE> fields;  // after the data text
    QuorID            name;
    QuorID            triggers;
    BYTE              availability;
    ULONG             directories;
    ULONG             transports;
    ULONG             placement;
};

TEST(AssetRecordTest, OlderRecordsAreConverted)
{
    const Conversion cases[] = {
        {6,
         {
             0x81, 0x00, 0x00, 0x05,  // name id: primary 8, secondary 5, id 5
             0xC0, 0x00, 0x00, 0x09,  // trigger list id: bit 31 dropped, primary 1, id 9
             0x01,                    // style
             0x03,                    // category
         },
         5,
         9,
         0x09,
         0x1,
         0x1,
         0x08100800},
        {7,
         {
             0x21, 0x00, 0x00, 0x05,  // name id: primary 10, secondary 5, id 5
             0x3F, 0x00, 0x00, 0x09,  // trigger list id: primaries 2 to 7, id 9
             0x01,                    // style
             0x03,                    // category
             0x12,                    // availability: directory 1, transport 1
             0x00, 0x00, 0x00, 0x02,  // directory ranks
             0x00, 0x00, 0x00, 0x04,  // transport ranks
         },
         5,
         9,
         0x12,
         0x2,
         0x4,
         0x07E40800},
        {8,
         {
             0x81, 0x00, 0x00, 0x05,  // ids of the current format stay whole
             0xC0, 0x00, 0x00, 0x09,  //
             0x01,                    // style
             0x03,                    // category
             0x12,                    // availability
             0x00, 0x00, 0x00, 0x02,  // directory ranks
             0x00, 0x00, 0x00, 0x04,  // transport ranks
             0x00, 0x40, 0x00, 0x00,  // placement: primary 6
         },
         0x81000005,
         0xC0000009,
         0x12,
         0x2,
         0x4,
         0x00400000},
    };
    GameWorld             world;
    const CQuorFileFormat current(8, 0x501);
    for (const auto& c : cases) {
        Ref               ref(SLAssetRefCLASS::Create());
        RecordFile        record(world, c.format);
        std::vector<BYTE> fields(kDataPart, 0);  // no data text
        fields.insert(fields.end(), c.fields.begin(), c.fields.end());
        record.Read(*ref.m_pObject, fields);
        ref->reformat(record.Format(), current);
        EXPECT_EQ(ref->GetNameDbId(), c.name) << c.format;
        EXPECT_EQ(ref->GetTriggerListDbId(), c.triggers) << c.format;
        EXPECT_EQ(ref->GetStyleByte(), 0x01) << c.format;
        EXPECT_EQ(ref->GetAssetCategoryDbId(), 3) << c.format;
        EXPECT_EQ(ref->GetAvailability(), c.availability) << c.format;
        EXPECT_EQ(ref->GetDirectoryPreferences(), c.directories) << c.format;
        EXPECT_EQ(ref->GetTransportPreferences(), c.transports) << c.format;
        EXPECT_EQ(ref->GetPlacementFlags(), c.placement) << c.format;
    }
}

// A title's whole static file of format 6 or 7 is rewritten once in the
// current format, its references converted.
TEST(AssetRecordTest, AnOlderWorldConvertsItsReferencesOnce)
{
    for (ULONG format : {6u, 7u}) {
        SCOPED_TRACE(format);
        GameWorld world("World", format);
        QuorID    id = 0;
        {
            Ref ref(SLAssetRefCLASS::Create());
            ref->SetFile("C:\\clip.mov");
            ref->SetNameDbId(0x81000005);
            ref->SetTriggerListDbId(0x40000009);
            ref->SetTransport(2, TRUE);  // kept only from format 7 on
            id = world.Add(ref.m_pObject);
        }
        world.Reopen();
        Ref ref = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
        ASSERT_NE(ref.m_pObject, nullptr);
        EXPECT_EQ(ref->GetNameDbId(), 5u);
        EXPECT_EQ(ref->GetTriggerListDbId(), 9u);
        EXPECT_TRUE(ref->IsInPrimarySection(1));
        EXPECT_TRUE(ref->IsInPrimarySection(8));
        EXPECT_TRUE(ref->IsInSecondarySection(5));
        EXPECT_TRUE(ref->IsOnDisc(1));
        EXPECT_EQ(ref->GetAvailability(), format == 6 ? 0x09 : 0x20);
        EXPECT_EQ(ref->GetDirectoryPreference(1), format == 6 ? 0u : 3u);
        StrNullCLASS path;
        ref->GetFileName(path);
        EXPECT_STREQ(path, "C:\\clip.mov");
        ref.Release();

        world.Reopen();
        ref = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
        ASSERT_NE(ref.m_pObject, nullptr);
        EXPECT_EQ(ref->GetNameDbId(), 5u) << "a second open changes nothing";
        EXPECT_EQ(ref->GetPlacementFlags(), 0x08100800u);
    }
}

// Which location entries a new main path keeps, by the placement flags read
// from a record (the special locations have no setter).
TEST(AssetRecordTest, SpecialLocationsChooseTheKeptEntries)
{
    struct Case {
        ULONG       placement;
        const char* kept;  // locations 0..9 that still have an entry
    };
    const Case cases[] = {
        {0x20000000 | 0x02000000, "0"},   // special location 0 wins over disc 3
        {0x40000000 | 0x02000000, "9"},   // special location 9
        {0x60000000, "0"},                // 0 before 9
        {0x10000000 | 0x04000000, "28"},  // location 8 and disc 2
        {0x02000000 | 0x00002000, "35"},  // discs 3 and 5
        {0x00000000, ""},                 // nowhere: nothing kept
    };
    GameWorld world;
    for (const auto& c : cases) {
        Ref                     ref(SLAssetRefCLASS::Create());
        RecordFile              record(world, 8);
        const BYTE              p[4] = {BYTE(c.placement >> 24), BYTE(c.placement >> 16), BYTE(c.placement >> 8),
                                        BYTE(c.placement)};
        const std::vector<BYTE> fields = {
            0, 0, 0, 0, 0, 0, 0, 0,  // 101 no data text
            0, 0, 0, 0,              // 102 name id
            0, 0, 0, 0,              // 103 trigger list id
            0x06,                    // 104 style none
            0,                       // 105 category
            0,                       // 106 availability
            0, 0, 0, 0,              // 107 directory ranks
            0, 0, 0, 0,              // 108 transport ranks
            p[0], p[1], p[2], p[3],  // 109 placement
        };
        record.Read(*ref.m_pObject, fields);
        ASSERT_EQ(ref->GetPlacementFlags(), c.placement);
        EXPECT_EQ(ref->HasSpecialLocation(), (c.placement & 0x70000000) != 0);
        ref->SetFile("main.mov");
        for (ULONG location = 0; location <= 9; ++location)
            ref->AddLocation(location, StrCLASS("copy") + StrCLASS(location) + ".mov", location, location);
        ref->SetFile("other.mov");
        std::string kept;
        for (LONG location = 0; location <= 9; ++location) {
            StrNullCLASS path;
            ULONG        start = 99;
            ref->GetLocationPath(path, location, &start);
            if (!path.IsEmpty()) {
                kept += char('0' + location);
                EXPECT_EQ(start, ULONG(location));
            }
        }
        EXPECT_EQ(kept, c.kept) << std::hex << c.placement;
    }
}

}  // namespace
