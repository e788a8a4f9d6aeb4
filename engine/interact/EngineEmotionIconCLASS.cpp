/*
 * Creates emotion icons on request and gives them their own font size and icon row. Preload posts
 * a new icon for activation, and Place later passes it to the graphics' icon rows.
 */
#include "engine/interact/EngineEmotionIconCLASS.h"

#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineLiveElements.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "lib/persist/tPersistentRef.h"

void EngineEmotionIconCLASS::Preload(EngineContextCLASS& context, QuorID idIcon, MessageListCLASS& list)
{
    // The walk visits the live icons without stopping, so a match is kept once found. An icon
    // without game data is passed over before its id is read.
    Boolean bLive = FALSE;
    ForEachLive<EngineEmotionIconCLASS>(context, Kind_EmotionIcon, [&](EngineEmotionIconCLASS& icon) {
        bLive = bLive || (icon.GetGameData() != nullptr && icon.GetID() == idIcon);
    });
    if (bLive)
        return;
    tPersistentRef<SLIconCLASS> icon(FindSLObject<SLIconCLASS>(kSLEmotionIconClass, idIcon));
    // The new element goes straight to the message list, and no pointer to it is kept here.
    if (icon.m_pObject != nullptr)
        list.PostObjectMessage(new EngineEmotionIconCLASS(context, icon.m_pObject));
}

FontCLASS& EngineEmotionIconCLASS::GetFont(FontCLASS& fnt)
{
    return LoadedFont(fnt, ulEMOTION_ICON_FONT_SIZE,
                      "fntEmotionIcon.Load(FontCLASS::Font_Helvetica,ulEMOTION_ICON_FONT_SIZE)");
}

void EngineEmotionIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    graphics.IconRows().ShowEmotionIcon(this, bShow);
}
