#pragma once

#include "lib/persist/tDbListIterator.h"
#include "lib/persist/tPersistentRef.h"

// Calls f with each element of the owner's stored list, in order, each held
// for the call.
template <class T, class Owner, class F>
void qfForEachChild(Owner& owner, F f)
{
    tDbListIterator<T> it(&owner.GetStashList());
    for (T* pChild = it.First(); pChild != nullptr; pChild = it.Next()) {
        tPersistentRef<T> child(pChild);
        f(*pChild);
    }
}

// Calls f with each item of a stored list, in order, each held for the
// call; the walk takes at most the list's count of steps and skips entries
// that name nothing.
template <class T, class F>
void qfWalkStashList(tStashList<T>& stash, F f)
{
    tDbListIterator<T> it(&stash);
    const ULONG        ulCount = stash.GetCount();
    ULONG              ulIndex = 0;
    for (T* pItem = it.First(); stash.HaveCurr() && ulIndex < ulCount; pItem = it.Next(), ++ulIndex) {
        tPersistentRef<T> item(pItem);
        if (pItem != nullptr)
            f(*pItem);
    }
}
