// The self-tests of StrCLASS and StrNullCLASS: fixed checks, each failing one
// reported through AssertFailed.

#include <cstring>

#include "lib/core/AssertFailed.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StashRoundTripCLASS.h"
#include "lib/core/StrNullCLASS.h"

namespace {

// A null string never matches, not even "", so a check against "" also proves that the string is
// not null. IsNull comes first, so strcmp is not reached for a null string.
Boolean Same(const StrCLASS& str, const CHAR* psz)
{
    return !str.IsNull() && std::strcmp(str, psz) == 0;
}

void TestCharacterFunctions()
{
    SL_ASSERT(qfStrLen("1234") == 4 && qfStrLen("") == 0 && qfStrLen(nullptr) == 0);
    SL_ASSERT(qfStrCmp("1234", "1234") == Str_EqualTo);
    // For comparison a null pointer equals the empty text and, two lines below, sorts before a
    // text with characters.
    SL_ASSERT(qfStrCmp(nullptr, "") == Str_EqualTo && qfStrCmp("", nullptr) == Str_EqualTo);
    SL_ASSERT(qfStrCmp("A", "Z") == Str_LessThan && qfStrCmp("Z", "A") == Str_GreaterThan);
    SL_ASSERT(qfStrCmp(nullptr, "abc") == Str_LessThan && qfStrCmp("abc", nullptr) == Str_GreaterThan);
    // The order is that of the character codes: 'a' is 97 and 'A' is 65, so "abc" is greater. A
    // text that is the beginning of another sorts first.
    SL_ASSERT(qfStrCmp("abc", "ABC") == Str_GreaterThan && qfStrCmp("AB", "ABC") == Str_LessThan);
    SL_ASSERT(qfStrCmpNoCase("abc", "ABC") == Str_EqualTo && qfStrCmpNoCase("12AbC", "12aBC") == Str_EqualTo);
    SL_ASSERT(qfStrCmpNoCase("ABC", "AB") == Str_GreaterThan && qfStrCmpNoCase(nullptr, "abc") == Str_LessThan);
    // Walks through the ASCII codes except 0 and 127, so that characters next to the letter
    // ranges, such as '@' and '[', are covered too.
    for (int i = 1; i <= 126; ++i) {
        const CHAR ch = static_cast<CHAR>(i);
        if (i >= 'A' && i <= 'Z') {
            SL_ASSERT(qfIsUpper(ch) && !qfIsLower(ch) && qfToLower(ch) == ch + ('a' - 'A'));
        } else if (i >= 'a' && i <= 'z') {
            SL_ASSERT(qfIsLower(ch) && !qfIsUpper(ch) && qfToUpper(ch) == ch - ('a' - 'A'));
        } else {
            SL_ASSERT(!qfIsUpper(ch) && !qfIsLower(ch) && qfToUpper(ch) == ch && qfToLower(ch) == ch);
        }
    }
    SL_ASSERT(qfIsDigit('7') && qfIsXDigit('f') && !qfIsXDigit('g') && qfIsAlnum('Q'));
    SL_ASSERT(qfIsSpace('\t') && !qfIsSpace('x') && qfIsPunct('!') && !qfIsPunct(' ') && qfIsGraph('~'));
    // 0xE9 is a letter in Latin-1. It must not count as one here and must keep its value, which
    // shows that the functions know ASCII letters only.
    SL_ASSERT(!qfIsAlpha(static_cast<CHAR>(0xE9)) && qfToUpper(static_cast<CHAR>(0xE9)) == static_cast<CHAR>(0xE9));
    // 11 gives an upper-case digit, and a value past 15, here 99, is expected to give 'F'.
    SL_ASSERT(qfHexDigit(11) == 'B' && qfHexDigit(99) == 'F');
    // Five of the six bytes are cleared. The last one must stay 1, which shows that the count is
    // kept.
    BYTE ab[6] = {1, 1, 1, 1, 1, 1};
    qfMemZero(ab, 5);
    SL_ASSERT(ab[0] == 0 && ab[4] == 0 && ab[5] == 1);
}

}  // namespace

// Being a member, it can check private state such as m_ulBufferSize. Many checks change a string
// inside the assertion and later ones build on that text, so their order matters.
Boolean StrCLASS::Test()
{
    TestCharacterFunctions();

    // Constructors and the null and empty states.
    StrCLASS strNull;
    StrCLASS strEmpty("");
    // Null and empty both count as empty, have length 0 and compare equal. Only IsNull tells them
    // apart.
    SL_ASSERT(strNull.IsNull() && strNull.IsEmpty() && !strEmpty.IsNull() && strEmpty.IsEmpty());
    SL_ASSERT(strNull == strEmpty && strNull.GetLength() == 0);
    SL_ASSERT(StrCLASS(static_cast<const CHAR*>(nullptr)).IsNull() && StrCLASS(strNull).IsNull());
    // The second argument limits the length, and the end of the source limits it too: asking for
    // 50 characters of "" gives "".
    SL_ASSERT(Same(StrCLASS("abc", 2, 10), "ab") && Same(StrCLASS("", 50, 50), ""));
    SL_ASSERT(StrCLASS(static_cast<const CHAR*>(nullptr), 2, 10).IsNull());
    // Ten '\0' characters read as an empty text, but the buffer must still have room for ten.
    StrCLASS strFill('\0', 10);
    SL_ASSERT(Same(strFill, "") && strFill.GetMaxLength() >= 10);
    SL_ASSERT(Same(StrCLASS('z', 3), "zzz") && Same(StrCLASS("abcdef", 3), "abc"));
    SL_ASSERT(Same(StrCLASS(StrCLASS("abcdef"), 4), "abcd") && Same(StrCLASS(StrCLASS("xyz"), 1, 5), "x"));

    // The buffer rule and the buffer operations.
    SL_ASSERT(m_CalcBufferSize(1) == 8 && m_CalcBufferSize(8) == 16 && m_CalcBufferSize(16) == 24);
    // The rule takes the next multiple of 8 strictly above its argument: 1 gives 8, 8 gives 16 and
    // 16 gives 24. The 26 letters and their terminator therefore end up in 32.
    StrCLASS strLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    SL_ASSERT(strLetters.m_ulBufferSize == 32);
    // Truncate shortens the text and keeps the buffer, while SetMaxLength below also shrinks it.
    // Seven characters and a terminator make 8, which the rule takes to 16.
    strLetters.Truncate(7);
    SL_ASSERT(strLetters.m_ulBufferSize == 32 && Same(strLetters, "ABCDEFG"));
    strLetters.SetMaxLength(7);
    SL_ASSERT(strLetters.m_ulBufferSize == 16 && Same(strLetters, "ABCDEFG"));
    StrCLASS strTemp("Temp");
    SL_ASSERT(strTemp.m_SetBufferSize(5) && strTemp.m_ulBufferSize == 8 && Same(strTemp, "Temp"));
    // A buffer size of 0 succeeds and makes the string null.
    SL_ASSERT(strTemp.m_SetBufferSize(0) && strTemp.IsNull());

    // Copying in and out.
    StrCLASS strCopy("Hello");
    // Copying a string's own buffer onto itself is refused and leaves the text as it was.
    SL_ASSERT(!strCopy.CopyFrom(strCopy.m_pszBuffer.get()) && Same(strCopy, "Hello"));
    SL_ASSERT(strCopy.CopyFrom("Hello", 1, 3) && Same(strCopy, "ell"));
    // Start 3 lies past the end of "Hi", so the copy fails and the former text "ell" stays.
    SL_ASSERT(!strCopy.CopyFrom("Hi", 3, 1) && Same(strCopy, "ell"));
    SL_ASSERT(strCopy.CopyChrsFrom('a', 5) && Same(strCopy, "aaaaa"));
    // The 'z' lies behind an embedded '\0' and Same uses strcmp, so the text reads as "xy".
    SL_ASSERT(strCopy.CopyBytesFrom("xy\0z", 4) && Same(strCopy, "xy"));
    // Copying a null pointer counts as a success and makes the string null, unlike the refused
    // copies above.
    SL_ASSERT(strCopy.CopyFrom(static_cast<const CHAR*>(nullptr)) && strCopy.IsNull());
    strCopy = "Hello";
    CHAR szOut[8];
    // The count leaves out the terminator, so 4 characters write 5 bytes.
    SL_ASSERT(strCopy.CopyTo(szOut, 4) && std::strcmp(szOut, "Hell") == 0);
    // A null source gives FALSE, yet the output must still be terminated, so that the caller does
    // not read the old "Hell".
    SL_ASSERT(!strNull.CopyChrsTo(szOut, 4) && szOut[0] == '\0');
    StrCLASS strTarget;
    SL_ASSERT(strCopy.CopyChrsTo(strTarget, 2) && Same(strTarget, "He") && !strNull.CopyTo(strTarget));

    // Length-prefixed and wide copies.
    BYTE abPString[256];
    // Byte 0 holds the length and the text starts at byte 1, so the 'o' of "Hello" is at index 5.
    SL_ASSERT(strCopy.ToPString(abPString) && abPString[0] == 5 && abPString[5] == 'o');
    StrCLASS strLong('x', 300);
    // A length byte holds 255 at most, so the 300 characters are cut. The array has 256 bytes for
    // this case.
    SL_ASSERT(strLong.ToPString(abPString) && abPString[0] == 255);
    // The length byte says 2, so the 'x' behind "ok" must not be copied.
    const BYTE abIn[] = {2, 'o', 'k', 'x'};
    SL_ASSERT(strTarget.CopyFromPString(abIn) && Same(strTarget, "ok"));
    // The euro sign 0x20AC becomes 0x80, its place in Windows-1252. 0x4E2D has no place there and
    // becomes '?'.
    const WCHAR awText[] = {u'W', 0x20AC, 0x4E2D, 0};
    SL_ASSERT(strTarget.CopyFromUnicode(awText) && Same(strTarget, "W\x80?"));
    WCHAR awOut[4];
    // The count of 3 leaves out the terminator, which lands in awOut[3], so four elements are
    // needed.
    SL_ASSERT(strTarget.CopyToUnicode(awOut, 3) && awOut[1] == 0x20AC && awOut[3] == 0);
    SL_ASSERT(strTarget.CopyFromUnicode(nullptr) && strTarget.IsNull());

    // Appending, prepending and concatenation.
    StrCLASS strAppend;
    // Appending nothing gives FALSE and must not turn a null string into an empty one.
    SL_ASSERT(!strAppend.Append(static_cast<const CHAR*>(nullptr)) && !strAppend.Append("") && strAppend.IsNull());
    SL_ASSERT(strAppend.Append("abc") && Same(strAppend, "abc"));
    StrCLASS strY;
    SL_ASSERT(strY.Append('Y') && Same(strY, "Y"));
    // Here the source is the very buffer that has to grow, so the old text must stay readable
    // until it is copied.
    SL_ASSERT(strAppend.Append(strAppend) && Same(strAppend, "abcabc"));
    SL_ASSERT(strAppend.Prepend("<", 1) && strAppend.PrependBlanks(1) && strAppend.AppendBlanks(2));
    SL_ASSERT(Same(strAppend, " <abcabc  ") && !strAppend.Prepend("x", 0));
    SL_ASSERT(Same(StrCLASS("ab") + "cd", "abcd") && Same("x" + StrCLASS("y"), "xy"));
    SL_ASSERT(Same(StrCLASS("ab") + 'c', "abc") && Same('c' + StrCLASS("ab"), "cab"));
    // Adding "" to a null string leaves it null, while adding a character gives a normal text.
    SL_ASSERT((strNull + "").IsNull() && Same(strNull + "q", "q"));

    // Indexing.
    StrCLASS strIndex("abc");
    // Index 3 is the terminator. Indexes outside the text, here 100 and -1, read as '\0'.
    SL_ASSERT(strIndex[0] == 'a' && strIndex[3] == '\0' && strIndex[100] == '\0' && strIndex[-1] == '\0');
    // A write outside the text must change nothing, and reading the same index again must give
    // '\0', not the 'Z'.
    strIndex[100] = 'Z';
    SL_ASSERT(Same(strIndex, "abc") && strIndex[100] == '\0');
    SL_ASSERT(strIndex.SetChr(1, 'B') && Same(strIndex, "aBc") && !strNull.SetChr(0, 'x'));

    // Comparison and case.
    const StrCLASS strUpper("ABCDEFG");
    const StrCLASS strMixed("ABcdEFg");
    const StrCLASS strLower("abcdefg");
    // The first two differ at the third character, where 'C' is below 'c'. Upper case sorts before
    // lower case throughout.
    SL_ASSERT(strUpper < strMixed && strMixed < strLower && strLower > "ABCDEFG");
    SL_ASSERT(strUpper.CompareNoCase(strLower) == Str_EqualTo && strNull.CompareNoCase(strMixed) == Str_LessThan);
    SL_ASSERT(strNull == nullptr && strNull < "a" && strUpper != strLower);
    StrCLASS strCase("MiXed 1");
    strCase.ToUpper();
    // The blank and the digit have no case and do not count against IsUpper or IsLower. A null
    // string passes IsUpper as well.
    SL_ASSERT(Same(strCase, "MIXED 1") && strCase.IsUpper() && !strCase.IsLower());
    strCase.ToLower();
    SL_ASSERT(Same(strCase, "mixed 1") && strCase.IsLower() && strNull.IsUpper());

    // Searches and substrings.
    const StrCLASS strZeus("Zeus");
    SL_ASSERT(strZeus.FindFirst('Z') == 0 && strZeus.FindFirst('k') == ulSTR_NOT_FOUND);
    // When each character is in the set, FindNot gives the length, here 4, and not
    // ulSTR_NOT_FOUND.
    SL_ASSERT(strZeus.FindNot("Z", 0) == 1 && strZeus.FindNot("Zeus", 0) == 4);
    const StrCLASS strFind("0123abc789abc");
    // "abc" stands at 4 and 10. A search from 5 finds the second, and one from 11 finds none.
    SL_ASSERT(strFind.FindFirst("abc") == 4 && strFind.FindNext("abc", 5) == 10);
    SL_ASSERT(strFind.FindNext("abc", 11) == ulSTR_NOT_FOUND && strFind.FindLast("abc") == 10);
    // The matches at 0 and 1 overlap, and the last must still be found at 1.
    SL_ASSERT(StrCLASS("aaa").FindLast("aa") == 1 && strFind.FindLast('c') == 12);
    SL_ASSERT(strFind.Contains("789") && !strFind.Contains("") && strFind.CountChrs('a') == 2);
    // FindFirstOf goes by position in the text, not by order in the set: '8' at 8 comes before '9'
    // at 9.
    SL_ASSERT(strFind.FindFirstOf("98") == 8 && strFind.m_CountChrs(10, 2) == 2);
    const StrCLASS strTwelve("Hello, World");
    // Only 4 characters follow index 8, so a request for 10 is cut to "orld".
    SL_ASSERT(Same(strTwelve.Mid(8, 10), "orld") && Same(strTwelve.Right(3), "rld"));
    SL_ASSERT(Same(StrCLASS("abc").Right(20), "abc") && Same(strTwelve.Left(5), "Hello"));
    // A part of a null string is null, but a start past the end of a real text gives an empty one.
    SL_ASSERT(strNull.Mid(0, 2).IsNull() && Same(strTwelve.Mid(20, 2), ""));

    // Length changes.
    StrCLASS strLength("abc");
    SL_ASSERT(strLength.SetLength(2) && Same(strLength, "ab"));
    // Padding with '\0' leaves the visible text at "ab". The next call must pad again from there,
    // with blanks as the default.
    SL_ASSERT(strLength.SetLength(4, '\0') && Same(strLength, "ab"));
    SL_ASSERT(strLength.SetLength(4) && Same(strLength, "ab  "));
    SL_ASSERT(strLength.SetEmpty() && Same(strLength, ""));

    // Inserting, removing and replacing.
    StrCLASS strEdit("xxxyyyy");
    SL_ASSERT(strEdit.InsertChrs(3, "zz") && Same(strEdit, "xxxzzyyyy"));
    SL_ASSERT(strEdit.InsertChrs(3, 'o', 6) && Same(strEdit, "xxxoooooozzyyyy"));
    SL_ASSERT(strEdit.InsertChrs(0, 'o', 2) && Same(strEdit, "ooxxxoooooozzyyyy"));
    SL_ASSERT(strEdit.InsertChrs(2, 'h', 3) && Same(strEdit, "oohhhxxxoooooozzyyyy"));
    SL_ASSERT(strEdit.RemoveChrs(2, 3) && Same(strEdit, "ooxxxoooooozzyyyy"));
    // The text has 17 characters here. Position 40 is past its end, and removing 2 from position
    // 16 would reach 18, so both are refused.
    SL_ASSERT(!strEdit.InsertChrs(40, 'a', 1) && !strEdit.RemoveChrs(16, 2));
    StrCLASS strReplace("aaxxxa");
    // 2u and 3u are positions, unlike the character pair in Replace('$', '*') below. One character
    // is replaced by the whole new text, so two blanks lengthen the string and "" removes a
    // character.
    SL_ASSERT(strReplace.Replace('q', 2u) && Same(strReplace, "aaqxxa"));
    SL_ASSERT(strReplace.Replace("  ", 3u) && Same(strReplace, "aaq  xa"));
    SL_ASSERT(strReplace.Replace("", 2u) && Same(strReplace, "aa  xa"));
    StrCLASS strDollar("$blah$blah$");
    SL_ASSERT(strDollar.Replace('$', '*') && Same(strDollar, "*blah*blah*") && !strDollar.Replace('q', 'r'));
    StrCLASS strDouble("abcb");
    // The new text contains the old one, so replaced parts must not be searched again or the work
    // would never end.
    SL_ASSERT(strDouble.Replace(StrCLASS("b"), StrCLASS("bb")) && Same(strDouble, "abbcbb"));

    // Blank removal.
    StrCLASS strBlanks("   This has a number of blanks   ");
    strBlanks.RemoveLeadingBlanks();
    strBlanks.RemoveTrailingBlanks();
    SL_ASSERT(Same(strBlanks, "This has a number of blanks"));
    StrCLASS strOnlyBlanks("    ");
    strOnlyBlanks.RemoveLeadingBlanks();
    // Removing all characters leaves an empty string, not a null one.
    SL_ASSERT(Same(strOnlyBlanks, ""));

    // Numbers as text and back.
    SL_ASSERT(Same(StrCLASS(LLONG{4294967295}), "4294967295") && Same(StrCLASS(LLONG{-1}), "-1"));
    SL_ASSERT(Same(StrCLASS(LLONG{-4294967295}), "-4294967295"));
    SL_ASSERT(Same(StrCLASS(ULongLongCLASS::GetMaxValue()), "18446744073709551615"));
    SL_ASSERT(Same(StrCLASS(LongLongCLASS(LLONG{-4294967295})), "-4294967295"));
    SL_ASSERT(Same(StrCLASS(ULONG{4294967295u}), "4294967295") && Same(StrCLASS(SHORT{-32767}), "-32767"));
    // Zero decimals still give one digit after the point, so both calls have the same text.
    SL_ASSERT(Same(StrCLASS(0.0, 0), "0.0") && Same(StrCLASS(0.0, 1), "0.0"));
    // 5 whole digits, the point and 100 decimals make 106 characters.
    SL_ASSERT(Same(StrCLASS(12345.12345, 10), "12345.1234500000") && StrCLASS(12345.12345, 100).GetLength() == 106);
    const StrCLASS strRounded(12345.12345, 4);
    // The fifth decimal is a 5 and the stored double lies slightly off the exact value, so either
    // rounding is accepted.
    SL_ASSERT(Same(strRounded, "12345.1234") || Same(strRounded, "12345.1235"));
    const DOUBLE dBack = StrCLASS(12345.12345, 6).ToDouble();
    SL_ASSERT(dBack > 12345.1234499 && dBack < 12345.1234501);
    SL_ASSERT(StrCLASS("32767").ToShort() == 32767 && StrCLASS("-32767").ToShort() == -32767);
    SL_ASSERT(StrCLASS("65535").ToUShort() == 65535 && StrCLASS("-2147483647").ToLong() == -2147483647);
    SL_ASSERT(StrCLASS("4294967295").ToULong() == 4294967295u && StrCLASS("0012").ToInt() == 12);
    SL_ASSERT(StrCLASS("+5").ToInt() == 0 && StrCLASS(" 5").ToInt() == 0 && StrCLASS("5.0").ToInt() == 0);
    SL_ASSERT(StrCLASS("-0").ToInt() == 0 && strNull.ToLong() == 0);

    // Numeric tests.
    SL_ASSERT(StrCLASS("12345").IsNumeric() && StrCLASS("-12345").IsNumeric() && StrCLASS("12345.6789").IsNumeric());
    SL_ASSERT(!StrCLASS("abcdefg").IsNumeric() && !StrCLASS("12345g").IsNumeric());
    // The first text has 21 digits, one more than the limit for integers. The second has two
    // points.
    SL_ASSERT(!StrCLASS("123456789012345678901").IsNumeric() && !StrCLASS("123.456.789").IsNumeric());
    SL_ASSERT(!StrCLASS(" 123.345.").IsNumeric() && !strEmpty.IsNumeric() && !StrCLASS("1.5").IsNumeric(FALSE));
    // Relies on the NumType values being consecutive from NumType_Short to NumType_Double, as the
    // table of largest texts does.
    for (INT i = NumType_Short; i <= NumType_Double; ++i) {
        const NumType type = static_cast<NumType>(i);
        SL_ASSERT(StrCLASS("32767").IsConvertableTo(type));
        SL_ASSERT(StrCLASS("2147483647").IsConvertableTo(type) == (type != NumType_Short && type != NumType_UShort));
        // The sign rules out the unsigned types and the size rules out NumType_Short.
        SL_ASSERT(StrCLASS("-2147483647").IsConvertableTo(type) ==
                  (type == NumType_Int || type == NumType_Long || type == NumType_LLong || type == NumType_Double));
        SL_ASSERT(StrCLASS("9223372036854775807").IsConvertableTo(type) ==
                  (type == NumType_LLong || type == NumType_ULLong || type == NumType_Double));
        SL_ASSERT(StrCLASS("1.2345").IsConvertableTo(type) == (type == NumType_Double));
    }
    SL_ASSERT(!StrCLASS("-32768").IsConvertableTo(NumType_Short));
    SL_ASSERT(StrCLASS("255").GetNumericStorageBytes() == 2 && StrCLASS("0").GetNumericStorageBytes() == 2);
    SL_ASSERT(StrCLASS("32767").GetNumericStorageBytes() == 2 && StrCLASS("65535").GetNumericStorageBytes() == 4);
    // 4294967295 is above the largest LONG, so it takes a 64-bit integer. The second text has a
    // point and takes a DOUBLE.
    SL_ASSERT(StrCLASS("4294967295").GetNumericStorageBytes() == 8 && StrCLASS("1.12345").GetNumericStorageBytes() == 8);
    SL_ASSERT(Same(StrCLASS("00000753").m_GetWithoutLeadingZeros(), "753"));
    SL_ASSERT(Same(StrCLASS("-0000089").m_GetWithoutLeadingZeros(), "-89"));
    // The zero in front of the point goes too, while the zeros at the end stay.
    SL_ASSERT(Same(StrCLASS("-0000.10000").m_GetWithoutLeadingZeros(), "-.10000"));
    SL_ASSERT(Same(StrCLASS("00000").m_GetWithoutLeadingZeros(), "0") && Same(StrCLASS("-00000").m_GetWithoutLeadingZeros(), "0"));
    SL_ASSERT(StrCLASS("-42").m_IsLongText() && !StrCLASS("42x").m_IsLongText() && !strNull.m_IsLongText());
    SL_ASSERT(StrCLASS("0.5").m_IsNonZeroDouble() && !StrCLASS("0").m_IsNonZeroDouble());

    // Four-character codes.
    SL_ASSERT(StrCLASS("Test").ToFourCC() == 0x74736554 && strEmpty.ToFourCC() == 0x20202020);
    // Characters after the fourth are ignored, so this equals the code of "Test".
    SL_ASSERT(StrCLASS("Testing").m_ToFourCC() == 0x74736554);

    // Formatting.
    StrCLASS strFormat;
    SL_ASSERT(strFormat.Format("%d-%u-%x-%s-%c", -5, 7u, 255, "txt", 'c') && Same(strFormat, "-5-7-ff-txt-c"));
    SL_ASSERT(strFormat.Format("[%4d][%-3s][%03u]", 42, "a", 7u) && Same(strFormat, "[  42][a  ][007]"));
    // A null pattern gives FALSE and must leave the former text in place.
    SL_ASSERT(!strFormat.Format(nullptr) && Same(strFormat, "[  42][a  ][007]"));

    // The stored round trip, when a database is current: stored, changed,
    // then deleted. Answers FALSE only when the test record cannot be made.
    if (StashRoundTripCLASS::HaveDatabase()) {
        const StrCLASS strFirst("Stored text");
        const StrCLASS strSecond("Changed stored text");
        StrCLASS       strFirstBack;
        StrCLASS       strSecondBack;
        // Starts as FALSE, so the check below passes only if Run reports the record as deleted.
        Boolean        fGone = FALSE;
        if (!StashRoundTripCLASS::Run(strFirst, strSecond, strFirstBack, strSecondBack, fGone))
            return FALSE;
        SL_ASSERT(strFirstBack == strFirst);
        SL_ASSERT(strSecondBack == strSecond);
        SL_ASSERT(fGone);
    }
    return TRUE;
}

// Runs the base checks first, without using their result, and then checks that no constructor or
// copy leaves a null string behind.
Boolean StrNullCLASS::Test()
{
    StrCLASS::Test();

    const StrCLASS     strNull;
    // The typed pointer selects the const CHAR* overloads.
    const CHAR* const  pszNull = nullptr;
    const StrNullCLASS aConstructed[] = {
        StrNullCLASS(),
        StrNullCLASS(pszNull),
        StrNullCLASS(strNull),
        StrNullCLASS(strNull, 3),
        StrNullCLASS(pszNull, 0),
        StrNullCLASS(strNull, 0, 0),
        StrNullCLASS(pszNull, 4, 8),
        StrNullCLASS('x', 0),
        StrNullCLASS(StrNullCLASS()),
    };
    for (const StrNullCLASS& str : aConstructed)
        SL_ASSERT(!str.IsNull() && str.IsEmpty());

    StrNullCLASS str("text");
    str.CopyFrom(strNull);
    SL_ASSERT(!str.IsNull() && str.IsEmpty());
    // The text is set again before each copy. Otherwise str would already be empty and a copy that
    // did nothing would pass.
    str = "text";
    str.CopyFrom(pszNull);
    SL_ASSERT(!str.IsNull() && str.IsEmpty());
    str = "text";
    str.CopyChrsFrom(pszNull, 0);
    SL_ASSERT(!str.IsNull() && str.IsEmpty());
    str = "text";
    str.CopyFromUnicode(nullptr);
    SL_ASSERT(!str.IsNull() && str.IsEmpty());
    str = "text";
    str.CopyFrom(pszNull, 1, 2);
    SL_ASSERT(!str.IsNull() && str.IsEmpty());
    str = pszNull;
    SL_ASSERT(!str.IsNull());
    SL_ASSERT(str.CopyChrsFrom('a', 5) && std::strcmp(str, "aaaaa") == 0);
    SL_ASSERT(StrNullCLASS::ToFourCC(StrCLASS("Test")) == 0x74736554);
    return TRUE;
}
