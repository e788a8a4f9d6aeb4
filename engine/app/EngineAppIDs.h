#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the application's code names.

// The interface item that stays on screen through play; its showing does
// not keep the game from being at rest.
inline constexpr QuorID idALWAYS_SHOWN_ITEM = 57082;
