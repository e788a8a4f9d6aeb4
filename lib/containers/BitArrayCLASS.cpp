/*
 * Implements a fixed-size bit set over 32-bit words that the object borrows. Single-bit calls
 * check the index and then pick its word and bit, while whole-set calls loop over the words. The
 * last word can have spare bits above the bit count; set-all, complement and shifts finish by
 * masking them off, because whole-word compares, counts and tests see them too.
 */
#include "lib/containers/BitArrayCLASS.h"

#include <bit>
#include <cstring>
#include <string>

#include "lib/core/StashBufferCLASS.h"

BitArrayCLASS& BitArrayCLASS::operator=(const BitArrayCLASS& other)
{
    if (&other != this && other.m_ulBits == m_ulBits)
        for (ULONG i = 0; i < m_ulWords; ++i)
            m_pdwWords[i] = other.m_pdwWords[i];
    return *this;
}

BitArrayCLASS& BitArrayCLASS::operator=(DWORD dwValue)
{
    ClearAll();
    // Needs at least one word in the array.
    m_pdwWords[0] = dwValue;
    return *this;
}

BitArrayCLASS& BitArrayCLASS::operator=(const CHAR* pszText)
{
    ClearAll();
    if (!pszText)
        return *this;
    const ULONG ulLength = static_cast<ULONG>(std::strlen(pszText));
    // Counting from the end puts the last character at bit 0: "110" sets bits 2 and 1, giving 6.
    // In text longer than the set, the leading characters map past the top and Set ignores them.
    for (ULONG k = 0; k < ulLength; ++k)
        if (pszText[k] == '1')
            Set(ulLength - 1 - k);
    return *this;
}

Boolean BitArrayCLASS::IsSet(ULONG ulBit) const
{
    return ulBit < m_ulBits && (m_pdwWords[ulBit / 32] >> (ulBit % 32) & 1u) != 0;
}

void BitArrayCLASS::Set(ULONG ulBit)
{
    if (ulBit < m_ulBits)
        m_pdwWords[ulBit / 32] |= 1u << (ulBit % 32);
}

void BitArrayCLASS::Clear(ULONG ulBit)
{
    if (ulBit < m_ulBits)
        m_pdwWords[ulBit / 32] &= ~(1u << (ulBit % 32));
}

void BitArrayCLASS::Toggle(ULONG ulBit)
{
    if (ulBit < m_ulBits)
        m_pdwWords[ulBit / 32] ^= 1u << (ulBit % 32);
}

void BitArrayCLASS::ClearAll()
{
    for (ULONG i = 0; i < m_ulWords; ++i)
        m_pdwWords[i] = 0;
}

void BitArrayCLASS::SetAll()
{
    for (ULONG i = 0; i < m_ulWords; ++i)
        m_pdwWords[i] = 0xFFFFFFFFu;
    m_ClearUnusedBits();
}

void BitArrayCLASS::ToggleAll()
{
    for (ULONG i = 0; i < m_ulWords; ++i)
        m_pdwWords[i] = ~m_pdwWords[i];
    m_ClearUnusedBits();
}

void BitArrayCLASS::m_ClearUnusedBits()
{
    const ULONG ulUsed = m_ulBits % 32;
    // With 40 bits, ulUsed is 8 and the last word keeps its low eight bits (mask 0xFF). A multiple
    // of 32 has no spare bits and must skip this, as the mask would come out as 0 and wipe the
    // word.
    if (ulUsed != 0 && m_ulWords > 0)
        m_pdwWords[m_ulWords - 1] &= (1u << ulUsed) - 1u;
}

Boolean BitArrayCLASS::AnySet() const
{
    for (ULONG i = 0; i < m_ulWords; ++i)
        if (m_pdwWords[i] != 0)
            return TRUE;
    return FALSE;
}

ULONG BitArrayCLASS::NumBitsSet() const
{
    ULONG ulCount = 0;
    for (ULONG i = 0; i < m_ulWords; ++i)
        ulCount += static_cast<ULONG>(std::popcount(m_pdwWords[i]));
    return ulCount;
}

// A mask with no bits set answers TRUE here and in AreClear, provided the bit counts agree.
Boolean BitArrayCLASS::AreSet(const BitArrayCLASS& mask) const
{
    if (mask.m_ulBits != m_ulBits)
        return FALSE;
    for (ULONG i = 0; i < m_ulWords; ++i)
        if ((m_pdwWords[i] & mask.m_pdwWords[i]) != mask.m_pdwWords[i])
            return FALSE;
    return TRUE;
}

Boolean BitArrayCLASS::AreClear(const BitArrayCLASS& mask) const
{
    if (mask.m_ulBits != m_ulBits)
        return FALSE;
    for (ULONG i = 0; i < m_ulWords; ++i)
        if ((m_pdwWords[i] & mask.m_pdwWords[i]) != 0)
            return FALSE;
    return TRUE;
}

// Bit ulBit itself is not looked at, so 0 answers TRUE on a non-empty set. For 70, words 0 and 1
// are compared whole, then bits 64 to 69 singly.
Boolean BitArrayCLASS::AreSetBelow(ULONG ulBit) const
{
    if (ulBit >= m_ulBits)
        return FALSE;
    ULONG i = 0;
    for (; i < ulBit / 32; ++i)
        if (m_pdwWords[i] != 0xFFFFFFFFu)
            return FALSE;
    for (ULONG ulIndex = i * 32; ulIndex < ulBit; ++ulIndex)
        if (!IsSet(ulIndex))
            return FALSE;
    return TRUE;
}

Boolean BitArrayCLASS::operator==(const BitArrayCLASS& other) const
{
    if (other.m_ulBits != m_ulBits)
        return FALSE;
    for (ULONG i = 0; i < m_ulWords; ++i)
        if (m_pdwWords[i] != other.m_pdwWords[i])
            return FALSE;
    return TRUE;
}

BitArrayCLASS& BitArrayCLASS::operator&=(const BitArrayCLASS& other)
{
    if (other.m_ulBits == m_ulBits)
        for (ULONG i = 0; i < m_ulWords; ++i)
            m_pdwWords[i] &= other.m_pdwWords[i];
    return *this;
}

BitArrayCLASS& BitArrayCLASS::operator|=(const BitArrayCLASS& other)
{
    if (other.m_ulBits == m_ulBits)
        for (ULONG i = 0; i < m_ulWords; ++i)
            m_pdwWords[i] |= other.m_pdwWords[i];
    return *this;
}

BitArrayCLASS& BitArrayCLASS::operator^=(const BitArrayCLASS& other)
{
    if (other.m_ulBits == m_ulBits)
        for (ULONG i = 0; i < m_ulWords; ++i)
            m_pdwWords[i] ^= other.m_pdwWords[i];
    return *this;
}

BitArrayCLASS& BitArrayCLASS::operator<<=(ULONG ulCount)
{
    if (ulCount == 0)
        return *this;
    if (ulCount >= m_ulBits) {
        ClearAll();
        return *this;
    }
    // Whole words move first, then the remaining bits: a shift of 40 is one word and 8 bits.
    const ULONG w = ulCount / 32;
    const ULONG s = ulCount % 32;
    if (w > 0) {
        // Runs from the top down so that each source word is read before it is overwritten. As w
        // is above 0 here, the unsigned k stops before it could wrap.
        for (ULONG k = m_ulWords - 1; k >= w; --k)
            m_pdwWords[k] = m_pdwWords[k - w];
        for (ULONG k = 0; k < w; ++k)
            m_pdwWords[k] = 0;
    }
    // Skipped when s is 0, since the carry would then shift a 32-bit word by 32, which is
    // undefined.
    if (s > 0) {
        for (ULONG k = m_ulWords - 1; k > w; --k)
            m_pdwWords[k] = (m_pdwWords[k] << s) | (m_pdwWords[k - 1] >> (32 - s));
        m_pdwWords[w] <<= s;
    }
    m_ClearUnusedBits();
    return *this;
}

BitArrayCLASS& BitArrayCLASS::operator>>=(ULONG ulCount)
{
    if (ulCount == 0)
        return *this;
    if (ulCount >= m_ulBits) {
        ClearAll();
        return *this;
    }
    const ULONG w = ulCount / 32;
    const ULONG s = ulCount % 32;
    if (w > 0) {
        // Runs upwards, the reverse of the left shift, since each word is now filled from a higher
        // one.
        for (ULONG k = 0; k + w < m_ulWords; ++k)
            m_pdwWords[k] = m_pdwWords[k + w];
        for (ULONG k = m_ulWords - w; k < m_ulWords; ++k)
            m_pdwWords[k] = 0;
    }
    if (s > 0) {
        for (ULONG k = 0; k + w + 1 < m_ulWords; ++k)
            m_pdwWords[k] = (m_pdwWords[k] >> s) | (m_pdwWords[k + 1] << (32 - s));
        m_pdwWords[m_ulWords - w - 1] >>= s;
    }
    m_ClearUnusedBits();
    return *this;
}

StrNullCLASS BitArrayCLASS::GetString() const
{
    std::string text(m_ulBits, '0');
    for (ULONG k = 0; k < m_ulBits; ++k)
        if (IsSet(m_ulBits - 1 - k))
            text[k] = '1';
    return StrNullCLASS(text.c_str());
}

StrNullCLASS BitArrayCLASS::GetHexString() const
{
    static constexpr char acDIGITS[] = "0123456789ABCDEF";
    std::string           text;
    // Words go from lowest to highest, each put in front of the text so far. The digit loop gives
    // no leading zeros, and nothing for a zero word, hence the padding: 8 digits for lower words,
    // and in a 40-bit set (8 + 3) / 4 = 2 for the top one.
    for (ULONG i = 0; i < m_ulWords; ++i) {
        std::string digits;
        for (DWORD dw = m_pdwWords[i]; dw != 0; dw >>= 4)
            digits.insert(digits.begin(), acDIGITS[dw & 0xF]);
        const ULONG ulBitsHere = i + 1 < m_ulWords ? 32 : m_ulBits - 32 * (m_ulWords - 1);
        const ULONG ulWidth = i + 1 < m_ulWords ? 8 : (ulBitsHere + 3) / 4;
        if (digits.size() < ulWidth)
            digits.insert(digits.begin(), ulWidth - digits.size(), '0');
        text.insert(0, digits);
    }
    return StrNullCLASS(text.c_str());
}

void BitArrayCLASS::WriteWords(StashStreamCLASS* pStream, ULONG ulTag) const
{
    if (!pStream)
        return;
    StashWriteCLASS stash(pStream, ulTag, GetStashBytes());
    for (ULONG i = 0; i < m_ulWords; ++i)
        stash.WriteULong(m_pdwWords[i]);
}

// Must keep the word order and byte count of WriteWords. A null stream leaves the set unchanged.
void BitArrayCLASS::ReadWords(StashStreamCLASS* pStream, ULONG ulTag)
{
    if (!pStream)
        return;
    StashReadCLASS stash(pStream, ulTag, GetStashBytes());
    for (ULONG i = 0; i < m_ulWords; ++i)
        m_pdwWords[i] = stash.ReadULong();
}
