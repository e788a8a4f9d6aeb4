#pragma once

#include <array>

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the engine knows by number.

// The game variable that keeps saved one-shot timers at three quarters of
// their duration or more.
inline constexpr QuorID idVAR_TIMER_FLOOR = 5059;

// The interface layouts a save remembers as the screen on show.
inline constexpr std::array<QuorID, 5> aidSAVED_LAYOUTS = {57082, 84328, 84370, 72504, 58553};
