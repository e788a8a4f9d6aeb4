#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;

// The interface inventory's hover state: the program-wide switch under
// which the inventory panel answers roll-overs, and the dimming of every
// inventory item. Main thread only.

// The switch: 1 at program start; 0 makes the panel ignore roll-overs.
ULONG qfGetInventoryHover();
void  qfSetInventoryHover(ULONG ulHover);

// Dims (bDimmed non-zero) or undims every live inventory item (kind 16) in
// the interface grey, in the controller's order; nothing without a
// controller.
void DimInventoryItems(EngineContextCLASS& context, Boolean bDimmed, MessageListCLASS& list);
