/*
 * Checks frame order, stepping and deletion on a small sprite built from three local images, one
 * of them used in two frames. The sprite grows from no frames to four, and the later checks rely
 * on the order the insertions left behind. Results gather in check, whose Ok() is the answer.
 */
#include "lib/core/AssertFailed.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/SpriteCLASS.h"

// Builds a sprite of white images, appending and inserting at the front,
// walks its frames and deletes an image that two frames show.
Boolean SpriteCLASS::Test()
{
    SelfCheckCLASS      check;
    const RgbColorCLASS rgbWhite(RgbColorCLASS::Rgb_White);
    BitImageCLASS       bim1;
    BitImageCLASS       bim2;
    BitImageCLASS       bim3;
    check(bim1.LoadColor(rgbWhite, RectCLASS(0, 0, 40, 30)), "bim1.LoadColor(rgbWhite,rc1)");
    check(bim2.LoadColor(rgbWhite, RectCLASS(0, 0, 20, 50)), "bim2.LoadColor(rgbWhite,rc2)");
    check(bim3.LoadColor(rgbWhite, RectCLASS(0, 0, 60, 10)), "bim3.LoadColor(rgbWhite,rc3)");
    bim1.Validate();
    bim2.Validate();
    bim3.Validate();
    check(!bim1.IsDirty() && !bim2.IsDirty() && !bim3.IsDirty(), "!bim.IsDirty()");

    // Declared after the images, so it is destroyed before them; its frames only borrow the image
    // pointers.
    SpriteCLASS sprite(ulDEFAULT_TIME_SCALE);
    check(sprite.GetLastFrameIndex() == ulNO_FRAME_INDEX, "sprite.GetLastFrameIndex() == 0xFFFFFFFF");
    sprite.AddFrame(&bim1, 100, PointCLASS());
    check(sprite.GetLastFrameIndex() == 0, "sprite.GetLastFrameIndex() == 0");
    sprite.AddFrame(&bim2, 100, PointCLASS(5, 5));
    check(sprite.GetLastFrameIndex() == 1, "sprite.GetLastFrameIndex() == 1");
    sprite.InsertFirstFrame(&bim3, 100, PointCLASS());
    check(sprite.GetLastFrameIndex() == 2, "sprite.GetLastFrameIndex() == 2");
    // The order is now bim3, bim1, bim2, bim1 at indices 0 to 3, since the front insertion moved
    // the earlier frames up by one.
    sprite.AddFrame(&bim1, 100, PointCLASS(10, 0));

    sprite.GoFirstFrame();
    check(sprite.GetCurrFrameIndex() == 0, "sprite.GetCurrFrameIndex() == 0");
    check(sprite.GetCurrFrame().GetMedia() == &bim3, "sprite.GetCurrFrame().GetMedia() == &bim3");
    sprite.GoNextFrame();
    check(sprite.GetCurrFrame().GetMedia() == &bim1, "sprite.GetCurrFrame().GetMedia() == &bim1");
    sprite.GoLastFrame();
    check(sprite.GetCurrFrameIndex() == 3, "sprite.GetCurrFrameIndex() == 3");
    sprite.GoPrevFrame();
    check(sprite.GetCurrFrame().GetMedia() == &bim2, "sprite.GetCurrFrame().GetMedia() == &bim2");

    check(sprite.GetFrameCount() == 4, "sprite.GetFrameCount() == 4");
    // With no offset given, both bim1 frames go, indices 1 and 3, so four frames become two: bim3
    // and bim2.
    check(sprite.DeleteFrame(&bim1), "sprite.DeleteFrame(&bim1)");
    check(sprite.GetFrameCount() == 2, "sprite.GetFrameCount() == 2");
    return check.Ok();
}
