#pragma once

#include "lib/core/Types.h"

class MessageListCLASS;

// An element the player drags through the drag item (the idea icon): it
// hears when its drag ends. The dragged element's class implements it
// beside the element root; the drop handlers ask for it with a
// dynamic_cast of the dropped element. Main thread only.
class EngineDraggableCLASS {
public:
    virtual ~EngineDraggableCLASS() = default;
    // The drag ended; bMoved: the drag item moved at all.
    virtual void OnDragFinished(Boolean bMoved, MessageListCLASS& list) = 0;
};
