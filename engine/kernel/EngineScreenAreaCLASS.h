#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"

// An element the hit test finds by a screen rectangle: the tool modes, the
// rectangle-based icons, the inventory panel and the play assets. Their
// classes implement it beside the element root; callers ask for it with a
// dynamic_cast of the element. Main thread only.
class EngineScreenAreaCLASS {
public:
    virtual ~EngineScreenAreaCLASS() = default;
    // FALSE when the element has no rectangle on screen.
    virtual Boolean GetScreenRect(RectCLASS& rc) const = 0;
};

// The element's screen rectangle; FALSE without an element or a rectangle.
inline Boolean qfScreenRect(const EngineElementCLASS* pElement, RectCLASS& rc)
{
    const auto* pArea = dynamic_cast<const EngineScreenAreaCLASS*>(pElement);
    return pArea != nullptr && pArea->GetScreenRect(rc);
}
