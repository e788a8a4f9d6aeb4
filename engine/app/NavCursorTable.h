#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

// The navigation cursor table: the cursor ids of the default turn-left,
// turn-right and forward hot spots (entries 0, 1, 2), the down entry (3)
// and the explorable cursor (6), read from the static game data once at
// start-up and kept for the run. Main thread only.
//
// The entries of the table.
enum : ULONG { NavCursor_Left = 0,
               NavCursor_Right = 1,
               NavCursor_Forward = 2,
               NavCursor_Down = 3,
               NavCursor_Explorable = 6 };

// Fills the table from the first default-cursors and default-hot-spots
// objects of the game data; every entry the game data does not give is 0.
// The down entry stays 0: the game data names no cursor for stepping back,
// so the down arrow takes the hot spots that name none.
void LoadNavCursorTable();
// The entry for index 0, 1, 2, 3 or 6; 0 for any other index.
QuorID GetNavCursorId(ULONG ulIndex);
// The default cursor for characters that the default-cursors object names
// (read with the table): what a character whose hot spot names no cursor
// shows, and a line of a dialog box; 0 when the game data names none.
QuorID GetCharacterCursorId();
