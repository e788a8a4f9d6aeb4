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
    qfWalkStoredList(stash, [&f](T* pItem, ULONG) {
        if (pItem != nullptr)
            f(*pItem);
        return false;
    });
}
