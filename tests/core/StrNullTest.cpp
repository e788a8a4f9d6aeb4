/*
 * Checks the rule that a StrNullCLASS is never null, only empty, and then the free qfStr functions
 * it is tested beside. The first tests push null input through constructors, copies and
 * assignments and expect the empty text each time. The later ones compare string lengths,
 * comparisons and character classes with tables or with rules computed in the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lib/core/StrNullCLASS.h"
#include "lib/core/qfStr.h"

namespace {

// Typed as a character pointer so that overload resolution picks the text overloads, which a bare
// nullptr might not do.
const CHAR* const pszNULL = nullptr;

TEST(StrNull, EveryConstructorGivesAText)
{
    const StrCLASS     strNull;
    // Zero counts, ranges over null text and the zero character are included, since each could
    // otherwise end in a null string.
    const StrNullCLASS cases[] = {
        StrNullCLASS(),
        StrNullCLASS(pszNULL),
        StrNullCLASS(strNull),
        StrNullCLASS(StrNullCLASS()),
        StrNullCLASS(strNull, 0),
        StrNullCLASS(pszNULL, 0),
        StrNullCLASS(strNull, 0, 0),
        StrNullCLASS(pszNULL, 5, 10),
        StrNullCLASS('x', 0),
        StrNullCLASS('\0', 3),
    };
    for (const auto& str : cases) {
        EXPECT_FALSE(str.IsNull());
        EXPECT_TRUE(str.IsEmpty());
    }
    EXPECT_EQ(std::string(StrNullCLASS("abc", 2)), "ab");
}

TEST(StrNull, EveryNullInputLeavesTheEmptyText)
{
    const StrCLASS strNull;
    const struct {
        const char*                        name;
        std::function<void(StrNullCLASS&)> apply;
    } cases[] = {
        {"CopyFrom string", [&](StrNullCLASS& s) { s.CopyFrom(strNull); }},
        {"CopyFrom text", [](StrNullCLASS& s) { s.CopyFrom(pszNULL); }},
        {"CopyChrsFrom text", [](StrNullCLASS& s) { s.CopyChrsFrom(pszNULL, 0); }},
        {"CopyChrsFrom string", [&](StrNullCLASS& s) { s.CopyChrsFrom(strNull, 4); }},
        {"CopyFromUnicode", [](StrNullCLASS& s) { s.CopyFromUnicode(nullptr); }},
        {"CopyFrom range", [](StrNullCLASS& s) { s.CopyFrom(pszNULL, 1, 2); }},
        {"CopyFrom string range", [&](StrNullCLASS& s) { s.CopyFrom(strNull, 0, 2); }},
        {"CopyBytesFrom", [](StrNullCLASS& s) { s.CopyBytesFrom(pszNULL, 3); }},
        {"assign string", [&](StrNullCLASS& s) { s = strNull; }},
        {"assign text", [](StrNullCLASS& s) { s = pszNULL; }},
        {"assign character", [](StrNullCLASS& s) { s = '\0'; }},
        {"MakeNull", [](StrNullCLASS& s) { s.MakeNull(); }},
        {"through the base", [](StrNullCLASS& s) { static_cast<StrCLASS&>(s).CopyFrom(pszNULL); }},
        {"format", [](StrNullCLASS& s) { s.Format("%s", pszNULL); s.CopyFrom(pszNULL); }},
    };
    for (const auto& c : cases) {
        // Starting from "full" proves that null input clears the text and is not merely ignored.
        // The case through a StrCLASS reference shows that the rule holds when the caller sees
        // only the base class. The format case ends with a null copy, so it checks the state after
        // formatting and not the formatted text.
        StrNullCLASS str("full");
        c.apply(str);
        EXPECT_FALSE(str.IsNull()) << c.name;
        EXPECT_TRUE(str.IsEmpty()) << c.name;
    }
}

TEST(StrNull, CopiesAndFourCC)
{
    StrNullCLASS str;
    EXPECT_TRUE(str.CopyChrsFrom('a', 5));
    EXPECT_EQ(std::string(str), "aaaaa");
    str = INT{12};
    EXPECT_EQ(std::string(str), "12");
    // The first byte is the length, so two characters follow and no terminator is needed.
    const BYTE abPString[] = {2, 'o', 'k'};
    EXPECT_TRUE(str.CopyFromPString(abPString));
    EXPECT_EQ(std::string(str), "ok");
    EXPECT_FALSE(str.CopyFromPString(nullptr));
    EXPECT_EQ(StrNullCLASS::ToFourCC(StrCLASS("Test")), 0x74736554u);
    EXPECT_EQ(StrNullCLASS::ToFourCC(StrCLASS()), 0x20202020u);
    // The failed copy from a null pointer left "ok" in place: 'o' is 0x6F in the lowest byte, 'k'
    // is 0x6B above it, and spaces (0x20) fill the upper two.
    EXPECT_EQ(str.ToFourCC(), 0x20206B6Fu);
}

TEST(qfStr, LengthsAndComparisons)
{
    EXPECT_EQ(qfStrLen("1234"), 4u);
    EXPECT_EQ(qfStrLen(""), 0u);
    EXPECT_EQ(qfStrLen(nullptr), 0u);
    // Null and "" compare as equal, and a prefix sorts before the longer text. In "12AbC" against
    // "12aBC" the first difference is 'A' (65) against 'a' (97), hence less, until case is
    // ignored. The "\x80" row requires bytes to compare as unsigned: as signed values, -128 would
    // sort before 127.
    const struct {
        const char*    a;
        const char*    b;
        StrCompareType cmp;
        StrCompareType cmpNoCase;
    } cases[] = {
        {"1234", "1234", Str_EqualTo, Str_EqualTo},
        {"", "", Str_EqualTo, Str_EqualTo},
        {nullptr, nullptr, Str_EqualTo, Str_EqualTo},
        {nullptr, "", Str_EqualTo, Str_EqualTo},
        {"", nullptr, Str_EqualTo, Str_EqualTo},
        {"A", "Z", Str_LessThan, Str_LessThan},
        {nullptr, "abc", Str_LessThan, Str_LessThan},
        {"Z", "A", Str_GreaterThan, Str_GreaterThan},
        {"abc", nullptr, Str_GreaterThan, Str_GreaterThan},
        {"abc", "ABC", Str_GreaterThan, Str_EqualTo},
        {"AB", "ABC", Str_LessThan, Str_LessThan},
        {"ABC", "AB", Str_GreaterThan, Str_GreaterThan},
        {"12AbC", "12aBC", Str_LessThan, Str_EqualTo},
        {"\x80", "\x7F", Str_GreaterThan, Str_GreaterThan},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(qfStrCmp(c.a, c.b), c.cmp) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
        EXPECT_EQ(qfStrCmpNoCase(c.a, c.b), c.cmpNoCase) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
    }
}

TEST(qfStr, CharacterClassesFollowPlainAscii)
{
    // All 256 byte values are tried. Where CHAR is signed, values from 128 up arrive as negative
    // numbers, and they must still fall into no class and keep their case.
    for (int i = 0; i < 256; ++i) {
        const CHAR ch = static_cast<CHAR>(i);
        const bool fUpper = i >= 'A' && i <= 'Z';
        const bool fLower = i >= 'a' && i <= 'z';
        const bool fDigit = i >= '0' && i <= '9';
        const bool fGraph = i > 32 && i < 127;
        EXPECT_EQ(qfIsUpper(ch), fUpper) << i;
        EXPECT_EQ(qfIsLower(ch), fLower) << i;
        EXPECT_EQ(qfIsAlpha(ch), fUpper || fLower) << i;
        EXPECT_EQ(qfIsDigit(ch), fDigit) << i;
        EXPECT_EQ(qfIsAlnum(ch), fUpper || fLower || fDigit) << i;
        EXPECT_EQ(qfIsXDigit(ch), fDigit || (i >= 'A' && i <= 'F') || (i >= 'a' && i <= 'f')) << i;
        EXPECT_EQ(qfIsSpace(ch), i == ' ' || (i >= 9 && i <= 13)) << i;
        EXPECT_EQ(qfIsGraph(ch), fGraph) << i;
        EXPECT_EQ(qfIsPunct(ch), fGraph && !(fUpper || fLower || fDigit)) << i;
        // Upper and lower case letters lie 32 apart in ASCII: 'a' is 97 and 'A' is 65.
        EXPECT_EQ(qfToUpper(ch), fLower ? static_cast<CHAR>(i - 32) : ch) << i;
        EXPECT_EQ(qfToLower(ch), fUpper ? static_cast<CHAR>(i + 32) : ch) << i;
    }
}

TEST(qfStr, HexDigitAndMemZero)
{
    EXPECT_EQ(qfHexDigit(0), '0');
    EXPECT_EQ(qfHexDigit(10), 'A');
    EXPECT_EQ(qfHexDigit(15), 'F');
    // Values above 15 are held at 'F'; masking the low four bits would give '0' here.
    EXPECT_EQ(qfHexDigit(16), 'F');
    BYTE ab[7] = {1, 2, 3, 4, 5, 6, 7};
    // Clears five bytes from an offset of one, so the first and last bytes act as guards against
    // writing too far on either side.
    qfMemZero(ab + 1, 5);
    EXPECT_EQ(ab[0], 1);
    EXPECT_EQ(ab[1] | ab[2] | ab[3] | ab[4] | ab[5], 0);
    EXPECT_EQ(ab[6], 7);
    qfMemZero(nullptr, 5);
}

}  // namespace
