#pragma once

#include "lib/core/RandomRangeCLASS.h"

// A ranged generator that starts again from the clock whenever the
// millisecond clock has moved on since its last reseed: draws within one
// millisecond continue one sequence, the first draw in a new millisecond
// restarts it.
class RandomClockRangeCLASS : public RandomRangeCLASS {
public:
    // Seeded from the clock; the first draw reseeds unless the clock reads 0.
    RandomClockRangeCLASS(LONG lMin, LONG lMax);
    ~RandomClockRangeCLASS() override = default;

    Boolean Test() override;

    LONG Generate() override;

private:
    ULONG m_ulLastReseed = 0;  // clock reading of the last reseed
};
