#pragma once

#include "lib/core/RandomCLASS.h"

// A generator whose draws fall in the inclusive range [min, max]: each draw
// steps the seed and answers min + (seed mod width). A reversed range is put
// in order; the full range (MIN_LONG, MAX_LONG) is narrowed by one at the top
// so that its width fits 32 bits.
class RandomRangeCLASS : public RandomCLASS {
public:
    // Seeded from the clock.
    RandomRangeCLASS(LONG lMin, LONG lMax);
    ~RandomRangeCLASS() override = default;

    Boolean Test() override;

    virtual LONG Generate();

    void SetRange(LONG lMin, LONG lMax);
    // Writes both ends only when both pointers are given.
    void GetRange(LONG* plMin, LONG* plMax) const;

    // The draw of whichever ranged generator this is.
    LONG operator()() { return Generate(); }

protected:
    // One step of the recurrence, mapped into the range.
    LONG m_RangedStep();

    LONG m_lMin = 0;
    LONG m_lMax = 0;
};
