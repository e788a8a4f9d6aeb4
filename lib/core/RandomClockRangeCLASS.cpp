/*
 * Draws ranged numbers, restarting the sequence from the clock in each new millisecond. Generate
 * sets the inherited seed, and m_RangedStep then advances it and maps it into the range.
 */
#include "lib/core/RandomClockRangeCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/StopWatchCLASS.h"
#include "lib/core/SysTickCLASS.h"

RandomClockRangeCLASS::RandomClockRangeCLASS(LONG lMin, LONG lMax) : RandomRangeCLASS(lMin, lMax) {}

LONG RandomClockRangeCLASS::Generate()
{
    // With range 1 to 10 and a reading of 1000, the step makes the seed 4003629569; modulo 10 that
    // is 9, so the draw is 10.
    if (GetClockSeed() != m_ulLastReseed) {
        m_ulSeed = GetClockSeed();
        // Copied before the step below changes the seed, so it holds the reading actually used.
        m_ulLastReseed = m_ulSeed;
    }
    return m_RangedStep();
}

Boolean RandomClockRangeCLASS::Test()
{
    LONG                  alFirst[20];
    RandomClockRangeCLASS rA(MIN_LONG, MAX_LONG);
    for (LONG& l : alFirst)
        l = rA();
    qfWait(10);
    RandomClockRangeCLASS rB(MIN_LONG, MAX_LONG);
    int                   nEqual = 0;
    for (LONG l : alFirst) {
        if (rB() == l)
            ++nEqual;
    }
    SL_ASSERT(nEqual < 15);

    RandomClockRangeCLASS rBit(0, 1);
    LONG                  lOnes = 0;
    for (int i = 0; i < 1000; ++i) {
        lOnes += rBit();
        qfWait(1);
    }
    LONG lZeros = 1000 - lOnes;
    SL_ASSERT(lOnes - lZeros < 100 && lZeros - lOnes < 100);

    RandomClockRangeCLASS rTen(1, 10);
    int                   nOutside = 0;
    for (int i = 0; i < 1000; ++i) {
        LONG l = rTen();
        if (l < 1 || l > 10)
            ++nOutside;
    }
    SL_ASSERT(nOutside == 0);
    return TRUE;
}
