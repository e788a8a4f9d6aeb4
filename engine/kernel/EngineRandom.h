#pragma once

#include "lib/core/Types.h"

// The engine's one random generator for the whole process: the script
// functions and the conversations' clip choices draw from it. It seeds
// itself from the clock when first used; a draw never re-seeds it, so two
// draws within one millisecond differ. Tests give it a seed. Main thread
// only.

// A draw in the inclusive range [lLow, lHigh].
LONG qfDrawBetween(LONG lLow, LONG lHigh);
// Seeds the generator: the draws that follow repeat for the same seed.
void qfSeedEngineRandom(ULONG ulSeed);
