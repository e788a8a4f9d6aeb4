/*
 * Puts the pop-up style over the main-window defaults and checks, on a local instance, the
 * starting values and that title and extended style can be changed.
 */
#include "engine/app/EngineWinCreationCLASS.h"

#include "lib/core/AssertFailed.h"

EngineWinCreationCLASS::EngineWinCreationCLASS()
{
    SetStyle(dwSTYLE);
}

Boolean EngineWinCreationCLASS::Test()
{
    EngineWinCreationCLASS creation;
    SL_ASSERT(creation.GetStyle() == dwSTYLE);
    SL_ASSERT(creation.GetExStyle() == 0);
    SL_ASSERT(creation.GetParent() == nullptr);
    creation.SetTitle(StrCLASS("Title"));
    SL_ASSERT(creation.GetTitle() == StrCLASS("Title"));
    creation.SetExStyle(8);
    SL_ASSERT(creation.GetExStyle() == 8);
    return TRUE;
}
