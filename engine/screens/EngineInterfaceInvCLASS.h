#pragma once

#include <memory>

#include "engine/interact/EngineIconCLASS.h"

class EngineIconRectCLASS;
class InventoryPanelLinksCLASS;

// One carried item of the interface inventory (kind 16): an engine icon of
// a game-data inventory icon in the inventory row. Clicking it takes it in
// hand; the statics show, hide, dim, add and remove the items together,
// following the "Inventory" preference (H: hidden while the inventory is
// not in use; V: always shown, dimmed unless in use). Made by the enable
// actions and by Show; ownership as for every element. Main thread only.
class EngineInterfaceInvCLASS final : public EngineIconCLASS {
public:
    using EngineIconCLASS::EngineIconCLASS;

    // Shows (or hides) every item; nothing when the show-all state is the
    // value already. Without a list the graphics is told directly.
    static void    ShowAll(EngineContextCLASS& context, Boolean bShow, MessageListCLASS* pList);
    static Boolean GetShowAll(EngineContextCLASS& context);
    // Stores the show-all state without showing or hiding anything.
    static void SetShowAll(EngineContextCLASS& context, Boolean bShow);
    // Adds an item for every enabled inventory icon that has none, when at
    // least one item is live.
    static void Show(EngineContextCLASS& context, MessageListCLASS& list);
    // Puts the tool and the item in hand back (panel may be null); nothing
    // without a tool.
    static void Deselect(EngineContextCLASS& context, EngineElementCLASS* pPanel, MessageListCLASS& list);
    // Hides or dims the items after a change of tool, the one in hand too
    // when bIncludeSelected; nothing without a panel.
    static void Refresh(EngineContextCLASS& context, Boolean bIncludeSelected, MessageListCLASS& list);
    // Takes away the item of the inventory icon (null: nothing).
    static void RemoveItem(EngineContextCLASS& context, SLIconCLASS* pIcon, MessageListCLASS& list);
    // Whether the element is an item wrapping the selected item.
    static Boolean WrapsSelectedItem(const EngineElementCLASS& item);
    // The links through which the inventory panel reaches the items and the
    // tools, for their owner to install in its context.
    static std::unique_ptr<InventoryPanelLinksCLASS> MakePanelLinks();

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_InterfaceInv; }
    // Takes the item in hand unless it is in hand already.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // The double-click triggers, then the inventory put away (H) or dimmed.
    void OnRightClick(RButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    void Place(EngineGraphicsCLASS& graphics, Boolean bShow) override;
    // The inventory panel.
    EngineIconRectCLASS* GetGroupIcon() override;
};
