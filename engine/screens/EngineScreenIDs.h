#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the interface screens' code
// names.

// The layout of the screens' message panel, shown with one of its items.
inline constexpr QuorID idMESSAGE_LAYOUT = 60115;
