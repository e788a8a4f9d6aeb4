#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/core/StrNullCLASS.h"

class StashStreamCLASS;

// The logic of every bit set, for all widths alike, over W words it is handed
// (owned by the set that contains it) and a bit count N. Bit i is bit i%32 of
// word i/32. Indexes at or past N name no bit: they are ignored, read as
// clear, and never touch memory. Operations between sets of different N
// change nothing (or answer FALSE). Set-all, complement and shifts keep the
// spare bits above N clear; the plain value setters store the value as given.
class BitArrayCLASS : public RootCLASS {
public:
    BitArrayCLASS(DWORD* pdwWords, ULONG ulWords, ULONG ulBits)
        : m_pdwWords(pdwWords), m_ulWords(ulWords), m_ulBits(ulBits)
    {
    }
    BitArrayCLASS(const BitArrayCLASS&) = delete;
    ~BitArrayCLASS() = default;

    Boolean Test() override { return TRUE; }

    ULONG GetBitCount() const { return m_ulBits; }
    ULONG GetWordCount() const { return m_ulWords; }
    DWORD GetWordAt(ULONG ulWord) const { return ulWord < m_ulWords ? m_pdwWords[ulWord] : 0; }

    // Copies the other's words when both have the same bit count.
    BitArrayCLASS& operator=(const BitArrayCLASS& other);
    // Clears every word, then word 0 takes the value unchanged.
    BitArrayCLASS& operator=(BYTE byValue) { return *this = DWORD{byValue}; }
    BitArrayCLASS& operator=(WORD wValue) { return *this = DWORD{wValue}; }
    BitArrayCLASS& operator=(DWORD dwValue);
    // '0'/'1' text, last character bit 0; only '1' below N sets a bit.
    BitArrayCLASS& operator=(const CHAR* pszText);
    BitArrayCLASS& operator=(const StrCLASS& strText) { return *this = static_cast<const CHAR*>(strText); }

    BYTE  GetBYTE() const { return static_cast<BYTE>(m_pdwWords[0]); }
    WORD  GetWORD() const { return static_cast<WORD>(m_pdwWords[0]); }
    DWORD GetDWORD() const { return m_pdwWords[0]; }

    Boolean IsSet(ULONG ulBit) const;
    Boolean IsClear(ULONG ulBit) const { return !IsSet(ulBit); }
    void    Set(ULONG ulBit);
    void    Clear(ULONG ulBit);
    void    Toggle(ULONG ulBit);

    void ClearAll();
    void SetAll();
    void ToggleAll();

    Boolean AnySet() const;
    Boolean NoneSet() const { return !AnySet(); }
    ULONG   NumBitsSet() const;
    Boolean AreSet(const BitArrayCLASS& mask) const;
    Boolean AreClear(const BitArrayCLASS& mask) const;
    Boolean AreSetBelow(ULONG ulBit) const;

    Boolean operator==(const BitArrayCLASS& other) const;
    Boolean operator!=(const BitArrayCLASS& other) const { return !(*this == other); }

    BitArrayCLASS& operator&=(const BitArrayCLASS& other);
    BitArrayCLASS& operator|=(const BitArrayCLASS& other);
    BitArrayCLASS& operator^=(const BitArrayCLASS& other);
    // Shifts towards higher (<<) or lower (>>) indexes; a count of N or more
    // clears the set.
    BitArrayCLASS& operator<<=(ULONG ulCount);
    BitArrayCLASS& operator>>=(ULONG ulCount);

    // N characters, bit N-1 first.
    StrNullCLASS GetString() const;
    // Upper-case hexadecimal, highest word first, at least ceil(N/4) digits.
    StrNullCLASS GetHexString() const;

    // Stored form: each word from word 0, four bytes most significant first.
    ULONG GetStashBytes() const { return 4 * m_ulWords; }
    void  WriteWords(StashStreamCLASS* pStream, ULONG ulTag) const;
    void  ReadWords(StashStreamCLASS* pStream, ULONG ulTag);

protected:
    void m_ClearUnusedBits();

private:
    DWORD* m_pdwWords;  // not owned
    ULONG  m_ulWords;
    ULONG  m_ulBits;
};
