#pragma once

#include "engine/kernel/tContextUse.h"
#include "engine/present/EngineIconRectCLASS.h"
#include "lib/core/RectCLASS.h"

// What the inventory panel asks of the inventory tools and of the interface
// inventory: the current tool mode, the deselection of the item in hand,
// and whether an item holds the item in hand. The neutral answers below
// (no tool mode, nothing in hand) hold in an engine context until the
// inventory installs its own there. Main thread only.
class InventoryPanelLinksCLASS {
public:
    // The tool mode number while no tool mode is current.
    static constexpr LONG lNO_TOOL_MODE = 7;

    virtual ~InventoryPanelLinksCLASS() = default;

    // The links installed in the context, or its neutral ones.
    static InventoryPanelLinksCLASS& Get(EngineContextCLASS& context);
    // Installs the links (borrowed; null: the neutral ones) in the context
    // until the token goes, which puts back the ones it replaced.
    [[nodiscard]] static tContextUse<InventoryPanelLinksCLASS> Install(EngineContextCLASS&       context,
                                                                       InventoryPanelLinksCLASS* pLinks);

    // The tool-mode number in the panel's context.
    virtual LONG GetCurrentToolMode(EngineElementCLASS& /*panel*/) { return lNO_TOOL_MODE; }
    // Puts the item in hand back into the inventory.
    virtual void Deselect(EngineElementCLASS& /*panel*/, MessageListCLASS& /*list*/) {}
    // TRUE when the inventory item wraps the item in hand.
    virtual Boolean IsItemInHand(EngineElementCLASS& /*item*/) { return FALSE; }
};

// The invisible element over the interface inventory's panel (kind 17).
// Under the "Inventory" preference V its items are dimmed while the mouse
// is away from the panel and bright while it is over it; its draw message
// shows or hides the items together. The game reset makes it; the
// controller owns it once activated. Main thread only.
class EngineInventoryPanelCLASS final : public EngineIconRectCLASS {
public:
    // The panel's rectangle as the game reset makes it.
    static const RectCLASS rcPANEL;
    // Whether the "Inventory" preference of the context's kernel host keeps
    // the items on screen (V).
    static Boolean IsVerticalInventory(EngineContextCLASS& context);

    EngineInventoryPanelCLASS(EngineContextCLASS& context, const RectCLASS& rcScreen, Boolean bNoRolloverShow)
        : EngineIconRectCLASS(context, rcScreen, bNoRolloverShow)
    {
    }

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_InventoryPanel; }
    // Nothing while the hover switch is off; otherwise the items' dimming
    // under preference V, or the deselection of the item in hand when the
    // mouse comes onto the panel with a tool mode current, then the base's
    // roll-over.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    // Draw messages with the word for every live item, except that the item
    // in hand stays when hiding; then the panel's shown word.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    // Its members are the interface inventory's items.
    LONG GetMemberKind() const override { return Kind_InterfaceInv; }
    // The first inventory panel of the controller.
    EngineElementCLASS* GetRolloverTarget() override;
};

// Stores the element's shown word when it differs; else writes nothing.
void SetShownIfChanged(EngineElementCLASS& element, Boolean bShown);
