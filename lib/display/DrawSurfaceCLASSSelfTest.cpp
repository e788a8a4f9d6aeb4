/*
 * Exercises the compositor against a real window: layer bookkeeping first, which needs no surface,
 * then one red image rendered and shown, then removal of image and layers.
 */
#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"

Boolean DrawSurfaceCLASS::Test()
{
    WindowCLASS wnd;
    SL_ASSERT(wnd.Register(StrCLASS("Test")));
    WinCreationCLASS creation;
    creation.SetRect(RectCLASS(0, 0, 250, 250));
    SL_ASSERT(wnd.Create(creation));

    DrawSurfaceCLASS dsrf;
    ImageLayerCLASS  il;
    ZOrderCLASS      zBack;
    zBack.SetBackMost();
    SL_ASSERT(dsrf.InsertLayer(&il, zBack));
    SL_ASSERT(dsrf.IsLayerInserted(&il) && dsrf.GetLayerZOrder(&il) == zBack);
    SL_ASSERT(dsrf.DeleteLayer(&il) && !dsrf.IsLayerInserted(&il));
    SL_ASSERT(dsrf.InsertLayer(&il, zBack));
    SL_ASSERT(dsrf.SetLayerZOrder(&il, ZOrderCLASS(7)) && dsrf.GetLayerZOrder(&il) == ZOrderCLASS(7));
    SL_ASSERT(dsrf.SetLayerZOrder(&il, zBack));

    // Surface and client area get the same size, so the whole picture fits the window.
    const RectCLASS rc(RectCLASS(wnd.GetClientSize()));
    SL_ASSERT(dsrf.Create(rc));
    BitImageCLASS bimgRed;
    SL_ASSERT(bimgRed.LoadColor(RgbColorCLASS(RgbColorCLASS::Rgb_Red), rc));
    il.Insert(&bimgRed, PointCLASS());
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    SL_ASSERT(dsrf.DeleteLayer(&il));
    SL_ASSERT(dsrf.InsertLayer(&il, zBack));
    // Succeeds because taking a layer out and inserting it again keeps its images.
    SL_ASSERT(dsrf.Delete(&bimgRed));
    // The layer is declared after the surface and so is destroyed first; emptying the list leaves
    // no pointer to it.
    dsrf.DeleteAllLayers();
    wnd.Destroy();
    return TRUE;
}
