#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the application's code names.

// The interface item that stays on screen through play; its showing does
// not keep the game from being at rest.
inline constexpr QuorID idALWAYS_SHOWN_ITEM = 57082;

// The game variable that keeps saved one-shot timers at three quarters of
// their duration or more.
inline constexpr QuorID idVAR_TIMER_FLOOR = 5059;

// The game variable the diagnostic status line (Alt+Shift+I) shows first;
// without it the line is not shown.
inline constexpr QuorID idVAR_STATUS = 1411;

// The interface layouts a save remembers as the screen on show.
inline constexpr QuorID aidSAVED_LAYOUTS[] = {57082, 84328, 84370, 72504, 58553};
