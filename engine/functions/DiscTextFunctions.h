#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;

// The helpers of the disc swap and the video text, and the script
// functions' state at a game reset and at exit. Main thread only.

// The disc that holds the story segment: 1 to 7, 0 for a segment of none.
ULONG qfDiscForSegment(LONG lSegment);
// The video text's date line for the story segment ("MARCH 29, 1996").
StrCLASS qfVideoTextDate(LONG lSegment);
// The time line for a time written as hours and minutes (930 is 9:30);
// empty for a value that is no time of day.
StrCLASS qfVideoTextTime(LONG lTime);

// Every game reset: the shoot-out of the context's script state starts over
// and the context's video text stops.
void qfResetScriptState(EngineContextCLASS& context);
// At exit: the script functions let go of the game variables they hold.
void qfReleaseScriptState(EngineContextCLASS& context);
