#include "engine/kernel/EngineAssetStart.h"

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

EngineElementCLASS* StartAssetRef(SLAssetRefCLASS* pRef, MessageListCLASS& list, Boolean bFlag)
{
    if (pRef == nullptr)
        return nullptr;
    EngineKernelHostCLASS& host = EngineKernelHostCLASS::Get();
    EngineControllerCLASS* pController = host.GetEngineController();
    // A reference made in memory has no id to tell it from another one
    // made so: each gets an engine asset reference of its own.
    const QuorID        idRef = pRef->getID();
    EngineElementCLASS* pElement = pController != nullptr && idRef != 0 ? pController->FindAssetRef(idRef) : nullptr;
    if (auto* pCounted = dynamic_cast<EnginePlayCountCLASS*>(pElement))
        pCounted->AddPlayCount();
    else
        pElement = host.CreateAssetRef(pRef, bFlag);
    if (pElement == nullptr)
        return nullptr;
    list.PostType12Message(pElement);
    list.PostObjectMessage(pElement);
    return pElement;
}

EngineElementCLASS* StartAssetRefById(QuorID idRef, MessageListCLASS& list, Boolean bFlag)
{
    tPersistentRef<SLAssetRefCLASS> ref(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idRef));
    return StartAssetRef(ref.m_pObject, list, bFlag);
}

EngineElementCLASS* StartAssetRefList(SLAssetRefListCLASS* pList, MessageListCLASS& list, Boolean bFlag)
{
    if (pList == nullptr)
        return nullptr;
    tPersistentRef<SLAssetRefCLASS> ref(EngineKernelHostCLASS::Get().FirstEnabledAssetRef(*pList));
    return StartAssetRef(ref.m_pObject, list, bFlag);
}
