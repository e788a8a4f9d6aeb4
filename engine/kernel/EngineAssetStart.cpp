/*
 * Gets an asset reference playing, given as an object, an id or a list. The public functions take
 * the kernel host from the context, and the id and list forms first find the object and then go
 * through qfStart. There a live element is counted once more or a new one is made, and both cases
 * post the same two messages.
 */
#include "engine/kernel/EngineAssetStart.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EnginePlayCountCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

EngineElementCLASS* qfStart(EngineKernelHostCLASS& host, SLAssetRefCLASS* pRef, MessageListCLASS& list,
                            Boolean bFlag)
{
    if (pRef == nullptr)
        return nullptr;
    EngineControllerCLASS* pController = host.GetEngineController();
    // A reference made in memory has no id to tell it from another one
    // made so: each gets an engine asset reference of its own.
    const QuorID        idRef = pRef->getID();
    // Without a controller, or for id 0, no search is made and a new element follows.
    EngineElementCLASS* pElement = pController != nullptr && idRef != 0 ? pController->FindAssetRef(idRef) : nullptr;
    // The cast gives null both when nothing was found and when the element found keeps no play
    // count; in either case the host makes a new one. The flag matters only then: a reused element
    // keeps the setting it was made with.
    if (auto* pCounted = dynamic_cast<EnginePlayCountCLASS*>(pElement))
        pCounted->AddPlayCount();
    else
        pElement = host.CreateAssetRef(pRef, bFlag);
    if (pElement == nullptr)
        return nullptr;
    // The start goes into the list ahead of the element's own message, for a reused element as
    // well as a new one.
    list.PostType12Message(pElement);
    list.PostObjectMessage(pElement);
    return pElement;
}

EngineElementCLASS* qfStartById(EngineKernelHostCLASS& host, QuorID idRef, MessageListCLASS& list, Boolean bFlag)
{
    // The reference is held until qfStart has returned; an id that finds no object ends there with
    // null and nothing posted.
    tPersistentRef<SLAssetRefCLASS> ref(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idRef));
    return qfStart(host, ref.m_pObject, list, bFlag);
}

EngineElementCLASS* qfStartList(EngineKernelHostCLASS& host, SLAssetRefListCLASS* pList, MessageListCLASS& list,
                                Boolean bFlag)
{
    if (pList == nullptr)
        return nullptr;
    // A list that yields no enabled reference gives a null object, which qfStart turns into a null
    // answer.
    tPersistentRef<SLAssetRefCLASS> ref(host.FirstEnabledAssetRef(*pList));
    return qfStart(host, ref.m_pObject, list, bFlag);
}

}  // namespace

EngineElementCLASS* StartAssetRef(EngineContextCLASS& context, SLAssetRefCLASS* pRef, MessageListCLASS& list,
                                  Boolean bFlag)
{
    return qfStart(context.KernelHost(), pRef, list, bFlag);
}

EngineElementCLASS* StartAssetRefById(EngineContextCLASS& context, QuorID idRef, MessageListCLASS& list,
                                      Boolean bFlag)
{
    return qfStartById(context.KernelHost(), idRef, list, bFlag);
}

EngineElementCLASS* StartAssetRefList(EngineContextCLASS& context, SLAssetRefListCLASS* pList,
                                      MessageListCLASS& list, Boolean bFlag)
{
    return qfStartList(context.KernelHost(), pList, list, bFlag);
}
