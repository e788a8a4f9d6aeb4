#include "lib/core/AssertFailed.h"
#include "lib/display/SelfTestStage.h"
#include "lib/display/TextImageCLASS.h"

// Checks the dirty tracking around Validate and new texts, then shows a
// text in front of a black picture on a draw surface and renders it.
Boolean TextImageCLASS::Test()
{
    // The text image outlives the stage, which takes the layers off first.
    FontCLASS          fnt;
    TextImageCLASS     tim;
    SelfTestStageCLASS stage(StrCLASS("TextImageCLASS Testing"));
    SL_ASSERT(fnt.Load(FontCLASS::Font_Helvetica, 16, FALSE, FALSE, FontCLASS::FontCharSet_ASCII));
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

    tim.SetText(StrCLASS("This is a text image"));
    tim.SetTextColor(RgbColorCLASS(RgbColorCLASS::Rgb_White));
    stage.ilFront.Insert(&tim, PointCLASS(10, 10));
    SL_ASSERT(stage.dsrf.RenderAndDraw(stage.wnd));
    SL_ASSERT(!stage.dsrf.IsDirty() && !tim.IsDirty());
    return TRUE;
}
