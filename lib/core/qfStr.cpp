/*
 * Compares, classifies and converts plain text byte by byte on fixed ASCII ranges, without asking
 * the C locale. Both comparisons run through one template and differ only in the folding function
 * they hand it. The wider character tests are built from the upper, lower and digit ranges, so a
 * change to one of those reaches them too.
 */
#include "lib/core/qfStr.h"

#include <cstring>

namespace {

// Where CHAR is signed, bytes 128 to 255 would otherwise be negative and sort before ASCII.
inline BYTE AsByte(CHAR ch) { return static_cast<BYTE>(ch); }

inline Boolean IsEmptyText(const CHAR* psz) { return psz == nullptr || psz[0] == '\0'; }

inline BYTE FoldCase(BYTE b) { return (b >= 'A' && b <= 'Z') ? static_cast<BYTE>(b + ('a' - 'A')) : b; }

// Byte-wise comparison of two texts after folding each byte; a null text
// counts as empty.
template <typename Fold>
StrCompareType CompareTexts(const CHAR* pszA, const CHAR* pszB, Fold fold)
{
    const Boolean fEmptyA = IsEmptyText(pszA);
    const Boolean fEmptyB = IsEmptyText(pszB);
    // Settled before the loop, which dereferences both pointers and so must not meet a null.
    if (fEmptyA || fEmptyB) {
        if (fEmptyA && fEmptyB)
            return Str_EqualTo;
        return fEmptyA ? Str_LessThan : Str_GreaterThan;
    }
    for (;; ++pszA, ++pszB) {
        const BYTE bA = fold(AsByte(*pszA));
        const BYTE bB = fold(AsByte(*pszB));
        if (bA != bB)
            return bA < bB ? Str_LessThan : Str_GreaterThan;
        // The bytes are equal here, so a zero means both texts end together. A text that ends
        // first has already answered above, as 0 is below every other byte: "ab" is less than
        // "abc".
        if (bA == 0)
            return Str_EqualTo;
    }
}

}  // namespace

ULONG qfStrLen(const CHAR* psz)
{
    if (psz == nullptr)
        return 0;
    return static_cast<ULONG>(std::strlen(psz));
}

StrCompareType qfStrCmp(const CHAR* pszA, const CHAR* pszB)
{
    return CompareTexts(pszA, pszB, [](BYTE b) { return b; });
}

StrCompareType qfStrCmpNoCase(const CHAR* pszA, const CHAR* pszB)
{
    return CompareTexts(pszA, pszB, FoldCase);
}

Boolean qfIsUpper(CHAR ch) { return AsByte(ch) >= 'A' && AsByte(ch) <= 'Z'; }
Boolean qfIsLower(CHAR ch) { return AsByte(ch) >= 'a' && AsByte(ch) <= 'z'; }
Boolean qfIsAlpha(CHAR ch) { return qfIsUpper(ch) || qfIsLower(ch); }
Boolean qfIsDigit(CHAR ch) { return AsByte(ch) >= '0' && AsByte(ch) <= '9'; }
Boolean qfIsAlnum(CHAR ch) { return qfIsAlpha(ch) || qfIsDigit(ch); }

Boolean qfIsXDigit(CHAR ch)
{
    const BYTE b = AsByte(ch);
    return qfIsDigit(ch) || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}

Boolean qfIsSpace(CHAR ch)
{
    const BYTE b = AsByte(ch);
    return b == ' ' || (b >= '\t' && b <= '\r');  // tab, line feed, vertical tab, form feed, carriage return
}

Boolean qfIsGraph(CHAR ch) { return AsByte(ch) > ' ' && AsByte(ch) < 127; }
Boolean qfIsPunct(CHAR ch) { return qfIsGraph(ch) && !qfIsAlnum(ch); }

CHAR qfToUpper(CHAR ch) { return qfIsLower(ch) ? static_cast<CHAR>(ch - ('a' - 'A')) : ch; }
CHAR qfToLower(CHAR ch) { return qfIsUpper(ch) ? static_cast<CHAR>(ch + ('a' - 'A')) : ch; }

CHAR qfHexDigit(ULONG ulValue)
{
    constexpr const CHAR* pszDIGITS = "0123456789ABCDEF";
    return ulValue < 16 ? pszDIGITS[ulValue] : 'F';
}

void qfMemZero(void* pMemory, ULONG ulCount)
{
    if (pMemory == nullptr)
        return;
    std::memset(pMemory, 0, ulCount);
}
