#pragma once

#include "engine/interact/EngineInteractionServicesCLASS.h"

// The interaction's engine-action services with the interface screens and
// the inventory tools. The screens' factory makes them; main thread only.
class EngineScreenServicesCLASS final : public EngineInteractionServicesCLASS {
public:
    using EngineInteractionServicesCLASS::EngineInteractionServicesCLASS;

    // Inventory and tools: the interface inventory's items, their showing
    // and removal, and the item in hand put back.
    EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& item) override;
    void                AddNewInventory(EngineElementCLASS& item, EngineElementCLASS* pInterfaceInv, MessageListCLASS& list) override;
    void                RemoveInventory(SLIconCLASS& item, MessageListCLASS& list) override;
    void                DeselectInventory(EngineElementCLASS& holder, MessageListCLASS& list) override;
    // A reset: nothing is selected any more.
    void ClearInventorySelection(MessageListCLASS& list) override;
};
