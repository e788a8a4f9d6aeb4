#include "lib/core/RandomRangeCLASS.h"

#include <utility>

#include "lib/core/AssertFailed.h"

RandomRangeCLASS::RandomRangeCLASS(LONG lMin, LONG lMax)
{
    SetRange(lMin, lMax);
}

LONG RandomRangeCLASS::Generate()
{
    return m_RangedStep();
}

LONG RandomRangeCLASS::m_RangedStep()
{
    m_Step();
    // The width is at most 2^32 - 1 here (see SetRange), so it is never 0.
    ULONG ulWidth = static_cast<ULONG>(m_lMax) - static_cast<ULONG>(m_lMin) + 1u;
    ULONG ulOffset = m_ulSeed % ulWidth;
    return static_cast<LONG>(static_cast<ULONG>(m_lMin) + ulOffset);
}

void RandomRangeCLASS::SetRange(LONG lMin, LONG lMax)
{
    if (lMin > lMax)
        std::swap(lMin, lMax);
    m_lMin = lMin;
    m_lMax = lMax;
    // Any range as wide as all 2^32 values is narrowed the same way, so that
    // the width never wraps to 0.
    if (m_lMin <= MIN_LONG && m_lMax == MAX_LONG)
        m_lMax = MAX_LONG - 1;
}

void RandomRangeCLASS::GetRange(LONG* plMin, LONG* plMax) const
{
    if (plMin == nullptr || plMax == nullptr)
        return;
    *plMin = m_lMin;
    *plMax = m_lMax;
}

namespace {

// Draws from two generators of one range and seed; answers the disagreements.
ULONG CountDisagreements(LONG lMin, LONG lMax, ULONG ulSeed, int nDraws)
{
    RandomRangeCLASS rA(lMin, lMax);
    RandomRangeCLASS rB(lMin, lMax);
    rA.SetSeed(ulSeed);
    rB.SetSeed(ulSeed);
    ULONG ulDisagreements = 0;
    for (int i = 0; i < nDraws; ++i) {
        if (rA() != rB())
            ++ulDisagreements;
    }
    return ulDisagreements;
}

// Draws from a range; answers how many draws fell outside it.
ULONG CountOutside(LONG lMin, LONG lMax, int nDraws)
{
    RandomRangeCLASS r(lMin, lMax);
    ULONG            ulOutside = 0;
    for (int i = 0; i < nDraws; ++i) {
        LONG l = r();
        if (l < lMin || l > lMax)
            ++ulOutside;
    }
    return ulOutside;
}

}  // namespace

Boolean RandomRangeCLASS::Test()
{
    RandomRangeCLASS rFull(MIN_LONG, MAX_LONG);
    LONG             lMin = 0, lMax = 0;
    rFull.GetRange(&lMin, &lMax);
    SL_ASSERT(lMin == MIN_LONG);
    SL_ASSERT(lMax == MAX_LONG - 1);
    SL_ASSERT(CountDisagreements(MIN_LONG, MAX_LONG, 0, 1000) == 0);
    SL_ASSERT(CountDisagreements(-12345678, 123456, 1234, 1000) == 0);

    SL_ASSERT(CountOutside(0, 32000, 1000) == 0);
    SL_ASSERT(CountOutside(-1, 1, 1000) == 0);
    SL_ASSERT(CountOutside(1, 10, 1000) == 0);

    RandomRangeCLASS rBit(0, 1);
    LONG             lOnes = 0;
    for (int i = 0; i < 1000; ++i)
        lOnes += rBit();
    LONG lZeros = 1000 - lOnes;
    SL_ASSERT(lOnes - lZeros < 100 && lZeros - lOnes < 100);
    return TRUE;
}
