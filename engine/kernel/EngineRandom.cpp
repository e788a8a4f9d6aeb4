#include "engine/kernel/EngineRandom.h"

#include <utility>

#include "lib/core/RandomCLASS.h"

namespace {

RandomCLASS& EngineGenerator()
{
    static RandomCLASS generator;  // seeded from the clock once
    return generator;
}

}  // namespace

LONG qfEngineRandom(LONG lLow, LONG lHigh)
{
    if (lHigh < lLow)
        std::swap(lLow, lHigh);
    // The low bits of the recurrence repeat with a short period (the lowest
    // two every four steps), so a draw taken modulo a small width would keep
    // meeting the same few values: the draw scales the whole 32-bit step
    // into the width instead, which follows its high bits.
    const ULLONG ullStep = static_cast<ULONG>(EngineGenerator().Generate());
    const ULLONG ullWidth = static_cast<ULLONG>(static_cast<LLONG>(lHigh) - lLow) + 1;
    return static_cast<LONG>(lLow + static_cast<LLONG>((ullStep * ullWidth) >> 32));
}

void qfSetEngineRandomSeed(ULONG ulSeed)
{
    EngineGenerator().SetSeed(ulSeed);
}
