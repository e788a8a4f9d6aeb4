#pragma once

#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;

// The interface inventory's hover state: the switch under which the
// inventory panel answers roll-overs, one for each engine context, and the
// dimming of every inventory item. Main thread only.

// The context's switch: 1 until it is set; 0 makes the panel ignore
// roll-overs.
ULONG qfGetInventoryHover(EngineContextCLASS& context);
void  qfSetInventoryHover(EngineContextCLASS& context, ULONG ulHover);

// Dims (bDimmed non-zero) or undims every live inventory item (kind 16) in
// the interface grey, in the controller's order; nothing without a
// controller.
void DimInventoryItems(EngineContextCLASS& context, Boolean bDimmed, MessageListCLASS& list);
