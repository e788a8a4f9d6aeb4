/*
 * Drives the transitions by hand: Step moves the geometry, Apply draws it, and the tests compare
 * both with numbers worked out beforehand. The two pictures are flat colours, so counting one
 * colour along a middle row tells how much of that picture is on screen. The order of the calls
 * matters, because the pan reports itself done only after its last frame has been drawn, not after
 * the step that reached it.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/ForwardMotionFxCLASS.h"
#include "lib/display/PanMotionFxCLASS.h"
#include "tests/display/DisplayHost.h"

// The motion transitions over 600 x 240 pictures: the pan's step sequence
// in both directions and its last frame; the forward motion's first frame,
// seams and last frame, opening and closing.
namespace {

const RectCLASS     kView(0, 0, 600, 240);
// Old and new lie 200 apart in red and in green, so the tolerance of CountRow cannot take one for
// the other, nor for the black the destination starts with.
const RgbColorCLASS kOld(200, 0, 0);
const RgbColorCLASS kNew(0, 200, 0);

class MotionFxTest : public ::testing::Test {
protected:
    // Uses EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
    // compile in a function that returns one.
    static BitSurfaceCLASS MakeWorld(const RgbColorCLASS& rgb)
    {
        BitSurfaceCLASS bsrf;
        EXPECT_TRUE(bsrf.Create(kView, PixBuf_GWorld, BppCLASS(32), PixelFormatCLASS(PixelFormatCLASS::BGRA_32)));
        EXPECT_TRUE(bsrf.Color(rgb));
        return bsrf;
    }
    // The number of pixels within 2 of the colour in a row of the surface
    // (the smear's level blend rounds down).
    static int CountRow(const BitSurfaceCLASS& bsrf, LONG lRow, const RgbColorCLASS& rgb)
    {
        BitSurfaceLockCLASS lock(bsrf);
        int                 iCount = 0;
        // The bound repeats the width of kView, so the two have to change together.
        for (LONG x = 0; x < 600; ++x) {
            const RgbColorCLASS rgbAt = lock.GetPixel(PointCLASS(x, lRow));
            // All three channels must be near: for the new colour (0, 198, 0) counts and (0, 197,
            // 0) does not.
            const bool          bNear = std::abs(rgbAt.GetRed() - rgb.GetRed()) <= 2 &&
                               std::abs(rgbAt.GetGreen() - rgb.GetGreen()) <= 2 &&
                               std::abs(rgbAt.GetBlue() - rgb.GetBlue()) <= 2;
            iCount += bNear ? 1 : 0;
        }
        return iCount;
    }

    // As a member of the fixture it is set up before the surfaces a test body creates and outlives
    // them.
    displaytest::DisplayHost host;
};

TEST_F(MotionFxTest, PanStepsAndEndsOnTheNewPicture)
{
    struct Frame {
        LONG delta;
        LONG revealed;  // width of the new picture's drawn part
        LONG seamLeft;  // from the left; mirrored from the right
    };
    // Each width is the sum of the moves so far: 25, 25 + 50 = 75, then 175, 300 and 425. The seam
    // is 100 pixels wide and begins where the drawn part of the new picture ends.
    const Frame frames[] = {{25, 25, 25}, {50, 75, 75}, {100, 175, 175}, {125, 300, 300}, {125, 425, 425}};
    for (const Boolean bFromRight : {FALSE, TRUE}) {
        BitImageCLASS    bimOld(MakeWorld(kOld));
        BitImageCLASS    bimNew(MakeWorld(kNew));
        PanMotionFxCLASS pan(kView, bimOld, bimNew, bFromRight, 500, 1000, TransparencyCLASS());
        BitSurfaceCLASS  dest = MakeWorld(RgbColorCLASS::Rgb_Black);
        for (const Frame& f : frames) {
            pan.Step(MilliSecCLASS(100));
            EXPECT_EQ(pan.GetDelta(), f.delta);
            EXPECT_EQ(static_cast<LONG>(pan.GetToDst().GetWidth()), f.revealed) << bFromRight;
            // Mirrors the seam for a pan from the right: at the first frame 600 - 25 - 100 = 475,
            // so the seam covers 475 to 575 and the new picture has the 25 pixels to the right of
            // it.
            const LONG lSeamLeft = bFromRight ? 600 - f.seamLeft - 100 : f.seamLeft;
            EXPECT_EQ(pan.GetBlendDst(), RectCLASS(lSeamLeft, 0, lSeamLeft + 100, 240)) << bFromRight;
            EXPECT_EQ(pan.GetDirtyRegion().GetBoundRect(), kView);
            ASSERT_TRUE(pan.Apply(bimOld, dest, kView, kView, ClipCLASS()));
            EXPECT_FALSE(pan.IsDone());
        }
        pan.Step(MilliSecCLASS(200));
        // This step would move 100, from 425 to 525, but the width is expected to stop at 500,
        // which is the 600 of the view less the 100 of the seam.
        EXPECT_EQ(pan.GetToDst().GetWidth(), 500u);
        EXPECT_FALSE(pan.IsDone());
        ASSERT_TRUE(pan.Apply(bimOld, dest, kView, kView, ClipCLASS()));
        EXPECT_TRUE(pan.IsDone());
        EXPECT_EQ(CountRow(dest, 120, kNew), 600);
        // Later steps all move 25 pixels.
        pan.Step(MilliSecCLASS(300));
        // The time of the first step stays the start, while the last time follows the latest step.
        EXPECT_EQ(pan.GetStartTime().Get(), 100u);
        EXPECT_EQ(pan.GetLastTime().Get(), 300u);
    }
}

TEST_F(MotionFxTest, PanDeltasStayAtTwentyFiveFromTheNinthStep)
{
    BitImageCLASS    bimOld(MakeWorld(kOld));
    BitImageCLASS    bimNew(MakeWorld(kNew));
    PanMotionFxCLASS pan(kView, bimOld, bimNew, FALSE, 500, 1000, TransparencyCLASS());
    // The first eight moves speed up and slow down again and add up to 600, the width of the view.
    // Every step gets the same time and nothing is drawn, so the moves depend on the number of
    // steps alone.
    const LONG       deltas[] = {25, 50, 100, 125, 125, 100, 50, 25, 25, 25, 25};
    for (LONG lDelta : deltas) {
        pan.Step(MilliSecCLASS(1));
        EXPECT_EQ(pan.GetDelta(), lDelta);
    }
}

TEST_F(MotionFxTest, ForwardOpeningEndsWithTheInnerPictureWhole)
{
    BitImageCLASS        bimOld(MakeWorld(kOld));
    BitImageCLASS        bimNew(MakeWorld(kNew));
    ForwardMotionFxCLASS fx(PointCLASS(300, 120), kView, bimOld, bimNew, 500, 1000, TRUE, TransparencyCLASS());
    BitSurfaceCLASS      dest = MakeWorld(RgbColorCLASS::Rgb_Black);
    fx.Step(MilliSecCLASS(1));  // before the first draw: the seams stay
    // The two values are the left edges of seams 100 pixels wide; at the start the seams meet, one
    // covering 200 to 300 and the other 300 to 400.
    EXPECT_EQ(fx.GetLeft(), 200);
    EXPECT_EQ(fx.GetRight(), 300);
    ASSERT_TRUE(fx.Apply(bimOld, dest, kView, kView, ClipCLASS()));
    EXPECT_EQ(CountRow(dest, 120, kOld), 600);  // the smeared old picture
    struct Frame {
        LONG left;
        LONG right;
        int  inner;  // pixels of the new picture in a row, give or take the
                     // seam columns nearest it
        bool done;
    };
    // Each step moves the seams 100 pixels apart on either side. The inner picture fills the gap
    // from left + 100 to right: 400 - 200 = 200, then 500 - 100 = 400, then the whole 600 once
    // both seams are outside the view.
    const Frame frames[] = {{100, 400, 200, false}, {0, 500, 400, false}, {-100, 600, 600, true}};
    for (const Frame& f : frames) {
        fx.Step(MilliSecCLASS(2));
        EXPECT_EQ(fx.GetLeft(), f.left);
        EXPECT_EQ(fx.GetRight(), f.right);
        ASSERT_TRUE(fx.Apply(bimOld, dest, kView, kView, ClipCLASS()));
        EXPECT_NEAR(CountRow(dest, 120, kNew), f.inner, 4);
        EXPECT_EQ(fx.IsDone(), f.done);
    }
}

TEST_F(MotionFxTest, ForwardClosingEndsWithTheOuterPictureWhole)
{
    BitImageCLASS        bimOld(MakeWorld(kOld));
    BitImageCLASS        bimNew(MakeWorld(kNew));
    // The pictures are passed in the same order as for opening, and the new one is again the inner
    // one. Closing therefore starts with the new colour and ends with the old.
    ForwardMotionFxCLASS fx(PointCLASS(300, 120), kView, bimOld, bimNew, 500, 1000, FALSE, TransparencyCLASS());
    BitSurfaceCLASS      dest = MakeWorld(RgbColorCLASS::Rgb_Black);
    ASSERT_TRUE(fx.Apply(bimOld, dest, kView, kView, ClipCLASS()));
    EXPECT_EQ(CountRow(dest, 120, kNew), 600);  // the smeared inner picture
    int iFrames = 0;
    // The limit of 10 keeps an effect that never finishes from hanging the test.
    while (!fx.IsDone() && iFrames < 10) {
        fx.Step(MilliSecCLASS(2));
        ASSERT_TRUE(fx.Apply(bimOld, dest, kView, kView, ClipCLASS()));
        ++iFrames;
    }
    EXPECT_TRUE(fx.IsDone());
    // From 200/300, a further 100 on each side gives 300/200: the seams have passed each other and
    // no inner picture is left.
    EXPECT_GT(fx.GetLeft(), fx.GetRight());
    EXPECT_EQ(iFrames, 3);  // seams at 100/400, 200/300, then crossed
    EXPECT_EQ(CountRow(dest, 120, kOld), 600);
}

}  // namespace
