// The bit-set self-test, run by every width's Test.

#include "lib/containers/BitCLASS.h"
#include "lib/containers/SelfTests.h"
#include "lib/core/AssertFailed.h"

namespace {

// Each of these three texts has one character for each bit of a 50-bit set, with the highest bit
// on the left, so they can be compared directly with the text a set gives back.
const CHAR* const pszA = "01010100011111011111000010001010101010011100110011";
const CHAR* const pszB = "01010100001101010101000010010101010101010011111001";
const CHAR* const pszC = "11110111000101010001000101010011100101011010001001";
// This text has 35 characters, fewer than the 50 bits of the set it is assigned to, so that
// reading it back shows how the missing high bits are filled.
const CHAR* const psz50 = "00101010000011110001110011101001101";

// Compares the whole text, so the expected string needs a character for every bit of the set,
// leading zeros included.
Boolean m_TextIs(const BitArrayCLASS& bits, const CHAR* pszText)
{
    return bits.GetString() == pszText;
}

}  // namespace

// The sets declared at the top are reused from step to step, so the order of the steps matters.
// The bit count in step 18, for example, relies on the text that step 17 leaves in bit50. Failed
// checks go through SL_ASSERT; reaching the end gives TRUE.
Boolean qfBitSelfTest()
{
    // The widths cover sets that fill part of a word (4, 8, 10, 16), exactly one word (32), and
    // one word plus part of a second (35 and 50).
    BitCLASS<4>  bit4;
    BitCLASS<8>  bit8(BYTE{0x10});
    BitCLASS<10> bit10("1011000111");
    BitCLASS<16> bit16(WORD{0x1000});
    BitCLASS<32> bit32(DWORD{0x10000000});
    BitCLASS<35> bit35;
    BitCLASS<50> bit50;
    BitCLASS<50> bit50b;

    // 1, 2. New sets are clear; construction from text and values.
    SL_ASSERT(bit4.NoneSet() && bit35.NoneSet() && bit50.NoneSet() && BitCLASS<32>().NoneSet());
    SL_ASSERT(m_TextIs(bit10, "1011000111"));
    SL_ASSERT(bit8.GetBYTE() == 0x10 && bit16.GetWORD() == 0x1000 && bit32.GetDWORD() == 0x10000000);

    // 3. Copy.
    BitCLASS<8> bit8Copy(bit8);
    SL_ASSERT(bit8Copy == bit8);

    // 4. Values and assignment.
    bit8 = BYTE{0x5F};
    bit16 = WORD{0xBABE};
    bit32 = DWORD{0xFEEDACAB};
    BitCLASS<16> bit16b;
    bit16b = bit16;
    SL_ASSERT(bit16b == bit16);
    // bit50 has had no value yet, so this copies an all-clear set. The text assigned next makes
    // the two differ, which the inequality check below needs.
    bit50b = bit50;
    SL_ASSERT(bit50b == bit50);
    bit50b = "01110101001010100011111101010000001110011111110100";
    SL_ASSERT(m_TextIs(bit50b, "01110101001010100011111101010000001110011111110100"));
    SL_ASSERT(bit8.GetBYTE() == 0x5F && bit16.GetWORD() == 0xBABE && bit32.GetDWORD() == 0xFEEDACAB);
    SL_ASSERT(bit50 != bit50b);

    // 5, 6. Combination in place and into a new set.
    {
        // Worked by hex digit, 0xBEEF and 0xF00D give B00D for AND, FEEF for OR and 4EE2 for XOR.
        // x is reloaded before each in-place operation because the previous one overwrote it.
        BitCLASS<16> x(WORD{0xBEEF}), y(WORD{0xF00D});
        x &= y;
        SL_ASSERT(x.GetWORD() == 0xB00D);
        x = WORD{0xBEEF};
        x |= y;
        SL_ASSERT(x.GetWORD() == 0xFEEF);
        x = WORD{0xBEEF};
        x ^= y;
        SL_ASSERT(x.GetWORD() == 0x4EE2);
        x = WORD{0xBEEF};
        SL_ASSERT((x & y).GetWORD() == 0xB00D && (x | y).GetWORD() == 0xFEEF && (x ^ y).GetWORD() == 0x4EE2);
        // The operators that build a new set work on a copy, so both operands must still hold
        // their starting values.
        SL_ASSERT(x.GetWORD() == 0xBEEF && y.GetWORD() == 0xF00D);

        BitCLASS<50> a(pszA), b(pszB);
        SL_ASSERT(m_TextIs(a & b, "01010100001101010101000010000000000000010000110001"));
        SL_ASSERT(m_TextIs(a | b, "01010100011111011111000010011111111111011111111011"));
        SL_ASSERT(m_TextIs(a ^ b, "00000000010010001010000000011111111111001111001010"));
        // A copy has words of its own. Changing c must therefore leave a as it was, which is
        // checked after the combination.
        BitCLASS<50> c(a);
        c &= b;
        SL_ASSERT(m_TextIs(c, "01010100001101010101000010000000000000010000110001"));
        SL_ASSERT(m_TextIs(a, pszA) && m_TextIs(b, pszB));

        // 7. Complement.
        BitCLASS<16> z(WORD{0x1111});
        z.ToggleAll();
        SL_ASSERT(z.GetWORD() == 0xEEEE);
        a.ToggleAll();
        SL_ASSERT(m_TextIs(a, "10101011100000100000111101110101010101100011001100"));
    }

    // 8, 9. Shifts in place and into a new set.
    {
        BitCLASS<32> x(DWORD{0x86753099});
        // Bits pushed off either end are lost and zeros come in. Shifting left by 6 drops the top
        // six bits of 0x86753099, and shifting right by 6 drops the lowest six.
        SL_ASSERT((x << 6).GetDWORD() == 0x9D4C2640 && (x >> 6).GetDWORD() == 0x0219D4C2);
        SL_ASSERT(x.GetDWORD() == 0x86753099);
        x <<= 6;
        SL_ASSERT(x.GetDWORD() == 0x9D4C2640);
        x = DWORD{0x86753099};
        x >>= 6;
        SL_ASSERT(x.GetDWORD() == 0x0219D4C2);
        BitCLASS<50> c(pszC);
        // A count of 33 is one more than a word, so bits must move across the word boundary and by
        // one further place. Of the 50 bits only 17 survive: the lowest 17 for the left shift, the
        // highest 17 for the right.
        SL_ASSERT(m_TextIs(c << 33, "00101011010001001000000000000000000000000000000000"));
        SL_ASSERT(m_TextIs(c >> 33, "00000000000000000000000000000000011110111000101010"));
        SL_ASSERT(m_TextIs(c, pszC));
    }

    // 10. Set-all and clear-all against all-ones masks.
    {
        BitCLASS<8>  m8(BYTE{0xFF});
        BitCLASS<16> m16(WORD{0xFFFF});
        BitCLASS<32> m32(DWORD{0xFFFFFFFF});
        BitCLASS<50> m50("11111111111111111111111111111111111111111111111111");
        bit8.SetAll();
        bit16.SetAll();
        bit32.SetAll();
        bit50.SetAll();
        // The masks have every bit of their width set, so a full set must pass AreSet and fail
        // AreClear. After ClearAll the answers swap.
        SL_ASSERT(bit8.AreSet(m8) && bit16.AreSet(m16) && bit32.AreSet(m32) && bit50.AreSet(m50));
        SL_ASSERT(!bit8.AreClear(m8) && !bit16.AreClear(m16) && !bit32.AreClear(m32) && !bit50.AreClear(m50));
        bit8.ClearAll();
        bit16.ClearAll();
        bit32.ClearAll();
        bit50.ClearAll();
        SL_ASSERT(!bit8.AreSet(m8) && !bit16.AreSet(m16) && !bit32.AreSet(m32) && !bit50.AreSet(m50));
        SL_ASSERT(bit8.AreClear(m8) && bit16.AreClear(m16) && bit32.AreClear(m32) && bit50.AreClear(m50));
    }

    // 11. Single bits (indexes past a set's width change nothing).
    BitArrayCLASS* const apSets[] = {&bit8, &bit16, &bit32, &bit50};
    for (BitArrayCLASS* pSet : apSets) {
        for (ULONG ulBit : {0u, 5u, 31u, 45u}) {
            pSet->Set(ulBit);
            // Bit 31 exists only in the 32-bit and 50-bit sets and bit 45 only in the 50-bit one.
            // For bit8, IsSet(31) must be FALSE even straight after Set(31).
            SL_ASSERT(pSet->IsSet(ulBit) == (ulBit < pSet->GetBitCount()));
            pSet->Clear(ulBit);
            SL_ASSERT(!pSet->IsSet(ulBit) && pSet->IsClear(ulBit));
        }
    }

    // 12. Complement of a pattern.
    bit8 = BYTE{0x22};
    bit16 = WORD{0x2222};
    bit32 = DWORD{0x22222222};
    bit50 = "11001010100010001011111111111100000000001010101010";
    for (BitArrayCLASS* pSet : apSets)
        pSet->ToggleAll();
    SL_ASSERT(bit8.GetBYTE() == 0xDD && bit16.GetWORD() == 0xDDDD && bit32.GetDWORD() == 0xDDDDDDDD);
    SL_ASSERT(m_TextIs(bit50, "00110101011101110100000000000011111111110101010101"));

    // 13. Toggle of one bit in each of the complemented sets.
    const ULONG   aulToggled[] = {0, 9, 30, 41};
    const Boolean abAfter[] = {FALSE, TRUE, FALSE, TRUE};
    for (int i = 0; i < 4; ++i) {
        apSets[i]->Toggle(aulToggled[i]);
        SL_ASSERT(apSets[i]->IsSet(aulToggled[i]) == abAfter[i]);
        apSets[i]->Toggle(aulToggled[i]);
        SL_ASSERT(apSets[i]->IsSet(aulToggled[i]) != abAfter[i]);
    }

    // 14. Any and none.
    bit50.ClearAll();
    SL_ASSERT(!bit50.AnySet() && bit50.NoneSet());
    // Bits 1, 6 and 20 fall within the first 32 bits and bit 35 beyond them, so both words of the
    // set are in use.
    for (ULONG ulBit : {1u, 6u, 20u, 35u})
        bit50.Set(ulBit);
    SL_ASSERT(bit50.AnySet() && !bit50.NoneSet());

    // 15. Counting.
    bit8 = BYTE{0x4A};
    bit16 = WORD{0x4A4A};
    bit32 = DWORD{0x4A4A4A4A};
    bit50 = "00000111111111100000000001111111111111111111111111";
    // 0x4A is 01001010, three set bits, and the wider values repeat that byte two and four times
    // for 6 and 12. The 50-bit text has runs of 10 and 25 ones, which makes 35.
    SL_ASSERT(bit8.NumBitsSet() == 3 && bit16.NumBitsSet() == 6 && bit32.NumBitsSet() == 12 && bit50.NumBitsSet() == 35);

    // 16. Shifts of patterns.
    {
        struct Case {
            BitArrayCLASS* pSet;
            const CHAR*    pszFrom;
            ULONG          ulCount;
            const CHAR*    pszRight;
            const CHAR*    pszLeft;
        };
        // The pattern is assigned again before the left shift because the right shift changed the
        // set in place.
        const Case aCases[] = {
            {&bit8, "10001101", 3, "00010001", "01101000"},
            {&bit16, "1101010011101111", 5, "0000011010100111", "1001110111100000"},
            {&bit32, "01110101001110010101110111100010", 7, "00000000111010100111001010111011",
             "10011100101011101111000100000000"},
            {&bit50, pszC, 33, "00000000000000000000000000000000011110111000101010",
             "00101011010001001000000000000000000000000000000000"},
        };
        for (const Case& c : aCases) {
            *c.pSet = c.pszFrom;
            *c.pSet >>= c.ulCount;
            SL_ASSERT(m_TextIs(*c.pSet, c.pszRight));
            *c.pSet = c.pszFrom;
            *c.pSet <<= c.ulCount;
            SL_ASSERT(m_TextIs(*c.pSet, c.pszLeft));
        }
    }

    // 17. Text forms of a 50-bit value.
    bit50 = psz50;
    // A short text fills the low bits, so the 35 characters come back behind 15 zeros.
    SL_ASSERT(bit50.GetString() == StrCLASS("000000000000000") + psz50);
    // Fifty bits need 13 hex digits, the first of which stands for only two bits. The leading
    // zeros are kept.
    SL_ASSERT(bit50.GetHexString() == "000015078E74D");

    // 18. Values read back; counting across words.
    bit8 = BYTE{0xE3};
    bit16 = WORD{0xC3E0};
    bit32 = DWORD{0x12345678};
    SL_ASSERT(bit8.GetBYTE() == 0xE3 && bit16.GetWORD() == 0xC3E0 && bit32.GetDWORD() == 0x12345678);
    // bit50 still holds the text from step 17. Its hex digits 1, 5, 7, 8, E, 7, 4 and D have
    // 1+2+3+1+3+3+1+3 = 17 set bits.
    SL_ASSERT(bit50.NumBitsSet() == 17);
    return TRUE;
}
