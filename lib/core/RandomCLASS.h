#pragma once

#include "lib/core/RootCLASS.h"

// A pseudo-random generator on one linear congruential recurrence:
// seed = seed * 1103515245 + 12345 (mod 2^32); each step answers the whole new
// seed. Seeded from the multimedia millisecond clock unless told otherwise.
// A plain object owned by the code that made it; one thread at a time.
class RandomCLASS : public RootCLASS {
public:
    RandomCLASS();
    explicit RandomCLASS(ULONG ulSeed) : m_ulSeed(ulSeed) {}
    virtual ~RandomCLASS() = default;

    Boolean Test() override;

    // Steps the seed; answers all 32 bits of the new seed.
    LONG Generate();
    // Takes a new seed from the clock and answers it.
    ULONG Reseed();
    void  SetSeed(ULONG ulSeed) { m_ulSeed = ulSeed; }

    // The present multimedia-clock reading in milliseconds.
    static ULONG GetClockSeed();

protected:
    void m_Step() { m_ulSeed = m_ulSeed * 1103515245u + 12345u; }

    ULONG m_ulSeed = 0;
};
