#include "engine/interact/EngineActionIconCLASS.h"

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/VarEnAssocCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"

void DisableEnableRecord(LONG lClassID, QuorID id)
{
    VarEnAssocCLASS* pState = EngineActionServicesCLASS::Get().GetEnableState();
    if (pState == nullptr)
        return;
    if (EnableRecordCLASS* pRecord = pState->LookupByClass(lClassID, id))
        pRecord->SetEnabled(FALSE);
}

void RemoveAllOfKind(LONG lKind, MessageListCLASS& list)
{
    ForEachLive<EngineElementCLASS>(lKind, [&list](EngineElementCLASS& element) { PostHideAndRemove(element, list); });
}

void EngineActionIconCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Activate(msg, list);
    list.PostType11Message(1, this);
}

void EngineActionIconCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Deactivate(msg, list);
    if (GetGameData() != nullptr)
        DisableEnableRecord(GetClassID(), GetID());
}

void EngineActionIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::OnClick(msg, list);
    RemoveAllOfKind(Kind_ActionIcon, list);
}

void EngineActionIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Draw(msg, list);
    PlaceIcon(msg.GetWord() != 0 ? TRUE : FALSE);
}

FontCLASS& EngineActionIconCLASS::GetFont(FontCLASS& fnt)
{
    return LoadedFont(fnt, ulACTION_ICON_FONT_SIZE,
                      "fntActionIcon.Load(FontCLASS::Font_Helvetica,ulACTION_ICON_FONT_SIZE)");
}

void EngineActionIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.ShowActionIcon(this, bShow);
}
