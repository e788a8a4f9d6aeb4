#pragma once

#include "lib/core/Types.h"

// Text comparison results.
enum StrCompareType : INT {
    Str_LessThan = -1,
    Str_EqualTo = 0,
    Str_GreaterThan = 1,
};

// Answer of every string search that finds nothing (all 32 bits set).
inline constexpr ULONG ulSTR_NOT_FOUND = 0xFFFFFFFFu;
// A count that means "all characters"; as a start position it means 0.
inline constexpr ULONG ulSTR_ALL_CHRS = 0xFFFFFFFEu;

// Character and text functions on plain ASCII rules. Characters are taken as
// unsigned bytes; 128 to 255 belong to no class and keep their case. A null
// text counts as the empty text everywhere.
ULONG          qfStrLen(const CHAR* psz);
StrCompareType qfStrCmp(const CHAR* pszA, const CHAR* pszB);
StrCompareType qfStrCmpNoCase(const CHAR* pszA, const CHAR* pszB);

Boolean qfIsAlpha(CHAR ch);   // A-Z, a-z
Boolean qfIsAlnum(CHAR ch);   // letters and 0-9
Boolean qfIsDigit(CHAR ch);   // 0-9
Boolean qfIsXDigit(CHAR ch);  // 0-9, A-F, a-f
Boolean qfIsUpper(CHAR ch);   // A-Z
Boolean qfIsLower(CHAR ch);   // a-z
Boolean qfIsSpace(CHAR ch);   // blank, tab, line feed, vertical tab, form feed, carriage return
Boolean qfIsPunct(CHAR ch);   // printable, not a letter, digit or blank
Boolean qfIsGraph(CHAR ch);   // printable, not the blank

CHAR qfToUpper(CHAR ch);  // a-z to A-Z, everything else unchanged
CHAR qfToLower(CHAR ch);  // A-Z to a-z, everything else unchanged

// "0123456789ABCDEF"[ulValue]; 'F' for values above 15.
CHAR qfHexDigit(ULONG ulValue);

// Clears ulCount bytes; a null pointer is ignored.
void qfMemZero(void* pMemory, ULONG ulCount);
