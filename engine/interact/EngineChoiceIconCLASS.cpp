/*
 * Makes icons of one kind act as a single choice. A click runs the ordinary icon click, then posts
 * hiding and removal for every live icon of that kind, and each icon disables its own enable
 * record as it is deactivated.
 */
#include "engine/interact/EngineChoiceIconCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineLiveElements.h"

void DisableEnableRecord(EngineContextCLASS& context, LONG lClassID, QuorID id)
{
    VarEnAssocCLASS* pState = context.ActionServices().GetEnableState();
    if (pState == nullptr)
        return;
    if (EnableRecordCLASS* pRecord = pState->LookupByClass(lClassID, id))
        pRecord->SetEnabled(FALSE);
}

void RemoveAllOfKind(EngineContextCLASS& context, LONG lKind, MessageListCLASS& list)
{
    ForEachLive<EngineElementCLASS>(context, lKind, [&list](EngineElementCLASS& element) { PostHideAndRemove(element, list); });
}

void EngineChoiceIconCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Deactivate(msg, list);
    if (GetGameData() != nullptr)
        DisableEnableRecord(Context(), GetClassID(), GetID());
}

void EngineChoiceIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    // The base click goes first, so that its messages stand in the list ahead of the removals,
    // which include this icon too.
    EngineIconCLASS::OnClick(msg, list);
    RemoveAllOfKind(Context(), GetKind(), list);
}
