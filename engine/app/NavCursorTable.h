#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

// The navigation cursor table: the cursor ids of the default turn-left,
// turn-right and forward hot spots (entries 0, 1, 2), the down entry (3)
// and the explorable cursor (6), read from the static game data once at
// start-up and kept for the run. Main thread only.
void LoadNavCursorTable();
// The entry for index 0, 1, 2, 3 or 6; 0 for any other index.
QuorID GetNavCursorId(ULONG ulIndex);
