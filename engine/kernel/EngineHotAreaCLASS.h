#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"

class RectBlockCLASS;

// An element with a hot area in view coordinates: a character view's hot
// region, an explorable's or navigation link's hot spot, a moving hot
// spot's current rectangle. Their classes implement it beside the element
// root; callers ask for it with a dynamic_cast of the element. Main thread
// only.
class EngineHotAreaCLASS {
public:
    virtual ~EngineHotAreaCLASS() = default;
    // FALSE without a hot area.
    virtual Boolean GetHotRect(RectCLASS& rc) const = 0;
    // The movie's rectangle block a moving hot spot was made from; FALSE
    // for every other hot area.
    virtual Boolean GetHotSpotBlock(RectBlockCLASS& /*block*/) const { return FALSE; }
};

// The element's hot area; FALSE without an element or a hot area.
inline Boolean qfHotRect(const EngineElementCLASS* pElement, RectCLASS& rc)
{
    const auto* pArea = dynamic_cast<const EngineHotAreaCLASS*>(pElement);
    return pArea != nullptr && pArea->GetHotRect(rc);
}
