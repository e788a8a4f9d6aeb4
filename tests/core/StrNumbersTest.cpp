/*
 * Checks conversions between strings and numbers in both directions, mostly at the edges of each
 * type's range. Numbers become text through constructors, assignment and FromDouble. Text becomes
 * a number through the To methods, which give 0 for text they refuse, so IsConvertableTo is what
 * tells a real zero from a failure. StrPeer is used where a test calls the methods prefixed with
 * m_.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "lib/core/StrCLASS.h"
#include "tests/core/StrTestPeer.h"
#include "tests/core/StrText.h"

namespace {

TEST(StrNumbers, IntegersToText)
{
    // The braces fix the exact argument type, which selects the overload under test, and refuse a
    // literal that does not fit.
    EXPECT_EQ(Text(StrCLASS(SHORT{-32767})), "-32767");
    EXPECT_EQ(Text(StrCLASS(USHORT{65535})), "65535");
    EXPECT_EQ(Text(StrCLASS(INT{-5})), "-5");
    EXPECT_EQ(Text(StrCLASS(ULONG{4294967295u})), "4294967295");
    EXPECT_EQ(Text(StrCLASS(LLONG{4294967295})), "4294967295");
    EXPECT_EQ(Text(StrCLASS(LLONG{-1})), "-1");
    EXPECT_EQ(Text(StrCLASS(LLONG{-4294967295})), "-4294967295");
    EXPECT_EQ(Text(StrCLASS(ULLONG{18446744073709551615u})), "18446744073709551615");
    StrCLASS str;
    str = INT{42};
    EXPECT_EQ(Text(str), "42");
    str = ULONG{7};
    EXPECT_EQ(Text(str), "7");
    str = LLONG{-9223372036854775807};
    EXPECT_EQ(Text(str), "-9223372036854775807");
    // The 64-bit value classes print their values.
    EXPECT_EQ(Text(StrCLASS(LongLongCLASS(LLONG{-4294967295}))), "-4294967295");
    EXPECT_EQ(Text(StrCLASS(ULongLongCLASS::GetMaxValue())), "18446744073709551615");
    // The smallest value of the class is -(2^63 - 1), one above what 64 bits could hold, so it
    // mirrors the largest.
    str = LongLongCLASS::GetMinValue();
    EXPECT_EQ(Text(str), "-9223372036854775807");
    str = ULongLongCLASS(ULONG{4294967295u});
    EXPECT_EQ(Text(str), "4294967295");
}

TEST(StrNumbers, DoubleToText)
{
    // At least one decimal is written even when 0 are asked for, so 7.0 gives "7.0".
    EXPECT_EQ(Text(StrCLASS(0.0, 0)), "0.0");
    EXPECT_EQ(Text(StrCLASS(0.0, 1)), "0.0");
    EXPECT_EQ(Text(StrCLASS(12345.12345, 10)), "12345.1234500000");
    // Five digits, the point and 100 decimals make 106 characters.
    EXPECT_EQ(StrCLASS(12345.12345, 100).GetLength(), 106u);
    EXPECT_EQ(Text(StrCLASS(-2.5, 2)), "-2.50");
    EXPECT_EQ(Text(StrCLASS(0.05, 2)), "0.05");
    EXPECT_EQ(Text(StrCLASS(7.0, 0)), "7.0");
    const std::string strRounded = Text(StrCLASS(12345.12345, 4));
    // 12345.12345 has no exact binary form, so the fifth decimal may round either way.
    EXPECT_TRUE(strRounded == "12345.1234" || strRounded == "12345.1235") << strRounded;
    StrCLASS str("x");
    EXPECT_TRUE(str.FromDouble(1.5, 3));
    EXPECT_EQ(Text(str), "1.500");
    // A text written with 6 decimals reads back as the value rounded to 6 places.
    EXPECT_DOUBLE_EQ(StrCLASS(12345.12345, 6).ToDouble(), 12345.123450);
}

TEST(StrNumbers, WithoutLeadingZeros)
{
    // A whole number of zeros keeps one digit and loses its sign, so "-00000" becomes "0". With a
    // decimal point the zero before it goes too and the sign stays, as in "-.0000". A doubled
    // minus shrinks to one.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"00000753", "753"},
        {"-0000089", "-89"},
        {"0000.10000", ".10000"},
        {"-0000.10000", "-.10000"},
        {"00000", "0"},
        {"-00000", "0"},
        {"00000.0000", ".0000"},
        {"-00000.0000", "-.0000"},
        {"123", "123"},
        {"--007", "-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(StrPeer(c.in).m_GetWithoutLeadingZeros()), c.out) << c.in;
    EXPECT_TRUE(StrPeer().m_GetWithoutLeadingZeros().IsNull());
}

TEST(StrNumbers, IsNumeric)
{
    // Leading zeros do not count towards the length limit: the 23-character text here passes,
    // while 21 significant digits below fail.
    for (const char* psz : {"12345", "-12345", "12345.6789", "00000000000000000000001"})
        EXPECT_TRUE(StrCLASS(psz).IsNumeric()) << psz;
    for (const char* psz : {"abcdefg", "12345g", "123456789012345678901", "123.456.789", " 123.345.", ""})
        EXPECT_FALSE(StrCLASS(psz).IsNumeric()) << psz;
    EXPECT_FALSE(StrCLASS().IsNumeric());
    // Passing FALSE rules out a decimal point.
    EXPECT_FALSE(StrCLASS("12345.6789").IsNumeric(FALSE));
}

TEST(StrNumbers, ConvertibilityMatrix)
{
    // Columns: Short UShort Int UInt Long ULong LLong ULLong Double.
    const struct {
        const char* text;
        const char* fits;
    } cases[] = {
        {"32767", "111111111"},
        {"-32767", "101010101"},
        {"-32768", "001010101"},
        {"65535", "011111111"},
        {"65536", "001111111"},
        {"2147483647", "001111111"},
        {"2147483648", "000101111"},
        {"4294967295", "000101111"},
        {"4294967296", "000000111"},
        {"-2147483647", "001010101"},
        {"-2147483648", "000000101"},
        {"9223372036854775807", "000000111"},
        {"9223372036854775808", "000000011"},
        {"-9223372036854775807", "000000101"},
        {"-9223372036854775808", "000000001"},
        {"18446744073709551615", "000000011"},
        {"18446744073709551616", "000000001"},
        {"1.2345", "000000001"},
        {"abc", "000000000"},
    };
    for (const auto& c : cases) {
        const StrCLASS str(c.text);
        // The enum value itself is the index into the string, so the kinds must run from 0 in
        // column order. For "2147483648" the string "000101111" puts a 1 at UInt, ULong, LLong,
        // ULLong and Double, one past the limit of Int and Long.
        for (INT i = NumType_Short; i <= NumType_Double; ++i)
            EXPECT_EQ(str.IsConvertableTo(static_cast<NumType>(i)), c.fits[i] == '1') << c.text << " kind " << i;
    }
    // A value outside the enum is refused, even for a text that fits every kind.
    EXPECT_FALSE(StrCLASS("5").IsConvertableTo(static_cast<NumType>(9)));
    EXPECT_TRUE(StrCLASS::IsUnsignedType(NumType_ULLong));
    EXPECT_FALSE(StrCLASS::IsUnsignedType(NumType_Long));
}

TEST(StrNumbers, TextToIntegersAtTheirLimits)
{
    EXPECT_EQ(StrCLASS("32767").ToShort(), 32767);
    EXPECT_EQ(StrCLASS("-32767").ToShort(), -32767);
    // Signed ranges are symmetric here: -32767 converts, while -32768 is refused although 16 bits
    // could hold it. The same holds for Long at -2147483648.
    EXPECT_EQ(StrCLASS("-32768").ToShort(), 0);
    EXPECT_EQ(StrCLASS("40000").ToShort(), 0);
    EXPECT_EQ(StrCLASS("65535").ToUShort(), 65535);
    EXPECT_EQ(StrCLASS("65536").ToUShort(), 0);
    EXPECT_EQ(StrCLASS("-1").ToUShort(), 0);
    EXPECT_EQ(StrCLASS("-2147483647").ToLong(), -2147483647);
    EXPECT_EQ(StrCLASS("-2147483648").ToLong(), 0);
    EXPECT_EQ(StrCLASS("2147483647").ToInt(), 2147483647);
    EXPECT_EQ(StrCLASS("4294967295").ToULong(), 4294967295u);
    EXPECT_EQ(StrCLASS("4294967295").ToUInt(), 4294967295u);
    EXPECT_EQ(StrCLASS("4294967296").ToULong(), 0u);
    EXPECT_EQ(StrCLASS("-9223372036854775807").ToLLong(), -9223372036854775807);
    EXPECT_EQ(StrCLASS("18446744073709551615").ToULLong(), 18446744073709551615u);
    EXPECT_DOUBLE_EQ(StrCLASS("-1.25").ToDouble(), -1.25);
    EXPECT_DOUBLE_EQ(StrCLASS("abc").ToDouble(), 0.0);
}

TEST(StrNumbers, OnlyCanonicalTextsConvert)
{
    // No sign but a minus, no spaces and no decimals are accepted, so "5.0" gives 0 and not 5.
    // Leading zeros are the exception, as "0012" below shows.
    for (const char* psz : {"+5", " 5", "5.0", "-0", "", "5 ", "0x10"}) {
        const StrCLASS str(psz);
        EXPECT_EQ(str.ToInt(), 0) << psz;
        EXPECT_EQ(str.ToLong(), 0) << psz;
        EXPECT_EQ(str.ToULong(), 0u) << psz;
        EXPECT_EQ(str.ToLLong(), 0) << psz;
    }
    EXPECT_EQ(StrCLASS("0012").ToInt(), 12);
    EXPECT_EQ(StrCLASS("0012").ToUShort(), 12);
    EXPECT_EQ(StrCLASS().ToInt(), 0);
}

TEST(StrNumbers, NumericStorageBytes)
{
    // Sizes follow the signed ranges: "65535" exceeds 32767 and needs 4 bytes, and "4294967295"
    // exceeds the signed 32-bit limit and needs 8. Text that is no number, or an integer too large
    // for 64 bits, gives 0.
    const struct {
        const char* text;
        ULONG       bytes;
    } cases[] = {{"255", 2}, {"0", 2}, {"32767", 2}, {"65535", 4}, {"4294967295", 8}, {"1.12345", 8}, {"abc", 0}, {"-2147483647", 4}, {"18446744073709551615", 8}, {"99999999999999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(StrCLASS(c.text).GetNumericStorageBytes(), c.bytes) << c.text;
}

TEST(StrNumbers, LongAndDoubleTextTests)
{
    // This test is looser than ToLong: leading spaces and a plus sign pass, but trailing
    // characters do not.
    EXPECT_TRUE(StrPeer("  -42").m_IsLongText());
    EXPECT_TRUE(StrPeer("+7").m_IsLongText());
    EXPECT_FALSE(StrPeer("42x").m_IsLongText());
    EXPECT_FALSE(StrPeer("").m_IsLongText());
    EXPECT_FALSE(StrPeer().m_IsLongText());
    EXPECT_TRUE(StrPeer("0.5").m_IsNonZeroDouble());
    EXPECT_FALSE(StrPeer("0.0").m_IsNonZeroDouble());
    // 1e999 is beyond the range of a double, and overflow counts as failure, not as a nonzero
    // value.
    EXPECT_FALSE(StrPeer("1e999").m_IsNonZeroDouble());
    EXPECT_FALSE(StrPeer().m_IsNonZeroDouble());
}

TEST(StrNumbers, FourCharacterCodes)
{
    // The first character goes into the lowest byte: 'T' is 0x54 and the last 't' is 0x74. Shorter
    // text is filled up with spaces, so "ab" gives 0x20206261, and anything after the fourth
    // character is ignored.
    EXPECT_EQ(StrCLASS("Test").ToFourCC(), 0x74736554u);
    EXPECT_EQ(StrCLASS("").ToFourCC(), 0x20202020u);
    EXPECT_EQ(StrCLASS().ToFourCC(), 0x20202020u);
    EXPECT_EQ(StrCLASS("ab").ToFourCC(), 0x20206261u);
    EXPECT_EQ(StrCLASS("Testing").ToFourCC(), 0x74736554u);
    EXPECT_EQ(StrPeer("Test").m_ToFourCC(), 0x74736554u);
}

// Conversions ignore the process locale: with a locale that writes a decimal
// comma, texts still use and read the point.
TEST(StrNumbers, IndependentOfTheDecimalCommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string strOld = std::setlocale(LC_ALL, nullptr);
    const char*       pszFound = nullptr;
    for (const char* pszName : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        // A locale can be installed and still use a point, so the separator is checked as well as
        // the name.
        if (std::setlocale(LC_ALL, pszName) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            pszFound = pszName;
            break;
        }
    }
    if (pszFound == nullptr) {
        // The loop may have switched to a locale without a comma, and the setting is process-wide,
        // so it is put back before the skip leaves the test.
        std::setlocale(LC_ALL, strOld.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(Text(StrCLASS(12345.12345, 10)), "12345.1234500000");
    EXPECT_DOUBLE_EQ(StrCLASS("1.5").ToDouble(), 1.5);
    EXPECT_TRUE(StrPeer("0.5").m_IsNonZeroDouble());
    // The comma is not read as a decimal separator even under a locale that uses it, so the whole
    // text is refused.
    EXPECT_EQ(StrCLASS("1,5").ToDouble(), 0.0);
    EXPECT_EQ(StrCLASS("32767").ToShort(), 32767);
    std::setlocale(LC_ALL, strOld.c_str());
}

}  // namespace
