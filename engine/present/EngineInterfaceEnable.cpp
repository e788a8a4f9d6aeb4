/*
 * Turns an item id into a live engine item: the controller's shown layouts are searched for one
 * that lists the id, the maker builds the item, the layout gets an entry and the list gets the
 * activation. A second function tests the live items against the view area. Both cross-cast plain
 * elements to the interface they need and pass over those that lack it.
 */
#include "engine/present/EngineInterfaceEnable.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineInterfaceItemViewCLASS.h"
#include "gamedata/SLLayoutConstants.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "lib/persist/tPersistentRef.h"

void EnableInterfaceItem(EngineContextCLASS& context, QuorID id, MessageListCLASS& list,
                         InterfaceItemMakerCLASS& maker)
{
    EngineControllerCLASS* pController = context.Controller();
    if (pController == nullptr)
        return;
    EngineControllerCLASS::ElementList& layouts = pController->GetList(Kind_IFaceLayout);
    EngineLayoutItemsCLASS*             pLayout = nullptr;
    for (ULONG i = 0; i < layouts.GetCount() && pLayout == nullptr; ++i) {
        auto* pCandidate = dynamic_cast<EngineLayoutItemsCLASS*>(layouts.GetAt(i));
        if (pCandidate != nullptr && pCandidate->HasItemId(id))
            pLayout = pCandidate;
    }
    if (pLayout == nullptr)
        return;
    tPersistentRef<SLInterfaceItemCLASS> item(FindSLObject<SLInterfaceItemCLASS>(kSLInterfaceItemClass, id));
    if (item.m_pObject == nullptr)
        return;
    EngineElementCLASS* pNew = maker.MakeInterfaceItem(context, *item.m_pObject);
    if (pNew == nullptr)
        return;
    // Reached only after every check has passed, so an early return leaves layout and list
    // untouched.
    pLayout->AddItem(*pNew);
    list.PostObjectMessage(pNew);
}

Boolean qfIsViewAreaFree(EngineControllerCLASS* pController)
{
    if (pController == nullptr || pController->GetList(Kind_IFaceLayout).GetCount() == 0)
        return TRUE;
    // A copy: the walk must not see the list change under it.
    EngineControllerCLASS::ElementList items(pController->GetList(Kind_InterfaceItem));
    Boolean                            bFree = TRUE;
    qfEach(items, [&](EngineElementCLASS* pElement) {
        const auto* pItem = dynamic_cast<const EngineInterfaceItemViewCLASS*>(pElement);
        if (pItem == nullptr)
            return FALSE;
        // The intersection decides: an item at (600, 300, 640, 480) shares (600, 300, 620, 330)
        // with the area, so it is not free.
        if (!(pItem->GetItemRect() & rcVIEW_INSET).IsEmpty())
            bFree = FALSE;
        // TRUE ends the walk, so the first overlap settles the answer.
        return !bFree;
    });
    return bFree;
}
