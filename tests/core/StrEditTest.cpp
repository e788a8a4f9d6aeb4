/*
 * Checks comparing, searching, cutting and editing of the string class. A null string differs from
 * an empty one throughout: many calls leave null as null, while inserting characters or growing
 * with a visible fill turns it into a real string. Edits answer TRUE or FALSE, and the tests check
 * that answer as well as the text. Some cases pass a string to its own method, where the source
 * changes during the edit unless it is kept apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lib/core/StrCLASS.h"
#include "tests/core/StrTestPeer.h"
#include "tests/core/StrText.h"

namespace {

TEST(StrEdit, CaseInsensitiveCompare)
{
    const StrCLASS strUpper("ABCDEFG");
    const StrCLASS strMixed("ABcdEFg");
    const StrCLASS strLower("abcdefg");
    EXPECT_EQ(strUpper.CompareNoCase(strMixed), Str_EqualTo);
    EXPECT_EQ(strMixed.CompareNoCase(strLower), Str_EqualTo);
    // A null string sorts before one with text.
    EXPECT_EQ(StrCLASS().CompareNoCase(strMixed), Str_LessThan);
    // The first difference is at position 2, where 'C' comes before 'c' by character code.
    EXPECT_EQ(strUpper.Compare(strMixed), Str_LessThan);
    EXPECT_EQ(strMixed.Compare(strLower), Str_LessThan);
    // FALSE switches case sensitivity off.
    EXPECT_EQ(strLower.Compare("ABCDEFG", FALSE), Str_EqualTo);
    EXPECT_EQ(strLower.Compare(static_cast<const CHAR*>(strLower)), Str_EqualTo);
    EXPECT_EQ(StrCLASS("abc").Compare("ABC"), Str_GreaterThan);
}

TEST(StrEdit, CompareFromLeftAndRight)
{
    // Both results are the length of the match minus one: the common start for lLeft, the common
    // end for lRight, and -1 when nothing matches. For "abcdef" and "abcxef" the common start
    // "abc" gives 2 and the common end "ef" gives 1.
    struct Case {
        const CHAR* pszOwn;  // null: a null string
        const CHAR* pszOther;
        LONG        lLeft;
        LONG        lRight;
    };
    const Case aCases[] = {
        {"abcdef", "abcxef", 2, 1},
        {"abc", "abc", 2, 2},
        {"abc", "xbc", -1, 1},
        {"abc", "abx", 1, -1},
        {"abc", "ABC", -1, -1},
        {"abcdef", "abc", 2, -1},
        {"abc", "zabc", -1, 2},
        {"", "abc", -1, -1},
        {"abc", "", -1, -1},
        {nullptr, "abc", -1, -1},
        {"abc", nullptr, -1, -1},
    };
    for (const Case& c : aCases) {
        const StrCLASS str(c.pszOwn);
        EXPECT_EQ(str.CompareLeft(c.pszOther), c.lLeft) << (c.pszOwn ? c.pszOwn : "<null>") << " / "
                                                        << (c.pszOther ? c.pszOther : "<null>");
        EXPECT_EQ(str.CompareRight(c.pszOther), c.lRight) << (c.pszOwn ? c.pszOwn : "<null>") << " / "
                                                          << (c.pszOther ? c.pszOther : "<null>");
    }
    const StrCLASS strOther("abz");
    EXPECT_EQ(StrCLASS("abc").CompareLeft(strOther), 1);
}

TEST(StrEdit, CaseConversionAndTests)
{
    // The last character lies outside ASCII and stays as it is in both directions.
    StrCLASS str("Hello, World 1\xE9");
    str.ToUpper();
    EXPECT_EQ(Text(str), "HELLO, WORLD 1\xE9");
    // Only letters count: digits, punctuation and the non-ASCII character do not stop a string
    // from being upper case.
    EXPECT_TRUE(str.IsUpper());
    EXPECT_FALSE(str.IsLower());
    str.ToLower();
    EXPECT_EQ(Text(str), "hello, world 1\xE9");
    EXPECT_TRUE(str.IsLower());
    // Null and empty strings hold no letter of the wrong case, so they pass both tests.
    EXPECT_TRUE(StrCLASS().IsUpper());
    EXPECT_TRUE(StrCLASS("").IsLower());
    StrCLASS strNull;
    strNull.ToUpper();
    EXPECT_TRUE(strNull.IsNull());
}

TEST(StrEdit, Searches)
{
    const StrCLASS strZeus("Zeus");
    EXPECT_EQ(strZeus.FindFirst('Z'), 0u);
    EXPECT_EQ(strZeus.FindFirst('k'), ulSTR_NOT_FOUND);
    // The terminating zero is not part of the text and cannot be found.
    EXPECT_EQ(strZeus.FindFirst('\0'), ulSTR_NOT_FOUND);
    EXPECT_EQ(strZeus.FindNot("Z", 0), 1u);
    // When nothing is left over, the answer is the length, 4, and not ulSTR_NOT_FOUND.
    EXPECT_EQ(strZeus.FindNot("Zeus", 0), 4u);
    // The answer is the position after the 'e' at 1, not 0, although the 'Z' there already differs
    // from 'e'.
    EXPECT_EQ(strZeus.FindNot('e', 0), 2u);

    const StrCLASS strText("0123abc789abc");
    EXPECT_EQ(strText.GetLength(), 13u);
    EXPECT_EQ(strText.FindFirst("abc"), 4u);
    // Starting at 5 passes over the match at 4; a match has to begin at or after the start.
    EXPECT_EQ(strText.FindNext("abc", 5), 10u);
    EXPECT_EQ(strText.FindNext("abc", 11), ulSTR_NOT_FOUND);
    EXPECT_EQ(strText.FindLast("abc"), 10u);
    EXPECT_EQ(strText.FindLast(StrCLASS("abc")), 10u);
    EXPECT_EQ(strText.FindLast('a'), 10u);
    // With this constant as the start, the search finds the first 'a' of the whole string.
    EXPECT_EQ(strText.FindNext('a', ulSTR_ALL_CHRS), 4u);
    // Overlapping matches count, so the last "aa" in "aaa" begins at 1.
    EXPECT_EQ(StrCLASS("aaa").FindLast("aa"), 1u);
    EXPECT_EQ(strText.FindFirst(""), ulSTR_NOT_FOUND);
    EXPECT_EQ(strText.FindFirst(static_cast<const CHAR*>(nullptr)), ulSTR_NOT_FOUND);
    EXPECT_EQ(StrCLASS().FindFirst("a"), ulSTR_NOT_FOUND);
    EXPECT_EQ(strText.FindNext("abc", 13), ulSTR_NOT_FOUND);
    // Finds the earliest position holding any of the characters: '7' at 7 comes before '9' at 9,
    // whatever their order in the argument.
    EXPECT_EQ(strText.FindFirstOf("97"), 7u);
    EXPECT_EQ(strText.FindFirstOf("QZ"), ulSTR_NOT_FOUND);
    EXPECT_TRUE(strText.Contains("789"));
    EXPECT_FALSE(strText.Contains(""));
    EXPECT_FALSE(StrCLASS("").Contains("a"));
    EXPECT_EQ(strText.CountChrs('a'), 2u);
    EXPECT_EQ(StrCLASS().CountChrs('a'), 0u);
    const StrPeer strPeer("hello");
    // The peer class reaches the inner count, which takes a start and a number of characters. A
    // number beyond the end is cut: from 1, "hello" has 4 left. A start at the end gives 0.
    EXPECT_EQ(strPeer.m_CountChrs(1, 100), 4u);
    EXPECT_EQ(strPeer.m_CountChrs(1, 2), 2u);
    EXPECT_EQ(strPeer.m_CountChrs(5, 2), 0u);
}

TEST(StrEdit, Substrings)
{
    const StrCLASS str("Hello, World");
    EXPECT_EQ(Text(str.Mid(8, 10)), "orld");
    EXPECT_EQ(Text(str.Right(3)), "rld");
    EXPECT_EQ(Text(StrCLASS("abc").Right(20)), "abc");
    EXPECT_EQ(Text(str.Left(5)), "Hello");
    // Starting exactly at the end gives an empty string, whereas cutting from a null string gives
    // null.
    EXPECT_EQ(Text(str.Mid(12, 3)), "");
    EXPECT_TRUE(StrCLASS().Mid(0, 3).IsNull());
    EXPECT_TRUE(StrCLASS().Right(3).IsNull());
}

TEST(StrEdit, LengthChanges)
{
    StrCLASS str("abc");
    EXPECT_TRUE(str.SetLength(2));
    EXPECT_EQ(Text(str), "ab");
    // A zero fill never lengthens: the text stays "ab", and the call still answers TRUE.
    EXPECT_TRUE(str.SetLength(4, '\0'));
    EXPECT_EQ(Text(str), "ab");
    // Without a fill argument the string grows with blanks.
    EXPECT_TRUE(str.SetLength(4));
    EXPECT_EQ(Text(str), "ab  ");
    // Truncating can only shorten, so a length beyond the end changes nothing.
    EXPECT_TRUE(str.Truncate(10));
    EXPECT_EQ(Text(str), "ab  ");
    EXPECT_TRUE(str.SetEmpty());
    EXPECT_EQ(Text(str), "");

    StrCLASS strNull;
    // A null string stays null with a zero fill, and SetEmpty leaves it null as well; only a
    // visible fill gives it text.
    EXPECT_TRUE(strNull.SetLength(3, '\0'));
    EXPECT_TRUE(strNull.IsNull());
    EXPECT_TRUE(strNull.SetEmpty());
    EXPECT_TRUE(strNull.IsNull());
    EXPECT_TRUE(strNull.SetLength(2, '-'));
    EXPECT_EQ(Text(strNull), "--");
}

TEST(StrEdit, InsertRemoveChain)
{
    StrCLASS str("xxxyyyy");
    // The steps edit one shared string in turn, so each expected text builds on the one before,
    // and a step added or moved changes those that follow.
    const struct {
        const char*              step;
        std::function<Boolean()> edit;
        const char*              expected;
    } steps[] = {
        {"insert text", [&] { return str.InsertChrs(3, "zz"); }, "xxxzzyyyy"},
        {"insert 6 o", [&] { return str.InsertChrs(3, 'o', 6); }, "xxxoooooozzyyyy"},
        {"insert 2 o at 0", [&] { return str.InsertChrs(0, 'o', 2); }, "ooxxxoooooozzyyyy"},
        {"insert 3 h", [&] { return str.InsertChrs(2, 'h', 3); }, "oohhhxxxoooooozzyyyy"},
        {"remove 3", [&] { return str.RemoveChrs(2, 3); }, "ooxxxoooooozzyyyy"},
        {"insert at end", [&] { return str.InsertChrs(17, '!', 1); }, "ooxxxoooooozzyyyy!"},
        {"append text past end", [&] { return str.InsertChrs(40, "?"); }, "ooxxxoooooozzyyyy!?"},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(s.edit()) << s.step;
        EXPECT_EQ(Text(str), s.expected) << s.step;
    }
    // The character form refuses a position past the end, while the text form in the last step
    // above appended instead.
    EXPECT_FALSE(str.InsertChrs(40, 'a', 1));
    // The string has 19 characters, so only one is left at 18; a removal that cannot be done in
    // full is refused.
    EXPECT_FALSE(str.RemoveChrs(18, 2));
    EXPECT_FALSE(str.RemoveChrs(0, 0));
    EXPECT_FALSE(StrCLASS().RemoveChrs(0, 1));
    StrCLASS strNull;
    EXPECT_TRUE(strNull.InsertChrs(0, 'a', 2));
    EXPECT_EQ(Text(strNull), "aa");
    // Inserting a string's own text inserts it as it was.
    StrCLASS strSelf("abcd");
    EXPECT_TRUE(strSelf.InsertChrs(2, strSelf));
    EXPECT_EQ(Text(strSelf), "ababcdcd");
}

TEST(StrEdit, ReplaceForms)
{
    StrCLASS str("aaxxxa");
    EXPECT_TRUE(str.Replace('q', 2u));
    EXPECT_EQ(Text(str), "aaqxxa");
    EXPECT_FALSE(str.Replace('q', 2));
    // The one character at position 3 gives way to the whole text, so the string grows from 6 to 7
    // characters. An empty text, as in the next call, removes the character.
    EXPECT_TRUE(str.Replace("  ", 3));
    EXPECT_EQ(Text(str), "aaq  xa");
    EXPECT_TRUE(str.Replace("", 2));
    EXPECT_EQ(Text(str), "aa  xa");
    EXPECT_FALSE(str.Replace(static_cast<const CHAR*>(nullptr), 2));
    // Position 6 is the length of "aa  xa", so there is no character to replace.
    EXPECT_FALSE(str.Replace("x", 6));

    StrCLASS strDollar("$blah$blah$");
    EXPECT_TRUE(strDollar.Replace('$', '*'));
    EXPECT_EQ(Text(strDollar), "*blah*blah*");
    // The answer tells whether anything changed: a missing character and a replacement by itself
    // both give FALSE.
    EXPECT_FALSE(strDollar.Replace('q', 'r'));
    EXPECT_FALSE(strDollar.Replace('*', '*'));
}

TEST(StrEdit, ReplaceAllTerminatesAndHonoursStart)
{
    StrCLASS str("abcb");
    // The replacement contains the pattern, so the search has to go on after the inserted text;
    // looking at it again would not end.
    EXPECT_TRUE(str.Replace("b", "bb"));
    EXPECT_EQ(Text(str), "abbcbb");
    EXPECT_TRUE(str.Replace("bb", ""));
    EXPECT_EQ(Text(str), "ac");

    StrCLASS strStart("x.x.x");
    // The dot at 1 lies before the start and stays; only the one at 3 is replaced.
    EXPECT_TRUE(strStart.Replace(".", "--", 2));
    EXPECT_EQ(Text(strStart), "x.x--x");
    EXPECT_FALSE(strStart.Replace(".", "-", 5));
    EXPECT_FALSE(strStart.Replace("", "-"));
    // A null replacement is refused, unlike the empty one above, which deletes the matches.
    EXPECT_FALSE(strStart.Replace("x", StrCLASS()));
    EXPECT_FALSE(StrCLASS().Replace("x", "y"));
    // The pattern may be the string itself.
    StrCLASS strSelf("abab");
    EXPECT_TRUE(strSelf.Replace(strSelf, "z"));
    EXPECT_EQ(Text(strSelf), "z");
}

TEST(StrEdit, Trimming)
{
    StrCLASS str("   This has a number of blanks   ");
    // TRUE means that something was removed. Blanks between words stay.
    EXPECT_TRUE(str.RemoveLeadingBlanks());
    EXPECT_TRUE(str.RemoveTrailingBlanks());
    EXPECT_EQ(Text(str), "This has a number of blanks");
    // Tabs and line ends count as blanks too. Trimming the front alone may use up the text, so the
    // second call must cope with an empty string.
    StrCLASS strBlanks(" \t\r\n ");
    strBlanks.RemoveLeadingBlanks();
    strBlanks.RemoveTrailingBlanks();
    EXPECT_EQ(Text(strBlanks), "");
    StrCLASS strZeros("000120");
    EXPECT_TRUE(strZeros.RemoveLeadingChrs('0'));
    EXPECT_EQ(Text(strZeros), "120");
    // No zero is left in front, so nothing is removed; the one at the end is not touched.
    EXPECT_FALSE(strZeros.RemoveLeadingChrs('0'));
    StrCLASS strNull;
    EXPECT_FALSE(strNull.RemoveLeadingBlanks());
    EXPECT_FALSE(strNull.RemoveTrailingBlanks());
    EXPECT_TRUE(strNull.IsNull());
}

}  // namespace
