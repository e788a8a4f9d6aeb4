#include "engine/kernel/EngineRandom.h"

#include "lib/core/RandomRangeCLASS.h"

namespace {

RandomRangeCLASS& EngineRandom()
{
    static RandomRangeCLASS random(0, 0);
    return random;
}

}  // namespace

LONG qfDrawBetween(LONG lLow, LONG lHigh)
{
    RandomRangeCLASS& random = EngineRandom();
    random.SetRange(lLow, lHigh);
    return random.Generate();
}

void qfSeedEngineRandom(ULONG ulSeed)
{
    EngineRandom().SetSeed(ulSeed);
}
