#pragma once

#include "lib/containers/BitArrayCLASS.h"
#include "lib/containers/SelfTests.h"
#include "lib/core/StashableCLASS.h"

// A set of N bits in ceil(N/32) words kept inside the object: a plain,
// stashable value that allocates nothing. Every operation is the shared
// BitArrayCLASS logic over this object's words. The stored form is 4 bytes
// per word, word 0 first, most significant byte first; a stash block holds
// at most 32 bytes, so N is at most 256.
template <ULONG N>
class BitCLASS final : public StashableCLASS, public BitArrayCLASS {
    static_assert(N >= 1 && N <= 256, "a bit set holds 1 to 256 bits");
    static constexpr ULONG ulWORDS = (N + 31) / 32;

public:
    BitCLASS() : BitArrayCLASS(m_adwWords, ulWORDS, N) {}
    explicit BitCLASS(BYTE byValue) : BitCLASS() { BitArrayCLASS::operator=(byValue); }
    explicit BitCLASS(WORD wValue) : BitCLASS() { BitArrayCLASS::operator=(wValue); }
    explicit BitCLASS(DWORD dwValue) : BitCLASS() { BitArrayCLASS::operator=(dwValue); }
    explicit BitCLASS(const CHAR* pszText) : BitCLASS() { BitArrayCLASS::operator=(pszText); }
    explicit BitCLASS(const StrCLASS& strText) : BitCLASS() { BitArrayCLASS::operator=(strText); }
    BitCLASS(const BitCLASS& other) : BitCLASS() { BitArrayCLASS::operator=(other); }
    ~BitCLASS() override = default;

    BitCLASS& operator=(const BitCLASS& other)
    {
        BitArrayCLASS::operator=(other);
        return *this;
    }
    using BitArrayCLASS::operator=;

    Boolean Test() override { return qfBitSelfTest(); }

    void StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const override { WriteWords(pStream, ulTag); }
    void StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG /*ulReserved*/ = 0) override
    {
        ReadWords(pStream, ulTag);
    }
    ULONG GetStashSize(ULONG /*ulReserved*/ = 0) const override { return 4 * ulWORDS; }

    BitCLASS operator&(const BitArrayCLASS& other) const
    {
        return m_With([&](BitCLASS& b) { b &= other; });
    }
    BitCLASS operator|(const BitArrayCLASS& other) const
    {
        return m_With([&](BitCLASS& b) { b |= other; });
    }
    BitCLASS operator^(const BitArrayCLASS& other) const
    {
        return m_With([&](BitCLASS& b) { b ^= other; });
    }
    BitCLASS operator<<(ULONG ulCount) const
    {
        return m_With([&](BitCLASS& b) { b <<= ulCount; });
    }
    BitCLASS operator>>(ULONG ulCount) const
    {
        return m_With([&](BitCLASS& b) { b >>= ulCount; });
    }

private:
    template <typename F>
    BitCLASS m_With(F fnChange) const
    {
        BitCLASS result(*this);
        fnChange(result);
        return result;
    }

    DWORD m_adwWords[ulWORDS]{};
};
