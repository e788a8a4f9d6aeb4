/*
 * Extends the choice icon so that activation also posts a request to show it, with a font size and
 * an icon row of its own.
 */
#include "engine/interact/EngineActionIconCLASS.h"

#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"

void EngineActionIconCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineChoiceIconCLASS::Activate(msg, list);
    list.PostType11Message(1, this);
}

FontCLASS& EngineActionIconCLASS::GetFont(FontCLASS& fnt)
{
    return LoadedFont(fnt, ulACTION_ICON_FONT_SIZE,
                      "fntActionIcon.Load(FontCLASS::Font_Helvetica,ulACTION_ICON_FONT_SIZE)");
}

void EngineActionIconCLASS::Place(EngineGraphicsCLASS& graphics, Boolean bShow)
{
    // Showing and hiding take the same path; bShow tells them apart.
    graphics.IconRows().ShowActionIcon(this, bShow);
}
