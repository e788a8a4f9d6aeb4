#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class EngineElementCLASS;
class MessageListCLASS;
class SLIconCLASS;

// What the enable steps of the icons and the inventory need of the icon and
// inventory classes: their new engine objects, and what only those classes
// know. The presentation's action services implement it; borrowed for one
// call. Main thread only.
class EnableStepObjectsCLASS {
public:
    virtual ~EnableStepObjectsCLASS() = default;
    // A new engine idea icon (kind 12) or interface inventory item (kind
    // 16) of the game-data icon, owned by the caller until its activation;
    // null when none can be made.
    virtual EngineElementCLASS* CreateIdeaIcon(SLIconCLASS& icon) = 0;
    virtual EngineElementCLASS* CreateInterfaceInv(SLIconCLASS& item) = 0;
    // TRUE when the live character view whose conversation list this is has
    // an idea map for the idea icon.
    virtual Boolean CanTakeIdeaIcon(EngineElementCLASS& convList, EngineElementCLASS& ideaIcon) = 0;
    // Puts the item in hand back into the inventory holder.
    virtual void DeselectInventory(EngineElementCLASS& holder, MessageListCLASS& list) = 0;
};

// The enable steps of idea icons, evidence icons and inventory items, over
// the live elements, the enable state and the inventory preference of the
// context. Each posts what it causes into the list; a missing game-data
// object or engine object makes it do nothing.
//
// An enabled idea icon is made and shown only while the dialog box of a
// character that can use it is open.
void EnableIdeaIcon(EngineContextCLASS& context, QuorID idIdeaIcon, MessageListCLASS& list, EnableStepObjectsCLASS& objects);
// The idea icons of the id go; the others are shown again.
void SelectIdeaIcon(EngineContextCLASS& context, QuorID idIdeaIcon, MessageListCLASS& list);
// The live evidence icon of the id goes, and the row of the others is laid
// out again without it.
void SelectEvidenceIcon(EngineContextCLASS& context, QuorID idEvidenceIcon, MessageListCLASS& list);
// The object id of the inventory item whose enabling shows the whole
// inventory.
inline constexpr QuorID idWHOLE_INVENTORY_ITEM = 17451;
// The delays of the closed inventory's show: the new item after the first,
// the inventory closing again after the second.
inline constexpr ULONG ulNEW_ITEM_DELAY_MS = 500;
inline constexpr ULONG ulINVENTORY_CLOSE_DELAY_MS = 1000;
// A new interface inventory item (owned by the caller until its
// activation) in the inventory holder (kind 17). An open inventory (its
// holder shown) shows it at once; a closed one opens, shows it 500 ms later
// and closes again 1000 ms after that. Without a holder the item is
// released unshown.
void ShowInventoryItem(EngineContextCLASS& context, EngineElementCLASS* pItem, EngineElementCLASS* pHolder, MessageListCLASS& list,
                       EnableStepObjectsCLASS& objects);
// Puts the item in hand back, then shows the new item and every other
// enabled inventory item afresh.
void ShowWholeInventory(EngineContextCLASS& context, EngineElementCLASS& item, EngineElementCLASS& holder, MessageListCLASS& list,
                        EnableStepObjectsCLASS& objects);
