/*
 * Drives the generator from a seed or from the millisecond clock. Generate steps first and then
 * answers the seed, so equal seeds give equal sequences, which Test checks over 10000 draws from
 * seed 0.
 */
#include "lib/core/RandomCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/SysTickCLASS.h"

RandomCLASS::RandomCLASS() : m_ulSeed(GetClockSeed()) {}

LONG RandomCLASS::Generate()
{
    m_Step();
    return static_cast<LONG>(m_ulSeed);
}

ULONG RandomCLASS::Reseed()
{
    m_ulSeed = GetClockSeed();
    return m_ulSeed;
}

ULONG RandomCLASS::GetClockSeed()
{
    return SysTickCLASS::GetMilliSecNow().Get();
}

Boolean RandomCLASS::Test()
{
    RandomCLASS rA(0);
    RandomCLASS rB(0);
    ULONG       ulDisagreements = 0;
    for (int i = 0; i < 10000; ++i) {
        if (rA.Generate() != rB.Generate())
            ++ulDisagreements;
    }
    SL_ASSERT(ulDisagreements == 0);
    return TRUE;
}
