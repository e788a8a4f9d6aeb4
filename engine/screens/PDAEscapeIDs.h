#pragma once

#include "lib/objectdb/QuorTypes.h"

// Object ids of the title's game data that "PDAEscape" names: the pair it
// runs for the value 1, and the pair for any other value.
inline constexpr QuorID nidPDA_ESCAPE_TRIGGER_1 = 75532;
inline constexpr QuorID nidPDA_ESCAPE_LIST_1 = 75533;
inline constexpr QuorID nidPDA_ESCAPE_TRIGGER = 75524;
inline constexpr QuorID nidPDA_ESCAPE_LIST = 75530;
