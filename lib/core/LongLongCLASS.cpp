/*
 * Holds the signed division and remainder, whose special divisors need guards, and the self-test.
 * The test first runs the checks shared with the unsigned class, then those that depend on a sign,
 * on the limits of a double or on the two-word form.
 */
#include "lib/core/LongLongCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/LongLongChecks.h"
#include "lib/core/ULongLongCLASS.h"

LongLongCLASS& LongLongCLASS::operator/=(const LongLongCLASS& o)
{
    // Dividing by -1 is a negation on the unsigned bits, so -2^63 gives itself; the built-in
    // division would overflow there, which is undefined.
    if (o.m_llValue == -1)
        m_llValue = m_Wrap(0 - m_Bits());  // the one quotient without a 64-bit form wraps
    else if (o.m_llValue != 0)
        m_llValue /= o.m_llValue;
    return *this;
}

LongLongCLASS& LongLongCLASS::operator%=(const LongLongCLASS& o)
{
    // The remainder by -1 is 0 for every value, and answering it here avoids the same overflow for
    // -2^63.
    if (o.m_llValue == -1)
        m_llValue = 0;
    else if (o.m_llValue != 0)
        m_llValue %= o.m_llValue;
    return *this;
}

Boolean LongLongCLASS::Test()
{
    qfCheckLongLongCommon<LongLongCLASS>();

    SL_ASSERT(MAX_LLONG.GetInt64() == 9223372036854775807L);
    SL_ASSERT(MIN_LLONG.GetInt64() == -9223372036854775807L);
    SL_ASSERT(LongLongCLASS(LONG{0}) > LongLongCLASS(LONG{-1}));
    SL_ASSERT(LongLongCLASS(-2.7) == LongLongCLASS(LONG{-2}));
    SL_ASSERT(-LongLongCLASS(0x12345678L) == LongLongCLASS(LONG{-0x12345678}));
    SL_ASSERT(LongLongCLASS(LONG{-7}) / 2 == LongLongCLASS(LONG{-3}));
    SL_ASSERT(LongLongCLASS(LONG{-7}) % 2 == LongLongCLASS(LONG{-1}));
    SL_ASSERT((LongLongCLASS(LONG{-8}) >> 64) == LongLongCLASS(LONG{-1}));
    SL_ASSERT((LongLongCLASS(LONG{-8}) >> 1) == LongLongCLASS(LONG{-4}));
    SL_ASSERT(MAX_LLONG + LongLongCLASS(LONG{1}) == LongLongCLASS(std::numeric_limits<LLONG>::min()));

    // Doubles hold integers exactly up to 2^53 in magnitude.
    LongLongCLASS llMax = GetMaxExactDouble();
    SL_ASSERT(LongLongCLASS(llMax.GetDouble()) == llMax);
    // 2^53 + 1 has no exact double and rounds to the even neighbour 2^53, so the round trip must
    // differ.
    ++llMax;
    SL_ASSERT(LongLongCLASS(llMax.GetDouble()) != llMax);
    LongLongCLASS llMin = GetMinExactDouble();
    SL_ASSERT(LongLongCLASS(llMin.GetDouble()) == llMin);
    --llMin;
    SL_ASSERT(LongLongCLASS(llMin.GetDouble()) != llMin);

    Int64Words words{};
    LongLongCLASS(0x1234567887654321L).CopyTo(words);
    SL_ASSERT(words.ulLowPart == 0x87654321u && words.lHighPart == 0x12345678);
    SL_ASSERT(LongLongCLASS(words) == LongLongCLASS(0x1234567887654321L));
    SL_ASSERT(ULongLongCLASS(LongLongCLASS(LONG{1234}).GetInt64()) == ULongLongCLASS(ULONG{1234}));
    SL_ASSERT(ULongLongCLASS(LongLongCLASS(LONG{-1}).GetInt64()) == MAX_ULLONG);
    return TRUE;
}
