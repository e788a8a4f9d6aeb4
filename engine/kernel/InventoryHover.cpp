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

// The hover switch of one context: on until it is switched off.
struct HoverState {
    ULONG ulHover = 1;
};

ULONG& Hover(EngineContextCLASS& context)
{
    return context.States().Get<HoverState>().ulHover;
}

}  // namespace

ULONG qfGetInventoryHover(EngineContextCLASS& context)
{
    return Hover(context);
}

void qfSetInventoryHover(EngineContextCLASS& context, ULONG ulHover)
{
    Hover(context) = ulHover;
}

void DimInventoryItems(EngineContextCLASS& context, Boolean bDimmed, MessageListCLASS& list)
{
    qfDimItems(context.Controller(), bDimmed, list);
}
