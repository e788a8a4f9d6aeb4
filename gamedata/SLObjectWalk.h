#pragma once

#include <vector>

#include "gamedata/SLGameDataCLASS.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/persist/tPersistentRef.h"

// The ids of every stored object of the class in the database it routes
// to, in the database's order; empty for a closed or damaged database.
std::vector<QuorID> qfObjectIds(SLGameDataCLASS* pgd, LONG classID);

// Calls f with every stored object of class T among the objects of the
// class id, each held for the call. The ids are collected first, so f may
// delete objects (the current one among them) without upsetting the walk;
// an object deleted by an earlier call is passed over.
template <class T, class F>
void qfForEachObject(SLGameDataCLASS* pgd, LONG classID, F f)
{
    for (const QuorID id : qfObjectIds(pgd, classID)) {
        tPersistentRef<T> object(FindSLObject<T>(classID, id, pgd));
        if (object.m_pObject != nullptr)
            f(*object.m_pObject);
    }
}
