#pragma once

#include <memory>

#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/kernel/tContextUse.h"

class InventoryPanelLinksCLASS;

// The interaction's engine-action services with the interface screens and
// the inventory tools. The screens' factory makes them; the application
// owns them from its modules' start to its exit. While they live the
// inventory panel, the graphics' show-all and the e-mail screen's replies
// reach the screens; their end releases what the screens keep of the run.
// Main thread only.
class EngineScreenServicesCLASS final : public EngineInteractionServicesCLASS {
public:
    // The context and the makers are borrowed, as for the base.
    explicit EngineScreenServicesCLASS(EngineContextCLASS& context, InterfaceItemMakerCLASS* pItemMaker = nullptr,
                                       InterfaceLayoutMakerCLASS* pLayoutMaker = nullptr);
    ~EngineScreenServicesCLASS() override;

    // Inventory and tools: the interface inventory's items, their showing
    // and removal, and the item in hand put back.
    EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& item) override;
    void                AddNewInventory(EngineElementCLASS& item, EngineElementCLASS* pInterfaceInv, MessageListCLASS& list) override;
    void                RemoveInventory(SLIconCLASS& item, MessageListCLASS& list) override;
    void                DeselectInventory(EngineElementCLASS& holder, MessageListCLASS& list) override;
    // A reset: nothing is selected any more.
    void ClearInventorySelection(MessageListCLASS& list) override;

private:
    // The inventory panel's links to the screens, installed in the context
    // while the services live.
    std::unique_ptr<InventoryPanelLinksCLASS> m_pPanelLinks;
    tContextUse<InventoryPanelLinksCLASS>     m_usePanelLinks;
};
