/*
 * Checks the text in which an asset reference keeps its content, by setting it, comparing the
 * stored bytes and reading it back. An item is one length byte and that many characters, a number
 * is an item of decimal digits, and a long text is a number item with the count followed by the
 * characters. The items carry no type, so the style decides the layout and reads must follow the
 * order of the writes. A file reference holds its main path, any times and a reserved text, and
 * after these the location entries.
 */
#include <gtest/gtest.h>

#include <string>

#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/AssetFormatCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/gamedata/GameDataTexts.h"

// The data text of asset references: items byte for byte, the layouts of
// the styles, the per-location entries and the formats they give.
namespace {

using AF = AssetFormatCLASS;
using Ref = tPersistentRef<SLAssetRefCLASS>;

// The length comes from the data and not from a terminator, so a comparison covers the whole
// stored text.
std::string DataText(const SLAssetRefCLASS& ref)
{
    const CHAR* psz = ref.GetData();
    return std::string(psz, ref.GetData().GetLength());
}

// A file reference on discs 2 and 5 (primary sections 2 and 6) with
// entries for locations 2, 5 and 7.
Ref FileOnDiscs2And5()
{
    Ref ref = NewAssetRef();
    ref->SetPrimarySection(2, TRUE);
    ref->SetPrimarySection(6, TRUE);
    // The main path is set before the entries, because SetFile drops entries that the placement
    // does not select and would remove the one for location 7.
    ref->SetFile("C:\\main.mov");
    // The times are ten times the location plus one and two, so a time read back shows which entry
    // it came from.
    ref->AddLocation(2, "D:\\two.mov", 21, 22);
    ref->AddLocation(5, "D:\\five.mov", 51, 52);
    ref->AddLocation(7, "D:\\seven.mov", 71, 72);
    return ref;
}

TEST(AssetDataTest, AFilePathStoresBackslashesAs7F)
{
    Ref ref = NewAssetRef();
    ref->SetFile("C:\\a\\fileguy.mov");
    // The path has 16 characters, and the count "16" is itself an item of two digits, hence the
    // leading 2. The literals are split after each 0x7F because a hex escape would swallow a
    // following "a" or "f" as another digit.
    const std::string expected = std::string("\x02"
                                             "16") +  // long text: number item "16"
                                 "C:\x7F"
                                 "a\x7F"
                                 "fileguy.mov" +  // the path, "\" as 0x7F
                                 "\x01"
                                 "0";  // reserved long text: "0", no bytes
    EXPECT_EQ(DataText(*ref.m_pObject), expected);
    EXPECT_EQ(ref->GetStyle(), SLAssetRefCLASS::AStyle_File);
    StrNullCLASS  path;
    // The times start at 7 and 8 so that a write to them would show.
    MilliSecCLASS start(7);
    MilliSecCLASS end(8);
    ref->GetFileName(path, &start, &end);
    EXPECT_STREQ(path, "C:\\a\\fileguy.mov");
    EXPECT_EQ(start.Get(), 7u) << "a plain file reference leaves the times alone";
    EXPECT_EQ(end.Get(), 8u);
    EXPECT_FALSE(ref->IsResource());
    EXPECT_TRUE(ref->IsFile());
    EXPECT_EQ(ref->GetType(), AF::AType_Video);
}

TEST(AssetDataTest, AFileWithTimesGivesBothBack)
{
    Ref ref = NewAssetRef();
    ref->SetFileStartEnd("x\\f.wav", MilliSecCLASS(1234), MilliSecCLASS(4321));
    // The times stand between the path and the reserved text, each as an item of four digits. The
    // path counts 7 characters, its backslash being one byte in either form.
    const std::string expected = std::string("\x01"
                                             "7"  // long text: 7 bytes
                                             "x\x7F"
                                             "f.wav") +  // the path
                                 "\x04"
                                 "1234"  // start ms
                                 "\x04"
                                 "4321"  // end ms
                                 "\x01"
                                 "0";  // reserved, empty
    EXPECT_EQ(DataText(*ref.m_pObject), expected);
    StrNullCLASS  path;
    MilliSecCLASS start;
    MilliSecCLASS end;
    ref->GetFileName(path, &start, &end);
    EXPECT_STREQ(path, "x\\f.wav");
    EXPECT_EQ(start.Get(), 1234u);
    EXPECT_EQ(end.Get(), 4321u);
    ref->GetFileName(path);  // null times are allowed
    EXPECT_EQ(ref->GetStyle(), SLAssetRefCLASS::AStyle_FileStartEnd);
    EXPECT_EQ(ref->GetType(), AF::AType_Audio);
}

TEST(AssetDataTest, AStringKeepsItsBackslashAndAColourItsRectangle)
{
    Ref ref = NewAssetRef();
    ref->SetString("a\\b", {255, 0, 17}, RectCLASS(1, 2, 3, -4));
    // Only file paths have their backslashes replaced, so this text keeps its own and counts 3
    // characters. A minus sign is part of the digits, which gives -4 a length of 2.
    const std::string expected = std::string("\x01"
                                             "3"
                                             "a\\b") +  // long text, "\" kept
                                 "\x03"
                                 "255\x01"
                                 "0\x02"
                                 "17" +  // red, green, blue
                                 "\x01"
                                 "1\x01"
                                 "2\x01"
                                 "3\x02"
                                 "-4";  // left, top, right, bottom
    EXPECT_EQ(DataText(*ref.m_pObject), expected);
    StrNullCLASS              text;
    SLAssetRefCLASS::RgbBytes rgb;
    RectCLASS                 rc;
    ref->GetString(text, rgb, rc);
    EXPECT_STREQ(text, "a\\b");
    EXPECT_EQ(rgb, (SLAssetRefCLASS::RgbBytes{255, 0, 17}));
    EXPECT_EQ(rc, RectCLASS(1, 2, 3, -4));
    EXPECT_EQ(ref->GetType(), AF::AType_Text);

    // The new colour replaces the whole text: no string is left in front, and the data starts with
    // the red item. The variables still hold the values of the string, so the reads below have to
    // overwrite them.
    ref->SetColor({1, 2, 3}, RectCLASS(-10, 0, 640, 480));
    EXPECT_EQ(DataText(*ref.m_pObject), std::string("\x01"
                                                    "1\x01"
                                                    "2\x01"
                                                    "3\x03"
                                                    "-10\x01"
                                                    "0\x03"
                                                    "640\x03"
                                                    "480"));
    ref->GetColor(rgb, rc);
    EXPECT_EQ(rgb, (SLAssetRefCLASS::RgbBytes{1, 2, 3}));
    EXPECT_EQ(rc, RectCLASS(-10, 0, 640, 480));
    EXPECT_EQ(ref->GetStyle(), SLAssetRefCLASS::AStyle_Color);
    EXPECT_EQ(ref->GetType(), AF::AType_Still);
}

// A font as the layer above holds one: made from a character set (0 gives
// the default font), or named after it is made.
struct StandInFont {
    explicit StandInFont(ULONG ulCharSetIn = 0) : ulCharSet(ulCharSetIn) {}

    ULONG       ulCharSet;
    std::string strFace = "default";
};

TEST(AssetDataTest, FontsAreNotStoredAndReadAsTheDefault)
{
    Ref ref = NewAssetRef();
    ref->SetString("text", {1, 2, 3}, RectCLASS(0, 0, 10, 10));
    const std::string before = DataText(*ref.m_pObject);
    StandInFont       fnt(1);
    fnt.strFace = "Courier New";
    // Nothing is written for a font, so the data of a string still ends with its rectangle.
    ref->AppendFont(fnt);
    EXPECT_EQ(DataText(*ref.m_pObject), before);
    // The caller's own object is returned after being reset: the character set goes from 1 to 0
    // and the face name back to that of a newly made font.
    EXPECT_EQ(&ref->GetFont(fnt), &fnt);
    EXPECT_EQ(fnt.ulCharSet, 0u);
    EXPECT_EQ(fnt.strFace, "default");
    EXPECT_EQ(DataText(*ref.m_pObject), before);
}

TEST(AssetDataTest, ResourceTypesByTheirNumbers)
{
    Ref ref = NewAssetRef();
    ref->SetResource(300, ResourceTypeCLASS(ResourceTypeCLASS::RType_Bitmap));
    EXPECT_EQ(DataText(*ref.m_pObject), std::string("\x01"
                                                    "4"  // RType number of a bitmap
                                                    "\x03"
                                                    "300"));  // resource id
    EXPECT_TRUE(ref->IsResource());
    EXPECT_EQ(ref->GetType(), AF::AType_Still);
    // The number is the item as stored, and winType is what MacGetResourceType gives after reading
    // it.
    struct Case {
        const char* number;
        ULONG       winType;
    };
    // The stored numbers are not the resource numbers themselves: "4" gives 2 and "1" gives 3. A
    // number without a type gives 0, which differs from text that is no number: "x" counts as "0"
    // and so gives 1.
    const Case cases[] = {
        {"0", 1},
        {"1", 3},
        {"2", 8},
        {"4", 2},
        {"6", 6},
        {"8", 0},
        {"3", 0},
        {"5", 0},
        {"7", 0},
        {"9", 0},
        {"-1", 0},
        {"x", 1},  // not a number: reads as 0, a cursor
    };
    for (const auto& c : cases) {
        // Setting the style also empties the data. Without it the items of this case would follow
        // those of the one before, and GetResource would read the old ones again.
        ref->SetStyle(SLAssetRefCLASS::AStyle_ResourceId);
        ref->AppendItem(c.number);
        ref->AppendULongNumber(77);
        // The type starts at 99 so that a read that leaves it alone is noticed. The id 77 must
        // come back even when the type number is unknown.
        ResourceTypeCLASS type(ULONG{99});
        EXPECT_EQ(ref->GetResource(type), 77u) << c.number;
        EXPECT_EQ(type.MacGetResourceType(), c.winType) << c.number;
    }
    ref->SetResource(12, ResourceTypeCLASS(ResourceTypeCLASS::RType_Cursor));
    ResourceTypeCLASS type(ULONG{0});
    EXPECT_EQ(ref->GetResource(type), 12u);
    EXPECT_EQ(type.GetResourceType(), ResourceTypeCLASS::RType_Cursor);
    EXPECT_EQ(ref->GetAssetFormat(), AF::AForm_Cursor);
}

TEST(AssetDataTest, SettingAFileKeepsTheEntriesThePlacementSelects)
{
    struct Entry {
        LONG        location;
        const char* path;  // "" when there is none
        ULONG       start;
    };
    Ref         ref = FileOnDiscs2And5();
    // Location -1 asks for the first entry, here the one for location 2, while -2 and 0 find
    // nothing.
    const Entry before[] = {{2, "D:\\two.mov", 21}, {5, "D:\\five.mov", 51}, {7, "D:\\seven.mov", 71}, {4, "", 0},  // the scan stops at 5
                            {-1, "D:\\two.mov", 21},
                            {-2, "", 0},
                            {0, "", 0}};
    // Reads the entry of one location from the reference as it is at the time of the call. The
    // times start at 99, so a missing entry has to set them to 0 and not just leave them.
    auto        check = [&](const Entry& e) {
        StrNullCLASS path;
        ULONG        start = 99;
        ULONG        end = 99;
        ref->GetLocationPath(path, e.location, &start, &end);
        EXPECT_STREQ(path, e.path) << e.location;
        EXPECT_EQ(start, e.start) << e.location;
        // A start of 0 marks a missing entry in these tables, so a real entry listed here needs
        // another start; its end is one more.
        EXPECT_EQ(end, e.start == 0 ? 0 : e.start + 1) << e.location;
    };
    for (const auto& e : before)
        check(e);

    // The placement covers discs 2 and 5, so their entries move over to the new main path and the
    // one for location 7 is dropped.
    ref->SetFile("C:\\new.mov");
    const Entry after[] = {{2, "D:\\two.mov", 21}, {5, "D:\\five.mov", 51}, {7, "", 0}};
    for (const auto& e : after)
        check(e);
    StrNullCLASS path;
    ref->GetFileName(path);
    EXPECT_STREQ(path, "C:\\new.mov");

    // Adding an entry does not ask the placement: location 7 is accepted again although its disc
    // is not selected.
    ref->AddLocation(7, "E:\\again.mov", 71, 72);
    const Entry added[] = {{2, "D:\\two.mov", 21}, {5, "D:\\five.mov", 51}, {7, "E:\\again.mov", 71}};
    for (const auto& e : added)
        check(e);
    // The format comes from the extension of the entry's own path. Location 3 has no entry, and
    // the main path does not stand in for it.
    EXPECT_EQ(ref->GetLocationAssetFormat(7), AF::AForm_QtMovie);
    EXPECT_EQ(ref->GetLocationAssetFormat(3), AF::AForm_Unknown);

    ref->ClearLocations();
    check({2, "", 0});
    ref->GetFileName(path);
    EXPECT_STREQ(path, "C:\\new.mov");
}

TEST(AssetDataTest, AddingALocationToAnotherStyleMakesAFileReference)
{
    Ref ref = NewAssetRef();
    ref->SetString("text", {}, RectCLASS());
    // A string has no place for entries, so its content is thrown away and an empty main path and
    // reserved text are written first. Readers then find the entry where they expect it in a file
    // reference.
    ref->AddLocation(4, "D:\\four.avi", 0, 9);
    EXPECT_EQ(ref->GetStyle(), SLAssetRefCLASS::AStyle_File);
    EXPECT_EQ(DataText(*ref.m_pObject), std::string("\x01"
                                                    "0"  // empty main path
                                                    "\x01"
                                                    "0"  // reserved
                                                    "\x01"
                                                    "4"  // location 4
                                                    "\x02"
                                                    "11"
                                                    "D:\x7F"
                                                    "four.avi"  // its path
                                                    "\x01"
                                                    "0"  // start
                                                    "\x01"
                                                    "9"));  // end
    // A file reference with times keeps its style when an entry is added; otherwise the times 5
    // and 6 would not come back.
    ref->SetFileStartEnd("a.mov", MilliSecCLASS(5), MilliSecCLASS(6));
    ref->AddLocation(8, "b.mov", 0, 0);
    MilliSecCLASS start;
    MilliSecCLASS end;
    StrNullCLASS  path;
    ref->GetFileName(path, &start, &end);
    EXPECT_STREQ(path, "a.mov");
    EXPECT_EQ(start.Get(), 5u);
    EXPECT_EQ(end.Get(), 6u);
    // The entry's times are optional for the caller, as they are for GetFileName.
    ref->GetLocationPath(path, 8);
    EXPECT_STREQ(path, "b.mov");
}

TEST(AssetDataTest, FormatsOfStylesAndExtensions)
{
    Ref ref = NewAssetRef();
    EXPECT_EQ(ref->GetAssetFormat(), AF::AForm_Unknown);
    EXPECT_EQ(ref->GetType(), AF::AType_Unknown);
    struct Case {
        const char* path;
        ULONG       format;
    };
    // Case does not matter in an extension, and a doubled dot in front of it is accepted. In
    // "a.b\c" the dot belongs to the directory, so the file has no extension.
    const Case cases[] = {
        {"C:\\x.MOV", AF::AForm_QtMovie},
        {"pic.pct", AF::AForm_PICT},
        {"noext", AF::AForm_Unknown},
        {"a.b\\c", AF::AForm_Unknown},
        {"", AF::AForm_Unknown},
        {"clip..wav", AF::AForm_WAV},
    };
    for (const auto& c : cases) {
        ref->SetFile(c.path);
        EXPECT_EQ(ref->GetAssetFormat(), c.format) << c.path;
        // The main path has a format in some of these cases, but it is not used for a location
        // without an entry.
        EXPECT_EQ(ref->GetLocationAssetFormat(-1), AF::AForm_Unknown) << "no entry";
    }
    ref->SetString("t", {}, RectCLASS());
    EXPECT_EQ(ref->GetAssetFormat(), AF::AForm_Text);
    // For a text the location makes no difference: the format is that of the style, though no
    // entry exists.
    EXPECT_EQ(ref->GetLocationAssetFormat(1), AF::AForm_Text);
    ref->SetColor({}, RectCLASS());
    EXPECT_EQ(ref->GetAssetFormat(), AF::AForm_ColorRect);
    for (ULONG style : {2u, 6u, 7u}) {
        ref->SetStyle(style);
        EXPECT_EQ(ref->GetAssetFormat(), AF::AForm_Unknown) << style;
        EXPECT_EQ(ref->GetType(), AF::AType_Unknown) << style;
    }
    // Leading dots are skipped, so a caller may pass the extension with or without them.
    EXPECT_EQ(SLAssetRefCLASS::GetAssetFormatOfExtension("..mov"), AF::AForm_QtMovie);
    EXPECT_EQ(SLAssetRefCLASS::GetAssetFormatOfExtension("MPG"), AF::AForm_Unknown);
}

TEST(AssetDataTest, NumbersRoundTripThroughTheirItems)
{
    Ref ref = NewAssetRef();
    ref->SetStyle(SLAssetRefCLASS::AStyle_None);
    // The values lie at or near the ends of their ranges, which gives the longest digits: 11
    // characters with the minus sign, then 10 and 5.
    ref->AppendLongNumber(-2147483647);
    ref->AppendULongNumber(4294967295u);
    ref->AppendUShortNumber(65535);
    ref->AppendMilliSec(MilliSecCLASS(42));
    // A single character is stored bare, without a length byte, so it can be read back only by
    // ReadChar at the right place.
    ref->AppendChar('!');
    ref->AppendLongItem("");
    EXPECT_EQ(DataText(*ref.m_pObject), std::string("\x0B"
                                                    "-2147483647"
                                                    "\x0A"
                                                    "4294967295"
                                                    "\x05"
                                                    "65535"
                                                    "\x02"
                                                    "42"
                                                    "!"
                                                    "\x01"
                                                    "0"));
    // Each read moves this position past what it took, so the reads have to come in the order of
    // the appends above.
    ULONG pos = 0;
    EXPECT_EQ(ref->ReadLongNumber(pos), -2147483647);
    EXPECT_EQ(ref->ReadULongNumber(pos), 4294967295u);
    EXPECT_EQ(ref->ReadUShortNumber(pos), 65535u);
    EXPECT_EQ(ref->ReadMilliSec(pos).Get(), 42u);
    EXPECT_EQ(ref->ReadChar(pos), '!');
    EXPECT_STREQ(ref->ReadLongItem(pos), "");
    // Ending exactly at the length shows that the reads used up all the bytes. The reads after it
    // give zero or an empty text and leave the position where it is.
    EXPECT_EQ(pos, ref->GetData().GetLength());
    EXPECT_EQ(ref->ReadChar(pos), 0) << "past the end";
    EXPECT_STREQ(ref->ReadItem(pos), "");
    EXPECT_EQ(pos, ref->GetData().GetLength());
    EXPECT_FALSE(ref->AppendItem(StrCLASS('x', 256))) << "one length byte holds at most 255";
    EXPECT_TRUE(ref->AppendItem(StrCLASS('x', 255)));
}

// Data that does not match its pattern reads as empty items and zeros, and
// no read leaves the data.
TEST(AssetDataTest, TruncatedItemsReadAsEmptyAndStopAtTheEnd)
{
    struct Case {
        const char* name;
        std::string data;
        const char* path;    // GetFileName
        ULONG       format;  // as a file reference
    };
    // The first length byte promises 9 characters where 2 follow, and the first count promises 99
    // where 3 follow. In the cut entry the path "a.mov" and the reserved text are whole, location
    // 2 is readable, and its path item then promises 5 bytes that are not there. The huge count is
    // the largest 32-bit value: added to a 32-bit position it would wrap round, and an end check
    // made by adding would let it through.
    const Case cases[] = {
        {"empty", "", "", AF::AForm_Unknown},
        {"length past the end", "\x09"
                                "12",
         "", AF::AForm_Unknown},
        {"long text past the end", "\x02"
                                   "99abc",
         "", AF::AForm_Unknown},
        {"count not a number", "\x02"
                               "zz"
                               "abc",
         "", AF::AForm_Unknown},
        {"whole path, entries cut", std::string("\x01"
                                                "5a.mov\x01"
                                                "0\x01"
                                                "2\x05"),
         "a.mov", AF::AForm_QtMovie},
        {"huge count", "\x0A"
                       "4294967295x",
         "", AF::AForm_Unknown},
    };
    for (const auto& c : cases) {
        Ref ref = NewAssetRef();
        ref->SetStyle(SLAssetRefCLASS::AStyle_File);
        // AppendChar adds no length byte, so the broken data goes in exactly as written in the
        // table.
        for (const char ch : c.data)
            ref->AppendChar(ch);
        StrNullCLASS path;
        ref->GetFileName(path);
        EXPECT_STREQ(path, c.path) << c.name;
        EXPECT_EQ(ref->GetAssetFormat(), c.format) << c.name;
        // Location 2 is the one whose entry is cut short, and -1 asks for the first entry. Both
        // must read as missing, with the start set back from 1 to 0.
        for (LONG location : {-1, 0, 2, 9}) {
            ULONG start = 1;
            ref->GetLocationPath(path, location, &start);
            EXPECT_STREQ(path, "") << c.name;
            EXPECT_EQ(start, 0u) << c.name;
        }
        SLAssetRefCLASS::RgbBytes rgb{9, 9, 9};
        RectCLASS                 rc(1, 1, 1, 1);
        StrNullCLASS              text;
        // These readers expect other layouts than the one stored. Their results are not compared;
        // the calls only have to come back from data that does not fit them.
        ref->GetString(text, rgb, rc);
        ref->GetColor(rgb, rc);
        ResourceTypeCLASS type(ULONG{5});
        ref->GetResource(type);
        ULONG pos = 0;
        // Eight reads are more than any of these texts has items, so the later ones start at the
        // end and must not move beyond it.
        for (int i = 0; i < 8; ++i)
            ref->ReadLongItem(pos);
        EXPECT_LE(pos, ref->GetData().GetLength()) << c.name;
    }
}

}  // namespace
