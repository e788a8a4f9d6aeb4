#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/Types.h"

// The drag item (kind 11) as delivery and the elements under it see it:
// whether the carried icon moved at all, and the icon it carries. The drag
// item's element class implements it beside the element root; callers ask
// for it with a dynamic_cast of the element. Main thread only.
class EngineDragItemCLASS {
public:
    virtual ~EngineDragItemCLASS() = default;
    virtual Boolean IsDragMoved() const = 0;
    virtual void    SetDragMoved(Boolean bMoved) = 0;
    // The carried element, borrowed; null when it carries none.
    virtual EngineElementCLASS* GetDraggedElement() const = 0;
};

// The element the drag item carries; null without a drag item or when it
// carries none.
inline EngineElementCLASS* qfDraggedElement(const EngineElementCLASS* pDrag)
{
    const auto* pItem = dynamic_cast<const EngineDragItemCLASS*>(pDrag);
    return pItem != nullptr ? pItem->GetDraggedElement() : nullptr;
}

// Whether the drag item moved at all; FALSE without one.
inline Boolean qfIsDragMoved(const EngineElementCLASS* pDrag)
{
    const auto* pItem = dynamic_cast<const EngineDragItemCLASS*>(pDrag);
    return pItem != nullptr ? pItem->IsDragMoved() : FALSE;
}
