/*
 * Sets properties on a reference and compares the whole packed byte or word they are stored in, so
 * a setter that disturbs a neighbouring bit fails as well as one that stores nothing. Out-of-range
 * indexes are tried beside valid ones and must not change a bit. Bare references are enough for
 * the bit tests; those about commits and name objects add theirs to a game world.
 */
#include <gtest/gtest.h>

#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/GameWorldBuilder.h"
#include "tests/gamedata/GameDataTexts.h"

// Asset references: flags, placement on discs, directory and transport
// preferences, the process-wide texts, copies and comparison.
namespace {

using Ref = tPersistentRef<SLAssetRefCLASS>;

TEST(AssetRefTest, ANewReferenceIsEmptyAndPlacedNowhere)
{
    Ref ref = NewAssetRef();
    EXPECT_EQ(ref->GetStyle(), SLAssetRefCLASS::AStyle_None);
    // The low three bits of this byte are the style, 6 for none, and the flags above them start
    // off.
    EXPECT_EQ(ref->GetStyleByte(), 6);
    EXPECT_EQ(ref->GetType(), AssetFormatCLASS::AType_Unknown);
    EXPECT_FALSE(ref->IsResource());
    EXPECT_FALSE(ref->IsFile());
    EXPECT_STREQ(ref->GetData(), "");
    for (ULONG n = 0; n <= 11; ++n) {
        EXPECT_FALSE(ref->IsInPrimarySection(n)) << n;
        EXPECT_FALSE(ref->IsInSecondarySection(n)) << n;
        EXPECT_FALSE(ref->IsOnDisc(n)) << n;
    }
    EXPECT_FALSE(ref->HasSpecialLocation());
    // Directories run from 0 to 2, so 3 stands for no preference. Transports have no such spare
    // value: 0 is also the answer when nothing is set.
    EXPECT_EQ(ref->GetDirectoryPreference(1), 3u);
    EXPECT_EQ(ref->GetTransportPreference(1), 0u);
    EXPECT_EQ(ref->GetAssetCategoryDbId(), 0);
    EXPECT_EQ(ref->GetAssetCategory(), nullptr);
    EXPECT_EQ(SLAssetRefCLASS::GetPrimarySectionCount(), 10u);
    EXPECT_EQ(SLAssetRefCLASS::GetSecondarySectionCount(), 5u);
}

TEST(AssetRefTest, FlagsOfTheStyleByteKeepTheStyle)
{
    Ref ref = NewAssetRef();
    ref->SetFile("a.mov");
    struct Step {
        void (*apply)(SLAssetRefCLASS&);
        BYTE styleByte;
    };
    // Each step starts from the byte the previous one left, so the order of the rows matters.
    // SetFile left style 1. Final adds 0x20, cached 0x80, option 1 0x08 and option 3 0x40, giving
    // 0xE9; the colour style then changes only the low three bits from 1 to 5, giving 0xED. The
    // last four rows take the flags off again until the bare style 5 remains.
    const Step steps[] = {
        {[](SLAssetRefCLASS& r) { r.SetCompletionStatus(SLAssetRefCLASS::AStatus_Final); }, 0x21},
        {[](SLAssetRefCLASS& r) { r.SetCached(TRUE); }, 0xA1},
        {[](SLAssetRefCLASS& r) { r.SetPlaybackOption1(TRUE); }, 0xA9},
        {[](SLAssetRefCLASS& r) { r.SetPlaybackOption3(TRUE); }, 0xE9},
        {[](SLAssetRefCLASS& r) { r.SetStyle(SLAssetRefCLASS::AStyle_Color); }, 0xED},
        {[](SLAssetRefCLASS& r) { r.SetCompletionStatus(SLAssetRefCLASS::AStatus_Placeholder); }, 0xCD},
        {[](SLAssetRefCLASS& r) { r.SetCached(FALSE); }, 0x4D},
        {[](SLAssetRefCLASS& r) { r.SetPlaybackOption1(FALSE); }, 0x45},
        {[](SLAssetRefCLASS& r) { r.SetPlaybackOption3(FALSE); }, 0x05},
    };
    for (const auto& step : steps) {
        step.apply(*ref.m_pObject);
        EXPECT_EQ(ref->GetStyleByte(), step.styleByte);
    }
    ref->SetCompletionStatus(SLAssetRefCLASS::AStatus_Final);
    EXPECT_EQ(ref->GetCompletionStatus(), SLAssetRefCLASS::AStatus_Final);
    ref->SetCached(TRUE);
    EXPECT_TRUE(ref->IsCached());
    EXPECT_EQ(ref->GetPlaybackOption2(), 0u);
}

TEST(AssetRefTest, SectionsLieOnTheirDiscs)
{
    struct Case {
        bool  primary;
        ULONG section;
        ULONG bit;  // of the placement flags; 0 when the section does not exist
        ULONG disc;
    };
    // Primary section n has bit 28 - n and secondary section n has bit 16 - n: primary 4 gives bit
    // 24, secondary 3 gives bit 13. Several sections can share a disc, as primary 8, 9 and 10
    // share disc 7. The last four rows name sections just outside the ranges; setting them must
    // leave the flags at 0.
    const Case cases[] = {
        {true, 1, 27, 1},
        {true, 2, 26, 2},
        {true, 3, 25, 3},
        {true, 4, 24, 4},
        {true, 5, 23, 4},
        {true, 6, 22, 5},
        {true, 7, 21, 6},
        {true, 8, 20, 7},
        {true, 9, 19, 7},
        {true, 10, 18, 7},
        {false, 1, 15, 2},
        {false, 2, 14, 4},
        {false, 3, 13, 5},
        {false, 4, 12, 5},
        {false, 5, 11, 7},
        {true, 0, 0, 0},
        {true, 11, 0, 0},
        {false, 0, 0, 0},
        {false, 6, 0, 0},
    };
    for (const auto& c : cases) {
        Ref ref = NewAssetRef();
        if (c.primary)
            ref->SetPrimarySection(c.section, TRUE);
        else
            ref->SetSecondarySection(c.section, TRUE);
        const ULONG flags = c.bit != 0 ? ULONG{1} << c.bit : 0;
        EXPECT_EQ(ref->GetPlacementFlags(), flags) << c.primary << " " << c.section;
        EXPECT_EQ(c.primary ? ref->IsInPrimarySection(c.section) : ref->IsInSecondarySection(c.section), c.bit != 0);
        for (ULONG disc = 0; disc <= 8; ++disc)
            EXPECT_EQ(ref->IsOnDisc(disc), c.disc != 0 && disc == c.disc) << c.section << " disc " << disc;
        EXPECT_EQ(c.primary ? SLAssetRefCLASS::GetDiscOfSection(c.section, 0)
                            : SLAssetRefCLASS::GetDiscOfSection(0, c.section),
                  c.disc);
        if (c.primary)
            ref->SetPrimarySection(c.section, FALSE);
        else
            ref->SetSecondarySection(c.section, FALSE);
        EXPECT_EQ(ref->GetPlacementFlags(), 0u);
    }
    EXPECT_EQ(SLAssetRefCLASS::GetDiscOfSection(4, 3), 4u) << "the primary section decides";
    EXPECT_EQ(SLAssetRefCLASS::GetDiscOfSection(0, 3), 5u);
    EXPECT_EQ(SLAssetRefCLASS::GetDiscOfSection(11, 0), 0u);
    Ref ref = NewAssetRef();
    ref->SetPlacementFlag31(TRUE);
    EXPECT_EQ(ref->GetPlacementFlags(), 0x80000000u);
    EXPECT_FALSE(ref->HasSpecialLocation());
    ref->SetPlacementFlag31(FALSE);
    EXPECT_EQ(ref->GetPlacementFlags(), 0u);
}

TEST(AssetRefTest, PreferenceRanksAnswerTheirLowestBit)
{
    Ref ref = NewAssetRef();
    ref->SetDirectoryPreference(1, 2, TRUE);
    ref->SetDirectoryPreference(1, 1, TRUE);
    ref->SetDirectoryPreference(8, 0, TRUE);
    ref->SetDirectoryPreference(9, 0, TRUE);  // no such rank
    ref->SetDirectoryPreference(2, 3, TRUE);  // no such directory
    // Each rank has four bits, and choice c of rank r is bit 4 * (r - 1) + c. Rank 1 with
    // directories 1 and 2 gives 0x6, and rank 8 with directory 0 gives bit 28. Directory 3 has to
    // be turned away although it would fit, at bit 7 for rank 2.
    EXPECT_EQ(ref->GetDirectoryPreferences(), 0x10000006u);
    ref->SetTransportPreference(2, 3, TRUE);
    ref->SetTransportPreference(3, 1, TRUE);
    ref->SetTransportPreference(3, 2, TRUE);
    ref->SetTransportPreference(0, 0, TRUE);
    ref->SetTransportPreference(3, 4, TRUE);
    // Transports use the same layout with all four bits: rank 2 with 3 is bit 7, rank 3 with 1 and
    // 2 is bits 9 and 10, together 0x680. Transport 4 of rank 3 would land on bit 12, among the
    // next rank's bits, so it is dropped.
    EXPECT_EQ(ref->GetTransportPreferences(), 0x00000680u);
    struct Case {
        ULONG rank;
        ULONG directory;
        ULONG transport;
    };
    // Rank 1 holds directories 1 and 2 and answers 1. Ranks 0 and 9 do not exist and answer like
    // an empty rank, with 3 and 0.
    const Case cases[] = {{1, 1, 0}, {2, 3, 3}, {3, 3, 1}, {8, 0, 0}, {0, 3, 0}, {9, 3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ref->GetDirectoryPreference(c.rank), c.directory) << c.rank;
        EXPECT_EQ(ref->GetTransportPreference(c.rank), c.transport) << c.rank;
    }
    EXPECT_TRUE(ref->HasDirectoryPreference(1, 2));
    EXPECT_FALSE(ref->HasDirectoryPreference(1, 0));
    EXPECT_FALSE(ref->HasDirectoryPreference(1, 5));
    EXPECT_TRUE(ref->HasTransportPreference(3, 2));
    EXPECT_FALSE(ref->HasTransportPreference(3, 3));
    EXPECT_FALSE(ref->HasTransportPreference(9, 1));
    ref->SetDirectoryPreference(1, 1, FALSE);
    EXPECT_EQ(ref->GetDirectoryPreference(1), 2u);
    ref->ClearDirectoryPreferences();
    ref->ClearTransportPreferences();
    EXPECT_EQ(ref->GetDirectoryPreferences(), 0u);
    EXPECT_EQ(ref->GetTransportPreferences(), 0u);

    for (ULONG t = 0; t < 4; ++t)
        ref->SetTransport(t, TRUE);
    ref->SetTransport(4, TRUE);
    // Transports 0 to 3 are bits 3 to 6 of the byte, 0x78 in all; transport 4 would be bit 7 and
    // is ignored.
    EXPECT_EQ(ref->GetAvailability(), 0x78);
    ref->SetTransport(0, FALSE);
    EXPECT_FALSE(ref->HasTransport(0));
    EXPECT_TRUE(ref->HasTransport(3));
    EXPECT_FALSE(ref->HasTransport(4));
    EXPECT_FALSE(ref->IsInDirectory(0));
    EXPECT_FALSE(ref->IsInDirectory(3));
    ref->SetInDirectory(0, TRUE);
    ref->SetInDirectory(2, TRUE);
    ref->SetInDirectory(3, TRUE);
    // Directories 0 and 2 are bits 0 and 2, added to the 0x70 left by transports 1 to 3. Directory
    // 3 would fall on bit 3, which is transport 0's and was cleared above, so a missing range
    // check would show here as 0x7D.
    EXPECT_EQ(ref->GetAvailability(), 0x75);
    ref->SetInDirectory(2, FALSE);
    EXPECT_TRUE(ref->IsInDirectory(0));
    EXPECT_FALSE(ref->IsInDirectory(2));
    ref->SetRuntimeValue1(2);
    ref->SetRuntimeValue2(1);
    EXPECT_EQ(ref->GetRuntimeValue1(), 2u);
    EXPECT_EQ(ref->GetRuntimeValue2(), 1u);
}

// Changing the style or clearing a preference word changes the stored
// record, so each marks the reference changed and a commit keeps it.
TEST(AssetRefTest, ChangesOfStoredFieldsMarkTheReference)
{
    gdtest::GameWorld world;
    Ref               ref = NewAssetRef();
    ref->SetFile("a.mov");
    ref->SetDirectoryPreference(1, 1, TRUE);
    ref->SetTransportPreference(1, 2, TRUE);
    const QuorID id = world.Add(ref.m_pObject);
    struct Change {
        const char* name;
        void (*apply)(SLAssetRefCLASS&);
    };
    const Change changes[] = {
        {"SetStyle", [](SLAssetRefCLASS& r) { r.SetStyle(SLAssetRefCLASS::AStyle_None); }},
        {"ClearDirectoryPreferences", [](SLAssetRefCLASS& r) { r.ClearDirectoryPreferences(); }},
        {"ClearTransportPreferences", [](SLAssetRefCLASS& r) { r.ClearTransportPreferences(); }},
    };
    for (const auto& change : changes) {
        // Committing before each change takes the mark off the reference; without it the mark left
        // by the previous row would hide a setter that marks nothing.
        ASSERT_TRUE(world.Commit());
        ASSERT_EQ(ref->getDirtyState(), CQuorPersist::kClean) << change.name;
        change.apply(*ref.m_pObject);
        EXPECT_EQ(ref->getDirtyState(), CQuorPersist::kChanged) << change.name;
    }
    // Letting go of the reference first means the object found afterwards comes from the files and
    // not from this one. The last change was not committed in the loop, so reopening has to store
    // it.
    ref.Release();
    world.Reopen();
    ref = world.Find<SLAssetRefCLASS>(kSLAssetRefClass, id);
    ASSERT_NE(ref.m_pObject, nullptr);
    EXPECT_EQ(ref->GetStyle(), SLAssetRefCLASS::AStyle_None);
    // With no style the stored text is gone too: "a.mov" does not come back.
    EXPECT_STREQ(ref->GetData(), "");
    EXPECT_EQ(ref->GetDirectoryPreferences(), 0u);
    EXPECT_EQ(ref->GetTransportPreferences(), 0u);
}

// A stand-in for the title's directory texts.
struct TitleTexts {
    // The type has no base class; the setters that take it find these getters by name, so renaming
    // one breaks the call.
    StrNullCLASS GetAssetDirectory0() const { return "Assets"; }
    StrNullCLASS GetAssetDirectory1() const { return "Extra"; }
    StrNullCLASS GetAssetDirectory2() const { return ""; }
    StrNullCLASS GetRtspDirectory() const { return "media.example.org"; }
    StrNullCLASS GetHttpDirectory() const { return "www.example.org"; }
    StrNullCLASS GetFtpDirectory() const { return "files.example.org"; }
};

TEST(AssetRefTest, DirectoryAndServerTextsAreSharedByEveryReference)
{
    SLAssetRefCLASS::SetAssetDirectories(TitleTexts());
    SLAssetRefCLASS::SetTransportServers(TitleTexts());
    const char* const directories[] = {"Assets", "Extra", "", ""};
    for (ULONG d = 0; d < 4; ++d)
        EXPECT_STREQ(SLAssetRefCLASS::GetAssetDirectory(d), directories[d]) << d;
    const char* const servers[] = {"", "media.example.org", "www.example.org", "files.example.org", ""};
    const char* const prefixes[] = {"", "rtsp://", "http://", "ftp://", ""};
    for (ULONG t = 0; t < 5; ++t) {
        EXPECT_STREQ(SLAssetRefCLASS::GetTransportServer(t), servers[t]) << t;
        EXPECT_STREQ(SLAssetRefCLASS::GetTransportPrefix(t), prefixes[t]) << t;
    }
    // The texts belong to the class and outlive this test, so they are emptied for the tests that
    // run after it.
    SLAssetRefCLASS::SetAssetDirectories("", "", "");
    SLAssetRefCLASS::SetTransportServers("", "", "");
    EXPECT_STREQ(SLAssetRefCLASS::GetAssetDirectory(0), "");
    EXPECT_STREQ(SLAssetRefCLASS::GetTransportServer(1), "");
}

TEST(AssetRefTest, ACopyGetsItsOwnNameAndComparesEqual)
{
    gdtest::GameWorld world;
    Ref               source = NewAssetRef();
    source->SetFile("C:\\x.mov");
    source->SetName("ARef1");
    source->SetTriggerListDbId(300);
    source->SetPrimarySection(4, TRUE);
    source->SetAssetCategoryDbId(3);
    source->SetTransport(2, TRUE);
    source->SetDirectoryPreference(1, 0, TRUE);
    source->SetCached(TRUE);
    world.Add(source.m_pObject);

    Ref copy(new SLAssetRefCLASS(*source.m_pObject));
    EXPECT_STREQ(copy->GetName(), "ARef1");
    EXPECT_NE(copy->GetNameDbId(), 0u);
    EXPECT_NE(copy->GetNameDbId(), source->GetNameDbId()) << "a name object of its own";
    EXPECT_EQ(copy->GetTriggerListDbId(), 300u);
    EXPECT_STREQ(copy->GetData(), source->GetData());
    EXPECT_EQ(copy->GetDirectoryPreferences(), 0u) << "preferences are not copied";
    // The source's directory preference word is 0x1 and the copy's is 0, yet the two are equal;
    // comparing preferences would make this copy differ from its source.
    EXPECT_TRUE(*copy.m_pObject == *source.m_pObject) << "preferences are not compared";

    struct Change {
        const char* name;
        void (*apply)(SLAssetRefCLASS&);
    };
    // Each row alters one compared field alone in a fresh copy, so a field left out of the
    // comparison is named by its row. Assigning the source back must then overwrite that same
    // field.
    const Change changes[] = {
        {"data", [](SLAssetRefCLASS& r) { r.SetFile("C:\\y.mov"); }},
        {"name", [](SLAssetRefCLASS& r) { r.SetName("Other"); }},
        {"trigger list", [](SLAssetRefCLASS& r) { r.SetTriggerListDbId(301); }},
        {"placement", [](SLAssetRefCLASS& r) { r.SetPrimarySection(5, TRUE); }},
        {"category", [](SLAssetRefCLASS& r) { r.SetAssetCategoryDbId(4); }},
        {"style byte", [](SLAssetRefCLASS& r) { r.SetCached(FALSE); }},
        {"availability", [](SLAssetRefCLASS& r) { r.SetTransport(1, TRUE); }},
    };
    for (const auto& change : changes) {
        Ref other(new SLAssetRefCLASS(*source.m_pObject));
        change.apply(*other.m_pObject);
        EXPECT_TRUE(*other.m_pObject != *source.m_pObject) << change.name;
        *other.m_pObject = *source.m_pObject;
        EXPECT_TRUE(*other.m_pObject == *source.m_pObject) << change.name;
    }
    Ref assigned = NewAssetRef();
    assigned->SetTransportPreference(1, 1, TRUE);
    *assigned.m_pObject = *source.m_pObject;
    // Transport 1 at rank 1 is bit 1. The source's word is 0, so copying it would wipe this value.
    EXPECT_EQ(assigned->GetTransportPreferences(), 0x2u) << "fields not copied keep their values";
    // Assigning an object to itself must keep its name object; making a new one would show as
    // another ID.
    const QuorID idName = assigned->GetNameDbId();
    *assigned.m_pObject = *assigned.m_pObject;
    EXPECT_EQ(assigned->GetNameDbId(), idName);
    EXPECT_FALSE(source->IsGreaterThan(*assigned.m_pObject));
    EXPECT_FALSE(assigned->IsGreaterThan(*source.m_pObject));
}

}  // namespace
