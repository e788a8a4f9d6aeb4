/*
 * Pins down how the string class manages its buffer: when a string is null rather than empty, how
 * large the buffer becomes, and what growing, copying, indexing and comparing do at the edges.
 * StrPeer makes the protected size methods callable, and Text shows a null string as "<null>", so
 * a check against "" also proves that the string is not null. The tests share no state, but inside
 * a test the steps build on each other, since a string carries its text and buffer from one call
 * to the next.
 */
#include <gtest/gtest.h>

#include <utility>

#include <cstring>
#include <string>

#include "lib/core/StrCLASS.h"
#include "tests/core/StrTestPeer.h"
#include "tests/core/StrText.h"

namespace {

TEST(StrStorage, NullAndEmptyDifferButCompareEqual)
{
    StrCLASS strNull;
    StrCLASS strEmpty("");
    EXPECT_TRUE(strNull.IsNull());
    EXPECT_TRUE(strNull.IsEmpty());
    EXPECT_FALSE(strEmpty.IsNull());
    EXPECT_TRUE(strEmpty.IsEmpty());
    EXPECT_EQ(strNull.GetLength(), 0u);
    EXPECT_EQ(strEmpty.GetLength(), 0u);
    EXPECT_TRUE(strNull == strEmpty);
    EXPECT_TRUE(strNull == "");
    EXPECT_TRUE(strNull == static_cast<const CHAR*>(nullptr));
    EXPECT_TRUE(StrCLASS(static_cast<const CHAR*>(nullptr)).IsNull());
    EXPECT_TRUE(StrCLASS(strNull).IsNull());
}

TEST(StrStorage, BufferSizeRule)
{
    // The size is the next multiple of 8 above the byte count, so 7 gives 8 but 8 already gives
    // 16. A count of 0 still gives 8.
    const struct {
        ULONG ulBytes;
        ULONG ulSize;
    } cases[] = {{1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 24}, {0, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(StrPeer::m_CalcBufferSize(c.ulBytes), c.ulSize) << c.ulBytes;
}

TEST(StrStorage, LengthCapacityAndFillConstructors)
{
    // Two characters are taken but room for ten is asked for: ten and the terminator make 11
    // bytes, which round up to 16.
    StrPeer strAb("abc", 2, 10);
    EXPECT_EQ(Text(strAb), "ab");
    EXPECT_EQ(strAb.m_GetBufferSize(), 16u);
    // The source ends before the 50 characters asked for, so its terminator decides the length.
    EXPECT_EQ(Text(StrCLASS("", 50, 50)), "");
    EXPECT_TRUE(StrCLASS(static_cast<const CHAR*>(nullptr), 5, 10).IsNull());
    // Filling with zero bytes leaves an empty text in a real buffer. Of its 16 bytes one is kept
    // for the terminator, hence the maximum length of 15.
    StrPeer strFill('\0', 10);
    EXPECT_EQ(Text(strFill), "");
    EXPECT_EQ(strFill.GetMaxLength(), 15u);
    EXPECT_EQ(Text(StrCLASS('x', 3)), "xxx");
    EXPECT_EQ(Text(StrCLASS("abcdef", 4)), "abcd");
    EXPECT_EQ(Text(StrCLASS("ab", 4)), "ab");
}

TEST(StrStorage, BufferKeepsItsSizeUntilToldOtherwise)
{
    StrPeer str("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(str.m_GetBufferSize(), 32u);
    EXPECT_TRUE(str.Truncate(7));
    EXPECT_EQ(str.m_GetBufferSize(), 32u);
    // Truncate kept the 32 bytes, while SetMaxLength resizes. Seven characters and the terminator
    // are 8 bytes, and a count of 8 rounds up to 16.
    EXPECT_TRUE(str.SetMaxLength(7));
    EXPECT_EQ(str.m_GetBufferSize(), 16u);
    EXPECT_EQ(Text(str), "ABCDEFG");

    StrPeer strTemp("Temp");
    // This size is in bytes and includes the terminator, so 5 is just enough for "Temp".
    EXPECT_TRUE(strTemp.m_SetBufferSize(5));
    EXPECT_EQ(strTemp.m_GetBufferSize(), 8u);
    EXPECT_EQ(Text(strTemp), "Temp");
    // Zero is not rounded up to 8 here: the string gives up its text and becomes null.
    EXPECT_TRUE(strTemp.m_SetBufferSize(0));
    EXPECT_TRUE(strTemp.IsNull());
}

TEST(StrStorage, SelfCopiesAreSafe)
{
    StrCLASS str("Hello");
    // FALSE reports that nothing was copied, because the source is the string's own text.
    EXPECT_FALSE(str.CopyFrom(static_cast<const CHAR*>(str)));
    EXPECT_EQ(Text(str), "Hello");
    // The count of 3 does not shorten the text when source and target are the same string.
    EXPECT_FALSE(str.CopyBytesFrom(str, 3));
    EXPECT_EQ(Text(str), "Hello");
    str = std::as_const(str);
    EXPECT_EQ(Text(str), "Hello");
    // A text inside the own buffer is read before it is overwritten.
    EXPECT_TRUE(str.CopyFrom(static_cast<const CHAR*>(str) + 2));
    EXPECT_EQ(Text(str), "llo");
    // Appending the own text appends it as it was.
    StrCLASS strGrow("abcdefg");
    EXPECT_TRUE(strGrow.Append(strGrow));
    EXPECT_EQ(Text(strGrow), "abcdefgabcdefg");
    // The three bytes come from the very text that has to move up to make room, so they must be
    // the old "abc" and not what the move leaves there.
    EXPECT_TRUE(strGrow.Prepend(strGrow, 3));
    EXPECT_EQ(Text(strGrow), "abcabcdefgabcdefg");
    EXPECT_TRUE(strGrow.CopyTo(strGrow));
}

// Every way of growing a string refuses a size past the buffer limit
// (0x7FFFFFF0 bytes) before it allocates, and leaves the text as it was.
TEST(StrStorage, GrowingPastTheLimitIsRefusedAndKeepsTheText)
{
    struct Case {
        const char* pszName;
        // Lambdas without captures convert to this plain function pointer, so calls with different
        // parameters fit in one table.
        Boolean (*pfnGrow)(StrCLASS& str);
    };
    // 0x7FFFFFF0 characters reach the limit by themselves, and the terminator takes them one byte
    // past it. 0xFFFFFFF0 is -16 as a signed 32-bit number, so a signed comparison with the limit
    // would let it through.
    const Case aCases[] = {
        {"SetLength", [](StrCLASS& str) { return str.SetLength(0x7FFFFFF0u, 'x'); }},
        {"SetMaxLength", [](StrCLASS& str) { return str.SetMaxLength(0x7FFFFFF0u); }},
        {"CopyChrsFrom", [](StrCLASS& str) { return str.CopyChrsFrom('x', 0x7FFFFFF0u); }},
        {"AppendBlanks", [](StrCLASS& str) { return str.AppendBlanks(0xFFFFFFF0u); }},
        {"PrependBlanks", [](StrCLASS& str) { return str.PrependBlanks(0x7FFFFFF0u); }},
        {"InsertChrs", [](StrCLASS& str) { return str.InsertChrs(1, 'x', 0x7FFFFFF0u); }},
    };
    for (const Case& c : aCases) {
        StrPeer str("abc");
        EXPECT_FALSE(c.pfnGrow(str)) << c.pszName;
        EXPECT_EQ(Text(str), "abc") << c.pszName;
        EXPECT_EQ(str.m_GetBufferSize(), 8u) << c.pszName;
    }
}

TEST(StrStorage, CopyFromRangesAndNull)
{
    StrCLASS str("xyz");
    EXPECT_TRUE(str.CopyFrom("Hello", 1, 3));
    EXPECT_EQ(Text(str), "ell");
    // ulSTR_ALL_CHRS as the start position reads from the first character.
    EXPECT_TRUE(str.CopyFrom("Hello", ulSTR_ALL_CHRS, 2));
    EXPECT_EQ(Text(str), "He");
    // Position 6 lies past the terminator of a five-character text and is refused, leaving "He".
    // Position 5 is the terminator itself and is accepted as an empty range.
    EXPECT_FALSE(str.CopyFrom("Hello", 6, 1));
    EXPECT_EQ(Text(str), "He");
    EXPECT_TRUE(str.CopyFrom("Hello", 5, 1));
    EXPECT_EQ(Text(str), "");
    EXPECT_TRUE(str.CopyChrsFrom('a', 5));
    EXPECT_EQ(Text(str), "aaaaa");
    // Five bytes are offered, but the length ends at the zero after "ab".
    EXPECT_TRUE(str.CopyBytesFrom("ab\0cd", 5));
    EXPECT_EQ(str.GetLength(), 2u);
    EXPECT_TRUE(str.CopyFrom(static_cast<const CHAR*>(nullptr)));
    EXPECT_TRUE(str.IsNull());
}

TEST(StrStorage, AppendAndPrependKeepNullWhereNothingIsAdded)
{
    StrCLASS str;
    // Appending nothing returns FALSE and does not turn a null string into an empty one.
    EXPECT_FALSE(str.Append(static_cast<const CHAR*>(nullptr)));
    EXPECT_FALSE(str.Append(""));
    EXPECT_TRUE(str.IsNull());
    EXPECT_TRUE(str.Append("abc"));
    EXPECT_EQ(Text(str), "abc");

    StrCLASS strY;
    EXPECT_TRUE(strY.Append('Y'));
    EXPECT_EQ(Text(strY), "Y");

    StrCLASS strEmpty("");
    EXPECT_FALSE(strEmpty.Append(static_cast<const CHAR*>(nullptr)));
    EXPECT_FALSE(strEmpty.IsNull());

    StrCLASS strPre;
    // Prepend differs from Append here: an empty text makes the null string empty and returns
    // TRUE.
    EXPECT_TRUE(strPre.Prepend(""));
    EXPECT_FALSE(strPre.IsNull());
    EXPECT_FALSE(strPre.Prepend("x", 0));
    EXPECT_TRUE(strPre.Prepend("world"));
    EXPECT_TRUE(strPre.PrependBlanks(1));
    EXPECT_TRUE(strPre.Prepend("hello"));
    EXPECT_TRUE(strPre.AppendBlanks(2));
    EXPECT_EQ(Text(strPre), "hello world  ");
    strPre += '!';
    strPre += "?";
    strPre += StrCLASS("#");
    EXPECT_EQ(Text(strPre), "hello world  !?#");
}

TEST(StrStorage, Concatenation)
{
    const StrCLASS strNull;
    const StrCLASS strAb("ab");
    EXPECT_EQ(Text(strAb + "cd"), "abcd");
    EXPECT_EQ(Text("cd" + strAb), "cdab");
    EXPECT_EQ(Text(strAb + strAb), "abab");
    EXPECT_EQ(Text(strAb + 'c'), "abc");
    EXPECT_EQ(Text('c' + strAb), "cab");
    EXPECT_EQ(Text(strAb + '\0'), "ab");
    // When neither side adds a character, the left operand decides: null stays null, and an empty
    // string stays empty.
    EXPECT_TRUE((strNull + strNull).IsNull());
    EXPECT_TRUE((strNull + "").IsNull());
    EXPECT_EQ(Text(strNull + "x"), "x");
    EXPECT_EQ(Text(StrCLASS("") + strNull), "");
}

TEST(StrStorage, IndexPastTheBufferAnswersAScratchByte)
{
    StrCLASS str("abc");
    EXPECT_EQ(str[0], 'a');
    EXPECT_EQ(str[3u], '\0');
    EXPECT_EQ(str[6], '\0');  // inside the buffer, past the text: the terminator
    // Both writes land outside the buffer and go to a scratch byte. That byte reads as zero again
    // at the next access, so 'Z' and 'Q' do not come back.
    str[100] = 'Z';
    str[-1] = 'Q';
    EXPECT_EQ(str[100], '\0');
    EXPECT_EQ(str[-1], '\0');
    EXPECT_EQ(Text(str), "abc");
    // The buffer's last byte keeps the text terminated; it is never handed out.
    StrPeer strFull("ABCDEFGHIJKLMNOP");
    // Asking for 8 bytes gives 16, which hold 15 characters and the terminator, so the 'P' is cut
    // off.
    EXPECT_TRUE(strFull.m_SetBufferSize(8));
    EXPECT_EQ(Text(strFull), "ABCDEFGHIJKLMNO");
    strFull[15] = 'W';
    EXPECT_EQ(Text(strFull), "ABCDEFGHIJKLMNO");
    const StrCLASS strConst("xy");
    EXPECT_EQ(strConst[1], 'y');
    EXPECT_EQ(strConst[50], '\0');
    StrCLASS strNull;
    // A null string has no buffer to write to. The index form drops the write silently, while
    // SetChr reports it with FALSE.
    strNull[0] = 'x';
    EXPECT_TRUE(strNull.IsNull());
    EXPECT_FALSE(strNull.SetChr(0, 'x'));
    EXPECT_TRUE(str.SetChr(1, 'B'));
    EXPECT_EQ(Text(str), "aBc");
}

TEST(StrStorage, CopiesOut)
{
    const StrCLASS str("Hello");
    // The count passed to CopyTo leaves out the terminator, so 3 characters need these 4 bytes.
    CHAR           szBuffer[4];
    EXPECT_TRUE(str.CopyTo(szBuffer, 3));
    EXPECT_STREQ(szBuffer, "Hel");
    EXPECT_FALSE(str.CopyTo(nullptr, 3));
    // A null source returns FALSE but still terminates the target, so the earlier "Hel" is gone.
    EXPECT_FALSE(StrCLASS().CopyChrsTo(szBuffer, 3));
    EXPECT_STREQ(szBuffer, "");

    StrCLASS strTarget;
    EXPECT_TRUE(str.CopyChrsTo(strTarget, 2));
    EXPECT_EQ(Text(strTarget), "He");
    EXPECT_FALSE(str.CopyChrsTo(strTarget, 0));
    EXPECT_FALSE(StrCLASS().CopyTo(strTarget));
    EXPECT_TRUE(str.CopyTo(strTarget));
    EXPECT_EQ(Text(strTarget), "Hello");

    const std::string strLong(300, 'x');
    // One length byte and at most 255 characters, which is why the text of 300 is cut.
    BYTE              abPString[256];
    EXPECT_TRUE(StrCLASS(strLong.c_str()).ToPString(abPString));
    EXPECT_EQ(abPString[0], 255);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(abPString + 1), 255), strLong.substr(0, 255));
    EXPECT_TRUE(StrCLASS().ToPString(abPString));
    EXPECT_EQ(abPString[0], 0);

    // The length byte limits the read; a zero ends it early.
    const BYTE abIn[] = {3, 'a', 'b', 'c', 'd'};
    StrCLASS   strIn;
    EXPECT_TRUE(strIn.CopyFromPString(abIn));
    EXPECT_EQ(Text(strIn), "abc");
    // The length byte claims 5 characters but the array holds only 3 after it. The zero after 'a'
    // ends the read before the array does.
    const BYTE abShort[] = {5, 'a', 0, 'c'};
    EXPECT_TRUE(strIn.CopyFromPString(abShort));
    EXPECT_EQ(Text(strIn), "a");
}

TEST(StrStorage, WideTextThroughTheCodePage)
{
    // The euro sign becomes 0x80 and the accented e 0xE9. The last character has no place in the
    // code page and becomes '?', which the way back cannot undo.
    const WCHAR awText[] = {u'a', 0x20AC, 0x00E9, 0x4E2D, 0};
    StrCLASS    str;
    EXPECT_TRUE(str.CopyFromUnicode(awText));
    EXPECT_EQ(Text(str), std::string("a\x80\xE9?"));
    WCHAR awBack[8];
    EXPECT_TRUE(str.CopyToUnicode(awBack, 7));
    EXPECT_EQ(awBack[0], u'a');
    EXPECT_EQ(awBack[1], 0x20AC);
    EXPECT_EQ(awBack[2], 0x00E9);
    EXPECT_EQ(awBack[3], u'?');
    EXPECT_EQ(awBack[4], 0);
    EXPECT_TRUE(str.CopyFromUnicode(nullptr));
    EXPECT_TRUE(str.IsNull());
    // A null string gives an empty wide text and TRUE, unlike CopyChrsTo, which returns FALSE for
    // it.
    EXPECT_TRUE(str.CopyToUnicode(awBack, 7));
    EXPECT_EQ(awBack[0], 0);
}

TEST(StrStorage, MixedComparisonForms)
{
    const StrCLASS strA("ABC");
    const StrCLASS strB("abc");
    const StrCLASS strNull;
    const CHAR*    pszB = "abc";
    // The order is by character code and respects case: 'A' is 0x41 and 'a' is 0x61.
    EXPECT_TRUE(strA < strB);
    EXPECT_TRUE(strA != strB);
    EXPECT_TRUE(strA < pszB);
    EXPECT_TRUE(pszB > strA);
    EXPECT_TRUE("abc" == strB);
    EXPECT_TRUE(strB == "abc");
    EXPECT_TRUE(strB >= "abc");
    EXPECT_TRUE(strNull < "a");
    EXPECT_TRUE(strNull == nullptr);
    EXPECT_TRUE(nullptr == strNull);
    EXPECT_FALSE(strA == nullptr);
    EXPECT_TRUE(StrCLASS("AB") < strA);
    EXPECT_TRUE(strA <= strA);
}

}  // namespace
