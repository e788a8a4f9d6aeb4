// Comparison, case, search, substrings and in-place editing of StrCLASS.

#include "lib/core/StrCLASS.h"

#include <algorithm>
#include <cstring>

// --- comparison -------------------------------------------------------------------

StrCompareType StrCLASS::Compare(const CHAR* psz, Boolean fCase) const
{
    // The same pointer means equal text without a character being read. This also settles the case
    // where both sides are null, so two null strings compare as equal.
    if (psz == m_pszBuffer.get())
        return Str_EqualTo;
    return fCase ? qfStrCmp(m_pszBuffer.get(), psz) : qfStrCmpNoCase(m_pszBuffer.get(), psz);
}

StrCompareType StrCLASS::Compare(const StrCLASS& str) const { return Compare(str.m_pszBuffer.get(), TRUE); }

StrCompareType StrCLASS::CompareNoCase(const CHAR* psz) const { return Compare(psz, FALSE); }

StrCompareType StrCLASS::CompareNoCase(const StrCLASS& str) const { return Compare(str.m_pszBuffer.get(), FALSE); }

// Counts the agreeing characters from the front and returns the index of the last one, or -1 when
// the first characters already differ or either text is empty. "abcd" against "abxy" agrees in 2
// characters and gives 1.
LONG StrCLASS::CompareLeft(const CHAR* psz) const
{
    const CHAR* pszOwn = m_pszBuffer.get();
    const ULONG ulCommon = std::min(GetLength(), qfStrLen(psz));
    ULONG       ulAgree = 0;
    while (ulAgree < ulCommon && pszOwn[ulAgree] == psz[ulAgree])
        ++ulAgree;
    return static_cast<LONG>(ulAgree) - 1;
}

// Mirror of CompareLeft: both texts are aligned at their ends, and the result is again the count
// of agreeing characters less one. "report.txt" against "a.txt" agrees in ".txt" and gives 3.
LONG StrCLASS::CompareRight(const CHAR* psz) const
{
    const CHAR* pszOwn = m_pszBuffer.get();
    const ULONG ulOwn = GetLength();
    const ULONG ulOther = qfStrLen(psz);
    const ULONG ulCommon = std::min(ulOwn, ulOther);
    ULONG       ulAgree = 0;
    // Testing ulAgree against the shorter length first keeps both unsigned subtractions from
    // wrapping below zero.
    while (ulAgree < ulCommon && pszOwn[ulOwn - 1 - ulAgree] == psz[ulOther - 1 - ulAgree])
        ++ulAgree;
    return static_cast<LONG>(ulAgree) - 1;
}

namespace {

// Maps the comparison result for the <=> operators. Any value other than the two named ones counts
// as equal.
std::strong_ordering ToOrdering(StrCompareType cmp)
{
    if (cmp == Str_LessThan)
        return std::strong_ordering::less;
    if (cmp == Str_GreaterThan)
        return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

}  // namespace

bool operator==(const StrCLASS& strLeft, const StrCLASS& strRight)
{
    return strLeft.Compare(strRight.m_pszBuffer.get(), TRUE) == Str_EqualTo;
}

bool operator==(const StrCLASS& strLeft, const CHAR* pszRight)
{
    return strLeft.Compare(pszRight, TRUE) == Str_EqualTo;
}

// Ordering respects case, as operator== does, so the two operators agree on what is equal.
std::strong_ordering operator<=>(const StrCLASS& strLeft, const StrCLASS& strRight)
{
    return ToOrdering(strLeft.Compare(strRight.m_pszBuffer.get(), TRUE));
}

std::strong_ordering operator<=>(const StrCLASS& strLeft, const CHAR* pszRight)
{
    return ToOrdering(strLeft.Compare(pszRight, TRUE));
}

// --- case -------------------------------------------------------------------------

void StrCLASS::ToUpper()
{
    // A null buffer is a valid state of the string, so the loop tests the pointer as well as the
    // terminator.
    for (CHAR* p = m_pszBuffer.get(); p != nullptr && *p != '\0'; ++p)
        *p = qfToUpper(*p);
}

void StrCLASS::ToLower()
{
    for (CHAR* p = m_pszBuffer.get(); p != nullptr && *p != '\0'; ++p)
        *p = qfToLower(*p);
}

Boolean StrCLASS::IsUpper() const
{
    // Looks for a counterexample only: characters without case do not matter, so "A1-B" is upper
    // case, and so is a string with no characters. IsLower works the same way.
    for (const CHAR* p = m_pszBuffer.get(); p != nullptr && *p != '\0'; ++p) {
        if (qfIsLower(*p))
            return FALSE;
    }
    return TRUE;
}

Boolean StrCLASS::IsLower() const
{
    for (const CHAR* p = m_pszBuffer.get(); p != nullptr && *p != '\0'; ++p) {
        if (qfIsUpper(*p))
            return FALSE;
    }
    return TRUE;
}

// --- searches -----------------------------------------------------------------------

ULONG StrCLASS::m_Find(const CHAR* psz, ULONG ulStart) const
{
    // The "all characters" value is accepted as a start and means the beginning of the text.
    if (ulStart == ulSTR_ALL_CHRS)
        ulStart = 0;
    const ULONG ulLen = GetLength();
    // An empty pattern counts as not found, although strstr would report a match at once.
    // Rejecting a start at or behind the end keeps the search pointer inside the text and lets
    // FindLast step past its final match.
    if (ulLen == 0 || psz == nullptr || psz[0] == '\0' || ulStart >= ulLen)
        return ulSTR_NOT_FOUND;
    const CHAR* pFound = std::strstr(m_pszBuffer.get() + ulStart, psz);
    if (pFound == nullptr)
        return ulSTR_NOT_FOUND;
    // The index counts from the beginning of the string, not from ulStart: "b" in "abcb" searched
    // from 2 gives 3.
    return static_cast<ULONG>(pFound - m_pszBuffer.get());
}

ULONG StrCLASS::FindNext(CHAR ch, ULONG ulStart) const
{
    if (ulStart == ulSTR_ALL_CHRS)
        ulStart = 0;
    const ULONG ulLen = GetLength();
    // The terminator cannot be searched for. The range test also keeps the remaining length in the
    // memchr call from wrapping.
    if (ch == '\0' || ulStart >= ulLen)
        return ulSTR_NOT_FOUND;
    const void* pFound = std::memchr(m_pszBuffer.get() + ulStart, ch, ulLen - ulStart);
    if (pFound == nullptr)
        return ulSTR_NOT_FOUND;
    return static_cast<ULONG>(static_cast<const CHAR*>(pFound) - m_pszBuffer.get());
}

ULONG StrCLASS::FindFirst(CHAR ch) const { return FindNext(ch, 0); }
ULONG StrCLASS::FindFirst(const CHAR* psz) const { return m_Find(psz, 0); }
ULONG StrCLASS::FindFirst(const StrCLASS& str) const { return m_Find(str.m_pszBuffer.get(), 0); }
ULONG StrCLASS::FindNext(const CHAR* psz, ULONG ulStart) const { return m_Find(psz, ulStart); }
ULONG StrCLASS::FindNext(const StrCLASS& str, ULONG ulStart) const { return m_Find(str.m_pszBuffer.get(), ulStart); }

ULONG StrCLASS::FindLast(CHAR ch) const
{
    if (ch == '\0')
        return ulSTR_NOT_FOUND;
    // The index runs one ahead of the character tested, so the unsigned counter can stop at 0
    // without wrapping.
    for (ULONG i = GetLength(); i > 0; --i) {
        if (m_pszBuffer[i - 1] == ch)
            return i - 1;
    }
    return ulSTR_NOT_FOUND;
}

ULONG StrCLASS::FindLast(const CHAR* psz) const
{
    ULONG ulFound = m_Find(psz, 0);
    ULONG ulLast = ulFound;
    while (ulFound != ulSTR_NOT_FOUND) {
        ulLast = ulFound;
        // Advances by one character rather than by the pattern's length, so overlapping matches
        // count: "aa" in "aaa" is found at 0, then at 1, and 1 is returned.
        ulFound = m_Find(psz, ulFound + 1);
    }
    return ulLast;
}

ULONG StrCLASS::FindLast(const StrCLASS& str) const { return FindLast(str.m_pszBuffer.get()); }

// Returns the position just behind the first ch found from ulStart on, not the first character
// that differs from it: 'a' in "aab" gives 1. The result can equal the length of the string when
// the match is its last character.
ULONG StrCLASS::FindNot(CHAR ch, ULONG ulStart) const
{
    const ULONG ulFound = FindNext(ch, ulStart);
    return ulFound == ulSTR_NOT_FOUND ? ulSTR_NOT_FOUND : ulFound + 1;
}

ULONG StrCLASS::FindNot(const CHAR* psz, ULONG ulStart) const
{
    const ULONG ulFound = m_Find(psz, ulStart);
    // Same rule for a text: "::" in "ab::cd" is found at 2 and gives 4. A successful m_Find
    // implies that psz is not null, so its length can be taken here.
    return ulFound == ulSTR_NOT_FOUND ? ulSTR_NOT_FOUND : ulFound + qfStrLen(psz);
}

ULONG StrCLASS::FindNot(const StrCLASS& str, ULONG ulStart) const { return FindNot(str.m_pszBuffer.get(), ulStart); }

ULONG StrCLASS::FindFirstOf(const CHAR* pszSet) const
{
    if (m_pszBuffer == nullptr || pszSet == nullptr || pszSet[0] == '\0')
        return ulSTR_NOT_FOUND;
    const std::size_t ulAt = std::strcspn(m_pszBuffer.get(), pszSet);
    // strcspn stops at the terminator when no character of the set occurs, so a zero at that place
    // means not found.
    return m_pszBuffer[ulAt] == '\0' ? ulSTR_NOT_FOUND : static_cast<ULONG>(ulAt);
}

Boolean StrCLASS::Contains(const CHAR* psz) const { return m_Find(psz, 0) != ulSTR_NOT_FOUND; }
Boolean StrCLASS::Contains(const StrCLASS& str) const { return m_Find(str.m_pszBuffer.get(), 0) != ulSTR_NOT_FOUND; }

ULONG StrCLASS::CountChrs(CHAR ch) const
{
    ULONG ulCount = 0;
    for (const CHAR* p = m_pszBuffer.get(); p != nullptr && *p != '\0'; ++p) {
        if (*p == ch)
            ++ulCount;
    }
    return ulCount;
}

// Limits a requested count to what lies behind ulStart: in a text of 5 characters, start 3 with a
// maximum of 10 gives 2.
ULONG StrCLASS::m_CountChrs(ULONG ulStart, ULONG ulMaximum) const
{
    const ULONG ulLen = GetLength();
    if (ulStart >= ulLen)
        return 0;
    return std::min(ulLen - ulStart, ulMaximum);
}

// --- substrings -------------------------------------------------------------------

StrCLASS StrCLASS::Mid(ULONG ulStart, ULONG ulCount) const
{
    // A null string gives a default-constructed result, while a start behind the text gives one
    // built from "". Callers can thus tell the two cases apart.
    if (m_pszBuffer == nullptr)
        return StrCLASS();
    const ULONG ulLen = GetLength();
    if (ulStart >= ulLen)
        return StrCLASS("");
    // The count is compared with the remaining length instead of adding it to ulStart, which could
    // overflow. Mid(2, 100) of "hello" takes 3 characters, "llo".
    return StrCLASS(m_pszBuffer.get() + ulStart, std::min(ulCount, ulLen - ulStart));
}

StrCLASS StrCLASS::Left(ULONG ulCount) const { return Mid(0, ulCount); }

StrCLASS StrCLASS::Right(ULONG ulCount) const
{
    if (m_pszBuffer == nullptr)
        return StrCLASS();
    const ULONG ulLen = GetLength();
    // Limiting the count to the length keeps the start offset below from wrapping; a larger count
    // returns the whole text.
    const ULONG ulTake = std::min(ulCount, ulLen);
    return StrCLASS(m_pszBuffer.get() + (ulLen - ulTake), ulTake);
}

// --- length changes -----------------------------------------------------------------

Boolean StrCLASS::SetLength(ULONG ulLength, CHAR chPad)
{
    // Without a pad character there is nothing to write into a null string, so it stays null and
    // the call succeeds.
    if (m_pszBuffer == nullptr && chPad == '\0')
        return TRUE;
    const ULONG ulLen = GetLength();
    if (ulLength == ulLen)
        return TRUE;
    // Shortening only moves the terminator; the buffer is kept as it is.
    if (ulLength < ulLen) {
        m_pszBuffer[ulLength] = '\0';
        return TRUE;
    }
    // The sum is formed in the wider type, so the largest ULONG length does not wrap to a request
    // for 0 bytes.
    if (!m_Reserve(ULLONG{ulLength} + 1))
        return FALSE;
    // Without a pad character only the room grows and the text keeps its old terminator. This is
    // why Truncate does not lengthen a shorter text.
    if (chPad != '\0') {
        std::memset(m_pszBuffer.get() + ulLen, chPad, ulLength - ulLen);
        m_pszBuffer[ulLength] = '\0';
    }
    return TRUE;
}

Boolean StrCLASS::Truncate(ULONG ulLength) { return SetLength(ulLength, '\0'); }

Boolean StrCLASS::SetEmpty() { return SetLength(0, ' '); }

// --- editing ---------------------------------------------------------------------

Boolean StrCLASS::InsertChrs(ULONG ulPos, CHAR ch, ULONG ulCount)
{
    const ULONG ulLen = GetLength();
    // A position behind the end is refused here, whereas the overload that inserts a text appends
    // in that case.
    if (ulPos > ulLen)
        return FALSE;
    if (ulPos == ulLen)
        return m_Append(ch, ulCount);
    // Make room first, so that a failure leaves the text as it was.
    if (!m_Reserve(ULLONG{ulLen} + ulCount + 1))
        return FALSE;
    // The tail is copied before the text is cut at ulPos. For "abcd", position 2 and two 'x', the
    // text goes from "ab" to "abxx" to "abxxcd".
    const StrCLASS strRest(m_pszBuffer.get() + ulPos);
    if (!strRest.IsNull()) {
        m_pszBuffer[ulPos] = '\0';
        m_Append(ch, ulCount);
        return m_Append(strRest.m_pszBuffer.get(), ulSTR_ALL_CHRS);
    }
    return FALSE;
}

Boolean StrCLASS::InsertChrs(ULONG ulPos, const CHAR* psz)
{
    const ULONG ulLen = GetLength();
    if (ulPos >= ulLen)
        return m_Append(psz, ulSTR_ALL_CHRS);
    // Keep the text apart first: it may lie in this string's own buffer.
    const StrCLASS strText(psz);
    // Reserving may replace the buffer, so it comes after strText has been copied and before the
    // tail's address is taken.
    if (!m_Reserve(ULLONG{ulLen} + strText.GetLength() + 1))
        return FALSE;
    const StrCLASS strRest(m_pszBuffer.get() + ulPos);
    // The tail holds at least one character here, so a null copy means that copying failed. A null
    // strText is a failure only if psz was not null. Both tests stand before the first write, so
    // the old text survives.
    if (strRest.IsNull() || (psz != nullptr && strText.IsNull()))
        return FALSE;
    m_pszBuffer[ulPos] = '\0';
    m_Append(strText.m_pszBuffer.get(), ulSTR_ALL_CHRS);
    return m_Append(strRest.m_pszBuffer.get(), ulSTR_ALL_CHRS);
}

Boolean StrCLASS::RemoveChrs(ULONG ulPos, ULONG ulCount)
{
    const ULONG ulLen = GetLength();
    // The range must lie wholly inside the text; it is not shortened to fit. The wider sum keeps a
    // large count from wrapping past the test.
    if (m_pszBuffer == nullptr || ulCount == 0 || ULLONG{ulPos} + ulCount > ulLen)
        return FALSE;
    // Source and target overlap, hence memmove, and the extra byte carries the terminator.
    // Removing 2 characters at 1 from "abcdef" moves the 4 bytes of "def" and its zero, leaving
    // "adef".
    std::memmove(m_pszBuffer.get() + ulPos, m_pszBuffer.get() + ulPos + ulCount, ulLen - ulPos - ulCount + 1);
    return TRUE;
}

Boolean StrCLASS::Replace(CHAR chOld, CHAR chNew)
{
    if (m_pszBuffer == nullptr || chOld == chNew || chOld == '\0')
        return FALSE;
    Boolean fFound = FALSE;
    for (CHAR* p = m_pszBuffer.get(); *p != '\0'; ++p) {
        if (*p == chOld) {
            *p = chNew;
            fFound = TRUE;
        }
    }
    return fFound;
}

Boolean StrCLASS::Replace(CHAR ch, ULONG ulPos)
{
    // TRUE means that the text changed, so writing the character already there reports FALSE.
    if (m_pszBuffer == nullptr || ulPos >= GetLength() || m_pszBuffer[ulPos] == ch)
        return FALSE;
    m_pszBuffer[ulPos] = ch;
    return TRUE;
}

// Puts a whole text in place of the single character at ulPos. An empty text removes that
// character.
Boolean StrCLASS::Replace(const CHAR* psz, ULONG ulPos)
{
    if (psz == nullptr || m_pszBuffer == nullptr || ulPos >= GetLength())
        return FALSE;
    const ULONG ulTextLen = qfStrLen(psz);
    if (ulTextLen == 0)
        return RemoveChrs(ulPos, 1);
    if (ulTextLen == 1)
        return Replace(psz[0], ulPos);
    // Keep the text apart first: it may lie in this string's own buffer.
    const StrCLASS strText(psz);
    if (strText.IsNull())
        return FALSE;
    // The tail of the new text goes in first and the old character is overwritten only on success.
    // With "xyz" at 1, "a#c" becomes "a#yzc" and then "axyzc".
    const Boolean fResult = InsertChrs(ulPos + 1, strText.m_pszBuffer.get() + 1);
    if (fResult)
        m_pszBuffer[ulPos] = strText.m_pszBuffer[0];
    return fResult;
}

Boolean StrCLASS::Replace(const StrCLASS& strOld, const StrCLASS& strNew, ULONG ulStart)
{
    if (m_pszBuffer == nullptr || strOld.m_pszBuffer == nullptr || strNew.m_pszBuffer == nullptr ||
        strOld.IsEmpty())
        return FALSE;
    // Work on copies: either pattern may be this very string.
    const StrCLASS strFind(strOld);
    const StrCLASS strPut(strNew);
    const ULONG    ulOldLen = strFind.GetLength();
    const ULONG    ulNewLen = strPut.GetLength();

    ULONG ulAt = m_Find(strFind.m_pszBuffer.get(), 0);
    // Matches are sought from the beginning and those before ulStart are passed over one character
    // at a time.
    while (ulAt != ulSTR_NOT_FOUND && ulAt < ulStart)
        ulAt = m_Find(strFind.m_pszBuffer.get(), ulAt + 1);
    if (ulAt == ulSTR_NOT_FOUND)
        return FALSE;
    while (ulAt != ulSTR_NOT_FOUND) {
        // The new text goes in behind the old one first, so that a failed
        // insertion leaves every character in place.
        if (ulNewLen > 0 && !InsertChrs(ulAt + ulOldLen, strPut.m_pszBuffer.get()))
            return FALSE;
        RemoveChrs(ulAt, ulOldLen);
        // The search resumes behind the inserted text, so replacing "a" by "aa" comes to an end.
        // When a later insertion fails, the replacements already made remain.
        ulAt = m_Find(strFind.m_pszBuffer.get(), ulAt + ulNewLen);
    }
    return TRUE;
}

Boolean StrCLASS::RemoveLeadingBlanks()
{
    ULONG ulCount = 0;
    while (ulCount < GetLength() && qfIsSpace(m_pszBuffer[ulCount]))
        ++ulCount;
    // Returns TRUE only if something was removed; a text made up of blanks becomes empty.
    return ulCount > 0 && RemoveChrs(0, ulCount);
}

Boolean StrCLASS::RemoveTrailingBlanks()
{
    const ULONG ulLen = GetLength();
    ULONG       ulKeep = ulLen;
    while (ulKeep > 0 && qfIsSpace(m_pszBuffer[ulKeep - 1]))
        --ulKeep;
    // Without a trailing blank the buffer is not touched. A text of blanks only arrives here with
    // ulKeep 0 and is cut to empty.
    if (ulKeep == ulLen)
        return FALSE;
    m_pszBuffer[ulKeep] = '\0';
    return TRUE;
}

Boolean StrCLASS::RemoveLeadingChrs(CHAR ch)
{
    if (m_pszBuffer == nullptr || ch == '\0' || m_pszBuffer[0] != ch)
        return FALSE;
    ULONG ulCount = 0;
    // Because ch is not zero, the run ends at the terminator at the latest.
    while (m_pszBuffer[ulCount] == ch)
        ++ulCount;
    return RemoveChrs(0, ulCount);
}
