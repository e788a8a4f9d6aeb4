#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/text/FontFinder.h"
#include "host/text/Fonts.h"
#include "host/text/TextServices.h"
#include "tests/support/TestSupport.h"

namespace {

using host::text::Font;
using host::text::LogFont;

// A negative height asks for the size of the characters, a positive one for the height of the
// whole cell. The weight is 700 for bold and 400 otherwise, the values that the metrics report
// back.
LogFont Request(const std::string& face, std::int32_t height, bool bold = false, bool italic = false)
{
    LogFont request;
    request.faceName = face;
    request.height = height;
    request.weight = bold ? 700 : 400;
    request.italic = italic;
    return request;
}

struct HeightCase {
    const char*  face;
    std::int32_t height;
    bool         bold;
    bool         italic;
};

// Runs the same metric checks over several faces, sizes and styles.
class FontHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(FontHeight, CharacterHeightIsTheEm)
{
    const HeightCase& c = GetParam();
    // The height is negated here, so the cases list plain character sizes.
    auto              font = Font::Create(Request(c.face, -c.height, c.bold, c.italic));
    ASSERT_NE(font, nullptr);
    const auto& m = font->Metrics();
    // The cell is the em plus the internal leading. For a request of -52 the cell may be taller
    // than 52, but without its leading it must be exactly 52.
    EXPECT_EQ(m.height - m.internalLeading, c.height);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GE(m.internalLeading, 0);
    EXPECT_GE(m.externalLeading, 0);
    EXPECT_EQ(m.weight, c.bold ? 700 : 400);
    EXPECT_EQ(m.italic, c.italic);
    // The font reports the face that was asked for, not the family of the file that stands in for
    // it.
    EXPECT_EQ(font->FaceName(), c.face);
}

INSTANTIATE_TEST_SUITE_P(Faces, FontHeight,
                         ::testing::Values(HeightCase{"Arial", 52, false, true}, HeightCase{"Arial", 12, false, false},
                                           HeightCase{"Times New Roman", 20, true, false},
                                           HeightCase{"Courier New", 16, true, true}));

TEST(Font, CellHeightIncludesInternalLeading)
{
    // With a positive height the leading is part of the 30, where -30 would put it on top. A
    // difference of one pixel is allowed.
    auto font = Font::Create(Request("Arial", 30));
    ASSERT_NE(font, nullptr);
    EXPECT_NEAR(font->Metrics().height, 30, 1);
}

TEST(Font, UnknownAndEmptyNamesGetTheDefaultFace)
{
    EXPECT_EQ(Font::Create(Request("No Such Face", -12))->FaceName(), "Arial");
    EXPECT_EQ(Font::Create(Request("", -12))->FaceName(), "Arial");
}

TEST(Font, GlyphsAreOneBitAndCached)
{
    auto font = Font::Create(Request("Arial", -24));
    ASSERT_NE(font, nullptr);
    // The reference is used again after other glyphs have been made, so adding a glyph to the
    // cache must not move the ones already there.
    const host::text::Glyph& glyph = font->GlyphOf('H');
    EXPECT_GT(glyph.width, 0);
    EXPECT_GT(glyph.advance, glyph.width / 2);
    for (std::uint8_t bit : glyph.bits)
        EXPECT_LE(bit, 1);
    // Comparing addresses shows that the second request returns the cached glyph and not an equal
    // copy.
    EXPECT_EQ(&font->GlyphOf('H'), &glyph);
    const auto& space = font->GlyphOf(' ').bits;
    EXPECT_EQ(std::count(space.begin(), space.end(), 1), 0);  // no ink
    EXPECT_EQ(font->TextWidth("HH"), 2 * glyph.advance);
    EXPECT_EQ(font->TextWidth(""), 0);
}

// Fonts made of one file, alive together, each draw at their own size, as
// each did alone.
TEST(Font, FontsOfOneFileKeepTheirOwnSizes)
{
    const std::int32_t heights[] = {-12, -30, -18};
    auto               drawn = [](const Font& font) { return font.Metrics().height; };
    std::string        alone[3];
    // Turns glyphs into one string of width, height, advance and raw bits, so that a single
    // comparison covers the shape as well as the measures.
    auto               text = [](Font& font, const char* chars) {
        std::string out;
        for (const char* c = chars; *c != 0; ++c) {
            const host::text::Glyph& glyph = font.GlyphOf(static_cast<std::uint8_t>(*c));
            out += std::to_string(glyph.width) + 'x' + std::to_string(glyph.height) + '+' +
                   std::to_string(glyph.advance) + std::string(glyph.bits.begin(), glyph.bits.end());
        }
        return out;
    };
    for (int i = 0; i < 3; ++i) {
        // Each font is made after a reset and destroyed at the end of its round, so no other size
        // can influence these reference results.
        host::text::ResetTextServices();
        auto font = Font::Create(Request("Arial", heights[i]));
        ASSERT_NE(font, nullptr);
        alone[i] = std::to_string(drawn(*font)) + text(*font, "Hg");
    }
    host::text::ResetTextServices();
    std::unique_ptr<Font> fonts[3];
    for (int i = 0; i < 3; ++i)
        fonts[i] = Font::Create(Request("Arial", heights[i]));
    // Glyphs asked for in turns, none cached before.
    std::string together[3];
    // All three fonts draw H before any of them draws g, so the size changes between one glyph and
    // the next. If the size were a setting of the shared font file that was not renewed for each
    // glyph, the g of the first font would come out at the size of the last one.
    for (int i = 0; i < 3; ++i)
        together[i] = std::to_string(drawn(*fonts[i])) + text(*fonts[i], "H");
    for (int i = 0; i < 3; ++i)
        together[i] += text(*fonts[i], "g");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(together[i], alone[i]) << heights[i];
}

TEST(Font, StockFontsHaveASixteenPixelCell)
{
    auto system = Font::CreateStock(host::text::StockFont::System);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Metrics().height, 16);
    EXPECT_EQ(system->Metrics().weight, 700);
    auto fixed = Font::CreateStock(host::text::StockFont::SystemFixed);
    ASSERT_NE(fixed, nullptr);
    // Equal widths for the narrowest and the widest letters show that the font has a fixed pitch.
    EXPECT_EQ(fixed->TextWidth("iii"), fixed->TextWidth("WWW"));
}

struct FindCase {
    const char* family;
    bool        bold;
    bool        italic;
    const char* file;
};

// Takes the finder as it is, with no folders given, so it searches the fonts installed on the
// machine.
class FontFinderDesktop : public ::testing::TestWithParam<FindCase> {};

// The desktop's configuration finds the same files the standard faces have
// always used, wherever they are installed.
TEST_P(FontFinderDesktop, FindsTheFaceOfTheStyle)
{
    const FindCase&        c = GetParam();
    host::text::FontFinder finder;
    const auto             found = finder.Find(c.family, c.bold, c.italic, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(std::filesystem::path(found->path).filename(), c.file);
    EXPECT_EQ(found->bold, c.bold);
    EXPECT_EQ(found->italic, c.italic);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FontFinderDesktop,
    ::testing::Values(FindCase{"Liberation Sans", false, false, "LiberationSans-Regular.ttf"},
                      FindCase{"Liberation Sans", true, true, "LiberationSans-BoldItalic.ttf"},
                      FindCase{"Liberation Serif", true, false, "LiberationSerif-Bold.ttf"},
                      FindCase{"Liberation Mono", false, true, "LiberationMono-Italic.ttf"},
                      FindCase{"DejaVu Sans", false, false, "DejaVuSans.ttf"},
                      FindCase{"DejaVu Sans", true, false, "DejaVuSans-Bold.ttf"},
                      FindCase{"DejaVu Serif", false, true, "DejaVuSerif-Italic.ttf"},
                      FindCase{"DejaVu Sans Mono", false, false, "DejaVuSansMono.ttf"}));

TEST(FontFinder, FindsAFamilyInTheFoldersGivenUnderAnyFileName)
{
    testsupport::TempDir dir;
    // The new file name says nothing about the family, so the finder has to learn it from the font
    // itself.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir.Path() / "plain.ttf");
    // This sets the folders for Font::Create, used at the end of the test; the finder below is
    // given its own.
    host::text::UseFontFolders({dir.Path()});
    host::text::FontFinder finder;
    finder.UseFolders({dir.Path()});
    const auto found = finder.Find("DejaVu Sans", true, false, false);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->path, (dir.Path() / "plain.ttf").string());
    EXPECT_FALSE(found->bold);  // the regular face stands in; bold is made up
    // With the last argument true the style must really exist: the folder holds just the regular
    // face, so a bold request finds nothing, while the same request with false was given the
    // regular one.
    EXPECT_FALSE(finder.Find("DejaVu Sans", true, false, true).has_value());
    EXPECT_FALSE(finder.Find("Liberation Sans", false, false, false).has_value());

    // The standard face falls to its second stand-in, found there.
    auto font = Font::Create(Request("Arial", -12, true));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FaceName(), "Arial");
    // The font reports the weight asked for although its file is the regular face.
    EXPECT_EQ(font->Metrics().weight, 700);
}

struct MissingCase {
    const char* face;
    const char* line;
};

class FontMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(FontMissing, NamesTheFaceOnceAndGivesNoFont)
{
    testsupport::TempDir dir;
    host::text::UseFontFolders({dir.Path()});
    const MissingCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Font::Create(Request(c.face, -12)), nullptr);
    // The second request differs in size and weight, yet it must not print again: the report is
    // made once for a face. The comparison covers the whole captured output, so any further line
    // fails the test.
    EXPECT_EQ(Font::Create(Request(c.face, -14, true)), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FontMissing,
    ::testing::Values(
        MissingCase{"Times New Roman",
                    "skyloom: no font found for the face \"Times New Roman\": install Liberation Serif or DejaVu Serif"},
        MissingCase{"Typist", "skyloom: no font found for the face \"Typist\" (shown as Arial): install Liberation "
                              "Sans or DejaVu Sans"}));

TEST(FontResource, AddedFileMakesItsFaceLoadable)
{
    testsupport::TempDir dir;
    const auto           copy = dir.Path() / "Dlg.ttr";
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", copy);
    // Before the file is added the name is unknown and falls back to Arial, and it does so again
    // once the file is removed. This shows that the added file alone makes the face available.
    EXPECT_EQ(Font::Create(Request("DejaVu Sans Mono", -12))->FaceName(), "Arial");
    // Returns the number of fonts added. The ending .ttr does not matter, since the content
    // decides.
    EXPECT_EQ(host::text::AddFontResource(copy.string()), 1);
    EXPECT_EQ(Font::Create(Request("DejaVu Sans Mono", -12))->FaceName(), "DejaVu Sans Mono");
    EXPECT_TRUE(host::text::RemoveFontResource(copy.string()));
    // The file was already removed by the line above, so a second removal has nothing to take
    // away.
    EXPECT_FALSE(host::text::RemoveFontResource(copy.string()));
    EXPECT_EQ(Font::Create(Request("DejaVu Sans Mono", -12))->FaceName(), "Arial");
}

TEST(FontResource, ANonFontAddsNothing)
{
    testsupport::TempDir dir;
    const auto           path = dir.Write("Bad.ttr", "not a font at all");
    EXPECT_EQ(host::text::AddFontResource(path.string()), 0);
    EXPECT_EQ(host::text::AddFontResource((dir.Path() / "missing.ttf").string()), 0);
    EXPECT_EQ(host::text::AddFontResource(dir.Path().string()), 0) << "a folder";
    // A font file cut short.
    const std::string whole = testsupport::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // One cut leaves just the first bytes and the other a longer part of the file; neither may
    // count as a font.
    for (std::size_t length : {std::size_t{12}, std::size_t{4096}}) {
        const auto cut = dir.Write("Cut" + std::to_string(length) + ".ttr", whole.substr(0, length));
        EXPECT_EQ(host::text::AddFontResource(cut.string()), 0) << length;
    }
    // None of the failed calls may leave an entry behind.
    EXPECT_EQ(host::text::AddedFontFiles(), 0u);
}

}  // namespace
