#pragma once

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/persist/tPersistentRef.h"

// Calls f with every stored object of class T of the container, each held
// for the call. A damaged file (the object database reports it) ends the
// walk early.
template <class T, class F>
void qfForEachObject(SLGameDataCLASS* pgd, LONG classID, F f)
{
    try {
        SLObjectLoaderCLASS loader(classID, pgd);
        for (loader.First(); loader.IsLoaded(); loader.Next()) {
            tPersistentRef<CQuorPersist> object(loader.GetObject());
            if (auto* typed = dynamic_cast<T*>(object.m_pObject))
                f(*typed);
        }
    } catch (const CQuorError&) {
    }
}
