#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/RectTrackerCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"

// Shows a tracker over a black picture in a window and renders after each
// change of pen, background, brush and size, then over white.
Boolean RectTrackerCLASS::Test()
{
    WindowCLASS wnd;
    SL_ASSERT(wnd.Register(StrCLASS("RectTrackerCLASS Testing")));
    WinCreationCLASS creation;
    creation.SetRect(RectCLASS(0, 0, 250, 250));
    SL_ASSERT(wnd.Create(creation));

    const RectCLASS  rc(RectCLASS(wnd.GetClientSize()));
    DrawSurfaceCLASS dsrf;
    SL_ASSERT(dsrf.Create(rc));
    BitImageCLASS bimgBack;
    SL_ASSERT(bimgBack.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Black), rc));
    ImageLayerCLASS ilBack;
    ImageLayerCLASS ilFront;
    ZOrderCLASS     zBack;
    zBack.SetBackMost();
    ZOrderCLASS zFront;
    zFront.SetFrontMost();
    SL_ASSERT(dsrf.InsertLayer(&ilBack, zBack));
    SL_ASSERT(dsrf.InsertLayer(&ilFront, zFront));
    ilBack.Insert(&bimgBack, PointCLASS());
    RectTrackerCLASS tracker(RectCLASS(0, 0, 100, 60));
    ilFront.Insert(&tracker, PointCLASS(20, 20));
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
    SL_ASSERT(bimgBack.Color(RgbColorCLASS(RgbColorCLASS::Rgb_White)));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));

    dsrf.DeleteAllLayers();
    wnd.Destroy();
    return TRUE;
}
