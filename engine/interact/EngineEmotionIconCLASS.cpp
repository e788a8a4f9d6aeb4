#include "engine/interact/EngineEmotionIconCLASS.h"

#include "engine/interact/EngineActionIconCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "lib/persist/tPersistentRef.h"

void EngineEmotionIconCLASS::Preload(QuorID idIcon, MessageListCLASS& list)
{
    Boolean bLive = FALSE;
    ForEachLive<EngineEmotionIconCLASS>(Kind_EmotionIcon, [&](EngineEmotionIconCLASS& icon) {
        bLive = bLive || (icon.GetGameData() != nullptr && icon.GetID() == idIcon);
    });
    if (bLive)
        return;
    tPersistentRef<SLIconCLASS> icon(FindSLObject<SLIconCLASS>(kSLEmotionIconClass, idIcon));
    if (icon.m_pObject != nullptr)
        list.PostObjectMessage(new EngineEmotionIconCLASS(icon.m_pObject));
}

void EngineEmotionIconCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Deactivate(msg, list);
    if (GetGameData() != nullptr)
        DisableEnableRecord(GetClassID(), GetID());
}

void EngineEmotionIconCLASS::OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::OnClick(msg, list);
    RemoveAllOfKind(Kind_EmotionIcon, list);
}

void EngineEmotionIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineIconCLASS::Draw(msg, list);
    PlaceIcon(msg.GetWord() != 0 ? TRUE : FALSE);
}

FontCLASS& EngineEmotionIconCLASS::GetFont(FontCLASS& fnt)
{
    return LoadedFont(fnt, ulEMOTION_ICON_FONT_SIZE,
                      "fntEmotionIcon.Load(FontCLASS::Font_Helvetica,ulEMOTION_ICON_FONT_SIZE)");
}

void EngineEmotionIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.ShowEmotionIcon(this, bShow);
}
