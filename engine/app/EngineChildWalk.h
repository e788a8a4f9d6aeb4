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
