#pragma once

#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/persist/tPersistentRef.h"

// One gathered action and the trigger whose action list holds it, each
// counted while held. The trigger travels with the entry rather than inside
// the shared action, so that an action standing in two triggers' lists is
// gathered once per list and each list loses it.
struct SLActionRefCLASS {
    tPersistentRef<SLActionCLASS>  action{nullptr};
    tPersistentRef<SLTriggerCLASS> trigger{nullptr};
};

// Entries are equal when they hold the same action object and the same
// trigger; they have no order.
template <>
struct tSeqItem<SLActionRefCLASS> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const SLActionRefCLASS& a, const SLActionRefCLASS& b)
    {
        return a.action.m_pObject == b.action.m_pObject && a.trigger.m_pObject == b.trigger.m_pObject;
    }
    static Boolean IsGreater(const SLActionRefCLASS& /*a*/, const SLActionRefCLASS& /*b*/) { return FALSE; }
};

// The actions gathered before an object they name is deleted: a local list
// of the deleting operation, never stored. Holding an entry keeps its
// action and trigger loaded.
using SLActionRefListCLASS = tLinkedList<SLActionRefCLASS>;
