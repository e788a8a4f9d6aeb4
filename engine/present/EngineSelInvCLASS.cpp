#include "engine/present/EngineSelInvCLASS.h"

#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

LONG                             g_lToolMode = EngineSelInvCLASS::Mode_None;
tPersistentRef<SLInventoryCLASS> g_refSelectedItem;

}  // namespace

LONG EngineSelInvCLASS::GetCurrentToolMode()
{
    return g_lToolMode;
}

void EngineSelInvCLASS::SetToolMode(LONG lMode)
{
    g_lToolMode = lMode;
}

SLInventoryCLASS* EngineSelInvCLASS::GetSelectedItem()
{
    return g_refSelectedItem.m_pObject;
}

void EngineSelInvCLASS::SetSelectedItem(SLInventoryCLASS* pItem)
{
    if (pItem != nullptr)
        pItem->addRef();
    g_refSelectedItem = pItem;
}

EngineSelInvCLASS* EngineSelInvCLASS::GetCurrentTool()
{
    EngineControllerCLASS* pController = EngineKernelHostCLASS::Get().GetEngineController();
    return pController != nullptr ? dynamic_cast<EngineSelInvCLASS*>(pController->GetFirstOfKind(Kind_SelInv))
                                  : nullptr;
}
