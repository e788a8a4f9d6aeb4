#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class EngineControllerCLASS;
class EngineElementCLASS;
class MessageListCLASS;
class SLIFaceLayoutCLASS;
class SLInterfaceItemCLASS;

// A shown interface layout (kind 30) as the enable step and its items see
// it: the ids of every item its game-data layout lists, recorded when it
// started, its entries of engine items and its depth. The layout's element
// class implements it beside the element root. Main thread only.
class EngineLayoutItemsCLASS {
public:
    virtual ~EngineLayoutItemsCLASS() = default;
    virtual Boolean HasItemId(QuorID id) const = 0;
    // Adds an entry for the engine item (not owned by the entry).
    virtual void AddItem(EngineElementCLASS& item) = 0;
    // Whether the layout is drawn at the interface depth: the hit test's
    // question of the same name (EngineItemLayoutCLASS), so one override
    // answers both.
    virtual Boolean UsesInterfaceZ() const = 0;
    // The layout's own depth (smaller is in front).
    virtual ULONG GetLayoutZOrder() const = 0;
};

// Makes the engine interface item (kind 31) of a game-data interface item,
// handed the context; null when none can be made. The caller posts it for
// activation.
class InterfaceItemMakerCLASS {
public:
    virtual ~InterfaceItemMakerCLASS() = default;
    virtual EngineElementCLASS* MakeInterfaceItem(EngineContextCLASS& context, SLInterfaceItemCLASS& item) = 0;
};

// Makes the engine interface layout (kind 30) of a game-data layout in an
// engine context, and takes an engine item out of a shown layout. The
// screens' module implements it; the program hands it to the presentation
// factory, so that the presentation's services can make layouts without
// depending on the screens.
class InterfaceLayoutMakerCLASS {
public:
    virtual ~InterfaceLayoutMakerCLASS() = default;
    // Null when none can be made; the caller posts it for activation.
    virtual EngineElementCLASS* MakeLayout(EngineContextCLASS& context, SLIFaceLayoutCLASS& layout) = 0;
    // TRUE when the layout had an entry of the item and lost it.
    virtual Boolean RemoveItem(EngineElementCLASS& layout, EngineElementCLASS& item) = 0;
};

// Whether the view area (20, 90, 620, 330) is free of interface items: TRUE
// without a controller, when no layout is shown, or when no live interface
// item's rectangle overlaps the area (touching its edge does not count).
Boolean qfIsViewAreaFree(EngineControllerCLASS* pController);

// The enable step of an interface item: the first shown layout of the
// context's controller that lists the id gets a new engine item for it,
// posted for activation into the list. Nothing when no shown layout lists
// the id, the game-data item is missing or no engine item can be made.
void EnableInterfaceItem(EngineContextCLASS& context, QuorID id, MessageListCLASS& list,
                         InterfaceItemMakerCLASS& maker);
