/*
 * Builds a window, sizes a draw surface and black picture to its client area, and stacks two
 * layers on the surface for a self-test to render.
 */
#include "lib/display/SelfTestStage.h"

#include "lib/core/AssertFailed.h"
#include "lib/platform/WinCreationCLASS.h"

SelfTestStageCLASS::SelfTestStageCLASS(const StrCLASS& scTitle)
{
    SL_ASSERT(wnd.Register(scTitle));
    WinCreationCLASS creation;
    creation.SetRect(RectCLASS(0, 0, 250, 250));
    SL_ASSERT(wnd.Create(creation));

    const RectCLASS rc(RectCLASS(wnd.GetClientSize()));
    SL_ASSERT(dsrf.Create(rc));
    SL_ASSERT(bimgBack.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Black), rc));
    ZOrderCLASS zBack;
    zBack.SetBackMost();
    ZOrderCLASS zFront;
    zFront.SetFrontMost();
    SL_ASSERT(dsrf.InsertLayer(&ilBack, zBack));
    SL_ASSERT(dsrf.InsertLayer(&ilFront, zFront));
    ilBack.Insert(&bimgBack, PointCLASS());
}

SelfTestStageCLASS::~SelfTestStageCLASS()
{
    // The layers are members declared after the surface and so destroyed before it; the surface
    // must let go of them first.
    dsrf.DeleteAllLayers();
    wnd.Destroy();
}
