/*
 * Replaces the cursor, style and background brush of the main-window registration, while the icon
 * and the menu name come from the base class.
 */
#include "engine/app/EngineWinRegistrationCLASS.h"

#include "lib/core/AssertFailed.h"

EngineWinRegistrationCLASS::EngineWinRegistrationCLASS(const StrCLASS& scName) : MainWinRegistrationCLASS(scName)
{
    SetCursor(0);
    SetStyle(uSTYLE);
    SetBackgroundBrush(hBACKGROUND);
}

Boolean EngineWinRegistrationCLASS::Test()
{
    EngineWinRegistrationCLASS reg(StrCLASS("SelfTestEngine"));
    SL_ASSERT(reg.GetCursor() == 0);
    SL_ASSERT(reg.GetStyle() == uSTYLE);
    SL_ASSERT(reg.GetBackgroundBrush() == hBACKGROUND);
    SL_ASSERT(reg.GetIcon() != 0);
    SL_ASSERT(reg.GetMenuName() == StrCLASS("APPMENU"));
    // The constructor's style is a starting value that a later call may replace.
    reg.SetStyle(0x0008);
    SL_ASSERT(reg.GetStyle() == 0x0008);
    return TRUE;
}
