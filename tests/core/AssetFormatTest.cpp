/*
 * Pins the lookup tables that give an asset format its name, its asset type and its file
 * extensions. The tests are driven by tables: a row is fed both to an AssetFormatCLASS object and
 * to the matching static function, and the two routes must agree. Codes past the end of the tables
 * and unknown extensions are covered as well, since they must give a defined answer.
 */
#include <gtest/gtest.h>

#include "lib/core/AssetFormatCLASS.h"

namespace {

using AF = AssetFormatCLASS;

TEST(AssetFormatTest, NamesAndTypesOfEveryCode)
{
    // The asset type is listed by hand because it does not follow from the name: HotFlic counts as
    // text, QuickTime Dialog as audio and Hotspots as unknown.
    struct Case {
        ULONG       format;
        const char* name;
        ULONG       type;
    };
    const Case cases[] = {
        {AF::AForm_AIFF, "AIFF", AF::AType_Audio},
        {AF::AForm_ASCII, "ASCII", AF::AType_Text},
        {AF::AForm_AVI, "AVI", AF::AType_Video},
        {AF::AForm_Binary, "Binary", AF::AType_Unknown},
        {AF::AForm_BMP, "BMP", AF::AType_Still},
        {AF::AForm_ColorRect, "Color/Rect", AF::AType_Still},
        {AF::AForm_Cursor, "Cursor", AF::AType_Still},
        {AF::AForm_Font, "Font", AF::AType_Text},
        {AF::AForm_GIF, "GIF", AF::AType_Still},
        {AF::AForm_Hotspots, "Hotspots", AF::AType_Unknown},
        {AF::AForm_HFF, "HFF", AF::AType_Unknown},
        {AF::AForm_HTML, "HTML", AF::AType_Text},
        {AF::AForm_Icon, "Icon", AF::AType_Still},
        {AF::AForm_ImageResource, "Image Resource", AF::AType_Still},
        {AF::AForm_JPEG, "JPEG", AF::AType_Still},
        {AF::AForm_MIDI, "MIDI", AF::AType_Audio},
        {AF::AForm_PatternResource, "Pattern Resource", AF::AType_Still},
        {AF::AForm_Palette, "Palette", AF::AType_Still},
        {AF::AForm_PicFlic, "PicFlic", AF::AType_Animation},
        {AF::AForm_PICT, "PICT", AF::AType_Still},
        {AF::AForm_QtAudio, "QuickTime Audio", AF::AType_Audio},
        {AF::AForm_QtDialog, "QuickTime Dialog", AF::AType_Audio},
        {AF::AForm_QtFlic, "QuickTime Flic", AF::AType_Video},
        {AF::AForm_QtMovie, "QuickTime Movie", AF::AType_Video},
        {AF::AForm_QtMusic, "QuickTime Music", AF::AType_Audio},
        {AF::AForm_SoundResource, "Sound Resource", AF::AType_Audio},
        {AF::AForm_StringColor, "String/Color", AF::AType_Text},
        {AF::AForm_Text, "Text", AF::AType_Text},
        {AF::AForm_HotFlic, "HotFlic", AF::AType_Text},
        {AF::AForm_Unicode, "Unicode", AF::AType_Text},
        {AF::AForm_WAV, "WAV", AF::AType_Audio},
        {AF::AForm_Unknown, "Unknown", AF::AType_Unknown},
        {32, "", AF::AType_Unknown},  // past the table
        {40, "", AF::AType_Unknown},
        {0xFFFFFFFFu, "", AF::AType_Unknown},
    };
    // Ties the table to the enumeration: Unknown is the last code, so the row with 32 is the first
    // value past it. If the codes are renumbered, the build stops here and the rows above need
    // another look.
    static_assert(AF::AForm_Unknown == 31);
    for (const auto& c : cases) {
        const AF af(c.format);
        // A code past the table is kept as given; only its name and type fall back. Code 40 stays
        // 40, has an empty name and the type Unknown, while the real code 31 is named "Unknown".
        EXPECT_EQ(af.GetFormat(), c.format);
        EXPECT_STREQ(af.GetFormatName(), c.name) << c.format;
        EXPECT_STREQ(AF::GetFormatName(c.format), c.name) << c.format;
        EXPECT_EQ(af.GetAssetType(), c.type) << c.format;
        // This shows only that both routes agree; the texts themselves are pinned in the next
        // test.
        EXPECT_STREQ(af.GetTypeName(), AF::GetTypeName(c.type)) << c.format;
    }
}

TEST(AssetFormatTest, NamesOfTheAssetTypes)
{
    // The position in the array is the type code, so the order matters. The empty text at index 6
    // stands for the first code past the last type.
    const char* const names[] = {"Audio", "Video", "Still", "Animation", "Text", "Unknown", ""};
    for (ULONG type = 0; type < std::size(names); ++type)
        EXPECT_STREQ(AF::GetTypeName(type), names[type]) << type;
    EXPECT_STREQ(AF::GetTypeName(0xFFFFFFFFu), "");
}

TEST(AssetFormatTest, DefaultCopyAndComparison)
{
    AF af;
    EXPECT_EQ(af.GetFormat(), AF::AForm_Unknown);
    EXPECT_STREQ(af.GetFormatName(), "Unknown");
    EXPECT_EQ(af.GetAssetType(), AF::AType_Unknown);
    // Changing the format changes the type with it, here from Unknown to Text.
    af.SetFormat(AF::AForm_HotFlic);
    EXPECT_EQ(af.GetAssetType(), AF::AType_Text);
    AF copy(af);
    EXPECT_TRUE(copy == af);
    EXPECT_FALSE(copy != af);
    // Assigning to the copy must leave af alone: af is still HotFlic, so the two now differ.
    copy = AF(AF::AForm_WAV);
    EXPECT_TRUE(copy != af);
    EXPECT_EQ(copy.GetFormat(), AF::AForm_WAV);
}

TEST(AssetFormatTest, FormatsOfExtensions)
{
    struct Case {
        const char* extension;
        ULONG       format;
    };
    // Case is ignored and leading dots are skipped, even two of them, but the rest must match as a
    // whole: "mo", "movx" and "m.ov" find nothing. Several extensions may share a format. Mind the
    // near twins: "ttf" is a font, "tff" is HotFlic.
    const Case cases[] = {
        {"mov", AF::AForm_QtMovie},
        {".MOV", AF::AForm_QtMovie},
        {"..mov", AF::AForm_QtMovie},
        {"MPG", AF::AForm_Unknown},
        {"", AF::AForm_Unknown},
        {".", AF::AForm_Unknown},
        {".bMp", AF::AForm_BMP},
        {"mo", AF::AForm_Unknown},
        {"movx", AF::AForm_Unknown},
        {"AIFF", AF::AForm_AIFF},
        {"aif", AF::AForm_AIFF},
        {"asc", AF::AForm_ASCII},
        {"avi", AF::AForm_AVI},
        {"bin", AF::AForm_Binary},
        {"raw", AF::AForm_Binary},
        {"dib", AF::AForm_BMP},
        {"cur", AF::AForm_Cursor},
        {"ttf", AF::AForm_Font},
        {"ttr", AF::AForm_Font},
        {"fon", AF::AForm_Font},
        {"fnt", AF::AForm_Font},
        {"fot", AF::AForm_Font},
        {"for", AF::AForm_Font},
        {"gif", AF::AForm_GIF},
        {"hot", AF::AForm_Hotspots},
        {"hff", AF::AForm_HFF},
        {"html", AF::AForm_HTML},
        {"htm", AF::AForm_HTML},
        {"ico", AF::AForm_Icon},
        {"jpeg", AF::AForm_JPEG},
        {"jpg", AF::AForm_JPEG},
        {"midi", AF::AForm_MIDI},
        {"mid", AF::AForm_MIDI},
        {"rmi", AF::AForm_MIDI},
        {"pal", AF::AForm_Palette},
        {"pff", AF::AForm_PicFlic},
        {"pic", AF::AForm_PICT},
        {"pct", AF::AForm_PICT},
        {"pict", AF::AForm_PICT},
        {"amv", AF::AForm_QtAudio},
        {"dmv", AF::AForm_QtDialog},
        {"nmv", AF::AForm_QtFlic},
        {"xmv", AF::AForm_QtMovie},
        {"moov", AF::AForm_QtMovie},
        {"mus", AF::AForm_QtMusic},
        {"mmv", AF::AForm_QtMusic},
        {"txt", AF::AForm_Text},
        {"xtx", AF::AForm_Text},
        {"text", AF::AForm_Text},
        {"tff", AF::AForm_HotFlic},
        {"uni", AF::AForm_Unicode},
        {"wav", AF::AForm_WAV},
        {"m.ov", AF::AForm_Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AF::GetFormatOfExtension(c.extension), c.format) << c.extension;
        // Building an object from the extension text must give the same code as the static lookup.
        EXPECT_EQ(AF(StrCLASS(c.extension)).GetFormat(), c.format) << c.extension;
    }
    // A default StrCLASS must be accepted like an empty text, giving Unknown.
    EXPECT_EQ(AF::GetFormatOfExtension(StrCLASS()), AF::AForm_Unknown) << "a null text";
}

}  // namespace
