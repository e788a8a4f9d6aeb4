#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/DrawSurfaceCLASS.h"
#include "lib/display/ImageLayerCLASS.h"
#include "lib/display/TextImageCLASS.h"
#include "lib/platform/WinCreationCLASS.h"
#include "lib/platform/WindowCLASS.h"

// Checks the dirty tracking around Validate and new texts, then shows a
// text in front of a black picture on a draw surface and renders it.
Boolean TextImageCLASS::Test()
{
    WindowCLASS wnd;
    SL_ASSERT(wnd.Register(StrCLASS("TextImageCLASS Testing")));
    WinCreationCLASS creation;
    creation.SetRect(RectCLASS(0, 0, 250, 250));
    SL_ASSERT(wnd.Create(creation));

    FontCLASS fnt;
    SL_ASSERT(fnt.Load(FontCLASS::Font_Helvetica, 16, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
    TextImageCLASS tim;
    SL_ASSERT(tim.Load(StrCLASS("Test"), fnt));
    SL_ASSERT(tim.IsLoaded() && tim.IsDirty());
    tim.Validate();
    SL_ASSERT(!tim.IsDirty());
    tim.SetText(StrCLASS("Dirty"));
    SL_ASSERT(tim.IsDirty());
    tim.Validate();
    SL_ASSERT(!tim.IsDirty());
    const ULONG ulOneLine = tim.GetRect().GetHeight();
    tim.SetText(StrCLASS("Now very,\nvery,\nvery,\ndirty"));
    SL_ASSERT(tim.IsDirty() && tim.GetRect().GetHeight() >= 4 * ulOneLine);
    tim.Validate();
    SL_ASSERT(!tim.IsDirty());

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
    tim.SetText(StrCLASS("This is a text image"));
    tim.SetTextColor(RgbColorCLASS(RgbColorCLASS::Rgb_White));
    ilFront.Insert(&tim, PointCLASS(10, 10));
    SL_ASSERT(dsrf.RenderAndDraw(wnd));
    SL_ASSERT(!dsrf.IsDirty() && !tim.IsDirty());

    dsrf.DeleteAllLayers();
    wnd.Destroy();
    return TRUE;
}
