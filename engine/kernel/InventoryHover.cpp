#include "engine/kernel/InventoryHover.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineLayout.h"

namespace {

void qfDimItems(EngineControllerCLASS* pController, Boolean bDimmed, MessageListCLASS& list)
{
    if (pController == nullptr)
        return;
    // A copy: dimming only posts, but the walk must not see the list change.
    EngineControllerCLASS::ElementList items(pController->GetList(Kind_InterfaceInv));
    qfEach(items, [&](EngineElementCLASS* pItem) {
        pItem->SetDimmed(bDimmed != FALSE ? TRUE : FALSE, rgbINTERFACE_GREY, list);
        return FALSE;
    });
}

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

void DimInventoryItems(EngineContextCLASS& context, Boolean bDimmed, MessageListCLASS& list)
{
    qfDimItems(context.Controller(), bDimmed, list);
}
