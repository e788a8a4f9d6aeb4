/*
 * Checks the tracker first by its state and then by its pixels. The tests build a RectTrackerCLASS
 * from a rectangle, compare the two rectangles derived from it, follow the dirty flag through
 * Validate and the setters, and finally draw into a black surface and inspect every pixel. Only
 * the drawing test sets up a DisplayHost.
 */
#include <gtest/gtest.h>

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/RectTrackerCLASS.h"
#include "lib/display/TransparencyCLASS.h"
#include "tests/display/DisplayHost.h"

// The rectangle tracker: its rectangles, its invalidation and the outline
// it draws into a 32-bit world.
namespace {

TEST(RectTrackerTest, RectanglesKeepTheOrigin)
{
    struct Case {
        RectCLASS given;
        RectCLASS rect;
        RectCLASS drawRect;
    };
    // The given rectangle keeps its size but moves to the origin, and the draw rectangle reaches
    // one pixel further on each side. An empty rectangle therefore still has a draw rectangle of 2
    // by 2.
    const Case cases[] = {
        {RectCLASS(10, 20, 110, 70), RectCLASS(0, 0, 100, 50), RectCLASS(-1, -1, 101, 51)},
        {RectCLASS(10, 10, 110, 60), RectCLASS(0, 0, 100, 50), RectCLASS(-1, -1, 101, 51)},
        {RectCLASS(), RectCLASS(), RectCLASS(-1, -1, 1, 1)},
    };
    for (const Case& c : cases) {
        RectTrackerCLASS tracker(c.given);
        EXPECT_EQ(tracker.GetRect(), c.rect);
        EXPECT_EQ(tracker.GetDrawRect(), c.drawRect);
    }
    RectTrackerCLASS tracker;
    EXPECT_TRUE(tracker.IsLoaded());
    EXPECT_EQ(tracker.GetTransparency().GetMode(), TransparencyCLASS::Trans_ColorKey);
    EXPECT_EQ(tracker.GetTransparency().GetKeyColor(), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
}

TEST(RectTrackerTest, OnlyChangesInvalidate)
{
    RectTrackerCLASS tracker(RectCLASS(0, 0, 10, 10));
    // Clears the flag first, so that what IsDirty answers next comes from the setter alone.
    tracker.Validate();
    tracker.SetOpaqueBackground(FALSE);
    EXPECT_FALSE(tracker.IsDirty());
    tracker.SetOpaqueBackground(TRUE);
    EXPECT_TRUE(tracker.IsDirty());
    tracker.Validate();
    tracker.SetBackgroundColor(RgbColorCLASS::Rgb_Red);
    EXPECT_TRUE(tracker.IsDirty());
}

TEST(RectTrackerDrawTest, OutlineFramesTheRectangle)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    ASSERT_TRUE(bsrf.Create(RectCLASS(0, 0, 40, 30), PixBuf_GWorld, BppCLASS(32),
                            PixelFormatCLASS(PixelFormatCLASS::BGRA_32)));
    ASSERT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Black));
    RectTrackerCLASS tracker(RectCLASS(0, 0, 20, 10));
    tracker.SetPenStyle(0);  // solid
    tracker.SetColor(RgbColorCLASS(0, 255, 0));
    const RectCLASS rcDest(4, 4, 26, 16);  // the draw rectangle placed at (5, 5)
    ASSERT_TRUE(tracker.Draw(bsrf, RectCLASS(-1, -1, 21, 11), rcDest, ClipCLASS()));
    BitSurfaceLockCLASS lock(bsrf);
    const RgbColorCLASS rgbPen(0, 255, 0);
    int                 iOutline = 0;
    for (LONG y = 0; y < 30; ++y) {
        for (LONG x = 0; x < 40; ++x) {
            const bool bEdge = rcDest.IsPtInRect(PointCLASS(x, y)) &&
                               (x == rcDest.Left() || x == rcDest.Right() - 1 || y == rcDest.Top() ||
                                y == rcDest.Bottom() - 1);
            const RgbColorCLASS rgb = lock.GetPixel(PointCLASS(x, y));
            EXPECT_EQ(rgb == rgbPen, bEdge) << x << "," << y;
            iOutline += bEdge ? 1 : 0;
        }
    }
    // The outline is 22 by 12: two full rows of 22 and, between them, two columns of 10, which
    // makes 64 pixels.
    EXPECT_EQ(iOutline, 2 * 22 + 2 * 10);
}

}  // namespace
