#pragma once

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLObjectWalk.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "lib/persist/tStashList.h"

// List edits and deletion steps shared by the container's add, hook,
// unhook and delete operations. Lists are edited by id, so that an entry
// naming no object can still be found and removed.

// Removes the first entry holding the id; FALSE when the list holds none.
template <class T>
Boolean qfListRemove(tStashList<T>& list, QuorID id)
{
    CQuorPartRef& part = list.GetPartRef();
    const LONG    lIndex = part.findID(id);
    if (id == 0 || lIndex < 0)
        return FALSE;
    list.DeleteIterator();
    return part.removeAt(lIndex);
}

// Puts the object at the index of the list; an index past the last entry
// (-1 among them) appends. FALSE for a null object or a refused insert.
template <class T>
Boolean qfListInsert(tStashList<T>& list, T* pItem, LONG lIndex)
{
    if (pItem == nullptr)
        return FALSE;
    if (lIndex < 0 || ULONG(lIndex) >= list.GetCount())
        return list.Add(pItem);
    return list.CreateIterator() && list.InsertAt(ULONG(lIndex), pItem);
}

// The id of the list's first entry, 0 when it is empty.
template <class T>
QuorID qfListFirstId(tStashList<T>& list)
{
    return list.IsEmpty() ? 0 : list.GetPartRef().getIDAt(0);
}

// Removes every entry; the objects they name stay.
template <class T>
void qfListClear(tStashList<T>& list)
{
    while (!list.IsEmpty())
        if (!qfListRemove(list, qfListFirstId(list)))
            break;
}

// Deletes the object's name object and clears its name id.
template <class T>
void qfDeleteName(SLGameDataCLASS& gameData, T& object)
{
    QuorID idName = object.GetNameDbId();
    if (idName == 0)
        return;
    gameData.DeleteObjectName(&idName);
    object.SetNameDbId(0);
}

// Clears the owner's trigger-list id (of the tag), empties the list and
// removes it; its triggers stay.
template <class T>
void qfDeleteOwnedTriggerList(SLGameDataCLASS& gameData, T& owner, ULONG ulTag = 0)
{
    const QuorID idList = owner.GetTriggerListDbId(ulTag);
    if (idList == 0)
        return;
    owner.SetTriggerListDbId(0, ulTag);
    tPersistentRef<SLTriggerListCLASS> list(FindSLObject<SLTriggerListCLASS>(kSLTriggerListClass, idList, &gameData));
    if (list.m_pObject == nullptr)
        return;
    gameData.DeleteSLObject(list.m_pObject);
    gameData.RemoveFromDatabase(list.m_pObject);
}
