#include "engine/kernel/InventoryHover.h"

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"

namespace {

ULONG& Hover()
{
    static ULONG s_ulHover = 1;
    return s_ulHover;
}

}  // namespace

ULONG qfGetInventoryHover()
{
    return Hover();
}

void qfSetInventoryHover(ULONG ulHover)
{
    Hover() = ulHover;
}

void DimInventoryItems(Boolean bDimmed, MessageListCLASS& list)
{
    EngineControllerCLASS* pController = EngineKernelHostCLASS::Get().GetEngineController();
    if (pController == nullptr)
        return;
    // A copy: dimming only posts, but the walk must not see the list change.
    EngineControllerCLASS::ElementList items(pController->GetList(Kind_InterfaceInv));
    qfEach(items, [&](EngineElementCLASS* pItem) {
        pItem->SetDimmed(bDimmed != FALSE ? TRUE : FALSE, rgbINTERFACE_GREY, list);
        return FALSE;
    });
}
