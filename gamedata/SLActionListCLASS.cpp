#include "gamedata/SLActionListCLASS.h"

#include "gamedata/SelfTestReopen.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLTriggerCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/persist/tPersistentRef.h"

namespace {
// The icons' trigger-list field.
constexpr ULONG kActionListTagIconTriggers = 106;
}  // namespace

SLActionListCLASS* SLActionListCLASS::Create()
{
    return SLNewObject<SLActionListCLASS>();
}

// Two idea icons, each with a trigger that has an action list of its own.
// The second list is deleted from its trigger; after the files are reopened
// the first list, both triggers and both icons are found again by id. The
// test then deletes what it made.
Boolean SLActionListCLASS::Test()
{
    SLGameDataCLASS* pgd = SLGameDataCLASS::GetCurrent();
    if (pgd == nullptr || !pgd->IsOpen())
        return FALSE;
    QuorID aidIcons[2] = {};
    QuorID aidTriggers[2] = {};
    QuorID idList = 0;
    for (int i = 0; i < 2; ++i) {
        tPersistentRef<SLIdeaIconCLASS>   icon(SLIdeaIconCLASS::Create());
        tPersistentRef<SLTriggerCLASS>    trigger(SLTriggerCLASS::Create());
        tPersistentRef<SLActionListCLASS> list(Create());
        if (icon.m_pObject == nullptr || trigger.m_pObject == nullptr || list.m_pObject == nullptr)
            return FALSE;
        SL_ASSERT(pgd->AddSLObject(icon.m_pObject));
        SL_ASSERT(pgd->AddSLObject(trigger.m_pObject, icon.m_pObject, kActionListTagIconTriggers));
        SL_ASSERT(pgd->AddSLObject(list.m_pObject, trigger.m_pObject));
        SL_ASSERT(trigger->GetActionListId() == list->getID() && list->GetStashList().IsEmpty());
        aidIcons[i] = icon->getID();
        aidTriggers[i] = trigger->getID();
        if (i == 0)
            idList = list->getID();
        else
            pgd->DeleteSLObject(list.m_pObject, trigger.m_pObject);
    }
    if (!qfReopenForSelfTest(*pgd))
        return FALSE;
    tPersistentRef<SLActionListCLASS> list(FindSLObject<SLActionListCLASS>(kSLActionListClass, idList, pgd));
    SL_ASSERT(list.m_pObject != nullptr);
    for (int i = 0; i < 2; ++i) {
        tPersistentRef<SLIdeaIconCLASS> icon(FindSLObject<SLIdeaIconCLASS>(kSLIdeaIconClass, aidIcons[i], pgd));
        tPersistentRef<SLTriggerCLASS>  trigger(FindSLObject<SLTriggerCLASS>(kSLTriggerClass, aidTriggers[i], pgd));
        SL_ASSERT(icon.m_pObject != nullptr && trigger.m_pObject != nullptr);
        if (icon.m_pObject == nullptr || trigger.m_pObject == nullptr)
            return FALSE;
        SL_ASSERT(trigger->GetActionListId() == (i == 0 ? idList : 0));
        pgd->DeleteSLObject(trigger.m_pObject, icon.m_pObject, kActionListTagIconTriggers);
        pgd->DeleteSLObject(icon.m_pObject);
    }
    SL_ASSERT(pgd->Commit(FALSE));
    return TRUE;
}
