// The screens' services for the interface inventory and the tools.
#include "engine/present/EngineIconEnableSteps.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "engine/screens/EngineScreenServicesCLASS.h"

// The element is handed back as a bare pointer; nothing here keeps or deletes it, so the caller
// must post or delete it.
EngineElementCLASS* EngineScreenServicesCLASS::CreateInterfaceInv(SLIconCLASS& item)
{
    return new EngineInterfaceInvCLASS(Context(), &item);
}

// This object goes along as the services argument, so the shared show routine can call back into
// the other methods here.
void EngineScreenServicesCLASS::AddNewInventory(EngineElementCLASS& item, EngineElementCLASS* pInterfaceInv,
                                                MessageListCLASS& list)
{
    ShowInventoryItem(Context(), &item, pInterfaceInv, list, *this);
}

void EngineScreenServicesCLASS::RemoveInventory(SLIconCLASS& item, MessageListCLASS& list)
{
    EngineInterfaceInvCLASS::RemoveItem(Context(), &item, list);
}

void EngineScreenServicesCLASS::DeselectInventory(EngineElementCLASS& holder, MessageListCLASS& list)
{
    EngineInterfaceInvCLASS::Deselect(Context(), &holder, list);
}

// Clearing has no call of its own: it is a selection of the null item.
void EngineScreenServicesCLASS::ClearInventorySelection(MessageListCLASS& list)
{
    EngineSelInvCLASS::SelectItem(Context(), nullptr, list);
}
