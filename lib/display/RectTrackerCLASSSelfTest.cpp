#include "lib/core/AssertFailed.h"
#include "lib/display/RectTrackerCLASS.h"
#include "lib/display/SelfTestStage.h"

// Shows a tracker over a black picture in a window and renders after each
// change of pen, background, brush and size, then over white.
Boolean RectTrackerCLASS::Test()
{
    // The tracker outlives the stage, which takes the layers off first.
    RectTrackerCLASS   tracker(RectCLASS(0, 0, 100, 60));
    SelfTestStageCLASS stage(StrCLASS("RectTrackerCLASS Testing"));
    DrawSurfaceCLASS&  dsrf = stage.dsrf;
    WindowCLASS&       wnd = stage.wnd;
    stage.ilFront.Insert(&tracker, PointCLASS(20, 20));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));

    tracker.SetPenStyle(0);
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    tracker.SetPenWidth(3);
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    tracker.SetColor(RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    tracker.SetOpaqueBackground(TRUE);
    tracker.SetBackgroundColor(RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    tracker.SetBrush(BrushCLASS(RgbColorCLASS(RgbColorCLASS::Rgb_Green)));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    SL_ASSERT(tracker.SetRect(RectCLASS(0, 0, 150, 120)));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    tracker.SetDefaults();
    SL_ASSERT(stage.bimgBack.Color(RgbColorCLASS(RgbColorCLASS::Rgb_White)));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    return TRUE;
}
