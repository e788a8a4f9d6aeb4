#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that the presentation's code names.

// The interface item that never takes an image effect.
inline constexpr QuorID idNO_EFFECT_ITEM = 56211;

// The interface layouts a click on a scroll-text line switches: the one
// hidden, then the one shown.
inline constexpr QuorID idSCROLL_TEXT_LAYOUT_HIDDEN = 32821;
inline constexpr QuorID idSCROLL_TEXT_LAYOUT_SHOWN = 40509;
