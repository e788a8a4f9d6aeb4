#pragma once

#include "lib/core/Types.h"

// The engine's one random generator for the whole process: the script
// functions, the conversations' clip choices, the subliminal texts and the
// moving hot spots' reactions draw from it. It seeds itself from the clock
// once; a draw never re-seeds it, so two draws within one millisecond
// differ. The program's seed option and tests give it a seed. Main thread
// only.

// A draw in the inclusive range between the two bounds (either order).
LONG qfEngineRandom(LONG lLow, LONG lHigh);
// Seeds the generator: the draws that follow repeat for the same seed.
void qfSetEngineRandomSeed(ULONG ulSeed);
