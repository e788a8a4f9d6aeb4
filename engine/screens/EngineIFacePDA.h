#pragma once

#include "lib/core/Types.h"

// The PDA's address book: its cards, the registered node and link
// variables and the progress rules. File statics; main thread only.
namespace EngineIFacePDA {

// The PDA's progress value: the current node's value, or 0 while no
// current-node variable is registered.
LONG GetCurrentNode();

}  // namespace EngineIFacePDA
