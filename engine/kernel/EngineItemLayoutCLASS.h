#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"

class EngineElementCLASS;

// An interface layout (kind 30) as the hit test sees it: its depth and its
// items. The layout's element class implements it beside the element root;
// the hit test asks for it with a dynamic_cast of the element. Main thread
// only.
class EngineItemLayoutCLASS {
public:
    virtual ~EngineItemLayoutCLASS() = default;
    // Whether the layout is drawn at the interface depth.
    virtual Boolean UsesInterfaceZ() const = 0;
    virtual ULONG   GetLayoutItemCount() const = 0;
    // The item's rectangle, z order and element (null for an item without
    // one); FALSE past the last item.
    virtual Boolean GetLayoutItem(ULONG ulIndex, RectCLASS& rc, ULONG& ulZ, EngineElementCLASS*& pElement) const = 0;
};
