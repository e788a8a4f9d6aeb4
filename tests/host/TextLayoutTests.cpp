/*
 * Checks how LayOutText splits a string into lines under wrapping, explicit line breaks and
 * ampersand prefixes. Each row gives a text, format flags and a width in characters; the one
 * parameterised test multiplies that width by the advance of a fixed-pitch face and compares the
 * resulting lines, in order, with the expected ones.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/text/TextLayout.h"

namespace text_layout_tests {

namespace {

using namespace host::text;

struct LayoutCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char*              name;
    const char*              text;
    std::uint32_t            format;
    std::int32_t             widthInChars;
    std::vector<std::string> lines;
};

class TextLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayout, BreaksAsExpected)
{
    // A fixed-pitch face, so that widths count characters.
    LogFont request;
    request.faceName = "Courier New";
    request.height = -16;
    auto font = Font::Create(request);
    ASSERT_NE(font, nullptr);
    const std::int32_t       advance = font->GlyphOf('x').advance;
    const LayoutCase&        c = GetParam();
    const auto               lines = LayOutText(c.text, c.format, c.widthInChars * advance, *font);
    std::vector<std::string> texts;
    for (const TextLine& line : lines) {
        texts.push_back(line.text);
        // The width belongs to the text as returned, after blanks and prefixes are dropped: "File
        // &Edit" is 10 advances wide.
        EXPECT_EQ(line.width, static_cast<std::int32_t>(line.text.size()) * advance) << line.text;
    }
    EXPECT_EQ(texts, c.lines);
}

// The limit is inclusive: "one two" fits in 7, while at 8 adding "three" would need 13 and wraps.
// A word is not split, so "verylongword" overflows a limit of 5 on its own line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayout,
    ::testing::Values(
        LayoutCase{"Empty", "", DT_WORDBREAK, 10, {}},
        LayoutCase{"OneLineFits", "one two", DT_WORDBREAK, 10, {"one two"}},
        LayoutCase{"WrapsAtTheBlank", "one two three", DT_WORDBREAK, 8, {"one two", "three"}},
        LayoutCase{"ExactFitStays", "one two", DT_WORDBREAK, 7, {"one two"}},
        LayoutCase{"BlanksAtTheWrapDrop", "one    two", DT_WORDBREAK, 5, {"one", "two"}},
        LayoutCase{"LongWordKeepsItsLine", "a verylongword b", DT_WORDBREAK, 5, {"a", "verylongword", "b"}},
        LayoutCase{"LeadingBlanksStay", "  ab", DT_WORDBREAK, 10, {"  ab"}},
        LayoutCase{"LineBreaksHonoured", "ab\ncd\r\nef\rgh", DT_WORDBREAK, 10, {"ab", "cd", "ef", "gh"}},
        LayoutCase{"EmptyLineKept", "ab\n\ncd", DT_WORDBREAK, 10, {"ab", "", "cd"}},
        LayoutCase{"FinalBreakAddsNoLine", "ab\n", DT_WORDBREAK, 10, {"ab"}},
        LayoutCase{"NoWrapWithoutWordBreak", "one two three", 0, 3, {"one two three"}},
        LayoutCase{"SingleLineJoins", "ab\ncd", DT_SINGLELINE | DT_WORDBREAK, 1, {"abcd"}},
        LayoutCase{"PrefixDropped", "&File &&Edit", 0, 20, {"File &Edit"}},
        LayoutCase{"NoPrefixKeepsAmpersands", "&File", DT_NOPREFIX, 20, {"&File"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace text_layout_tests
