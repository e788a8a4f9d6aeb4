/*
 * Fills in the title and style for creating a main window; position and size stay at the base
 * class's defaults, which Test checks as 0, 0, 480, 360.
 */
#include "lib/platform/MainWinCreationCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/platform/ApplicationCLASS.h"

MainWinCreationCLASS::MainWinCreationCLASS()
{
    SetTitle(qfAppName());
    SetStyle(host::WS_OVERLAPPEDWINDOW);
}

MainWinCreationCLASS::~MainWinCreationCLASS() = default;

Boolean MainWinCreationCLASS::Test()
{
    MainWinCreationCLASS creation;
    SL_ASSERT(creation.GetTitle() == qfAppName());
    SL_ASSERT(creation.GetStyle() == 0x00CF0000);
    SL_ASSERT(creation.GetRect() == RectCLASS(0, 0, 480, 360));
    return TRUE;
}
