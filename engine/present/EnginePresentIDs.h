#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the presentation's code names.

// The interface layouts over which the arrow keys still walk through the
// views; any other layout on screen keeps them from it.
inline constexpr QuorID aidKEY_NAVIGATION_LAYOUTS[] = {57082, 58553, 72504};
