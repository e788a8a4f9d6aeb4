/*
 * Draws flat-coloured pictures through an effect's Apply into a world of another colour and
 * compares single pixels with values worked out by hand. Where the destination rectangle is
 * smaller than the world, pixels outside it are often read too, to show that nothing spills over.
 * The fade keeps its step and level between calls, so the order of Validate, Step and Apply
 * matters there. The fade's ramp and the magnifier's zoom rectangle are static functions, tested
 * from tables without drawing anything.
 */
#include <gtest/gtest.h>

#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/BlendFxCLASS.h"
#include "lib/display/ColorMaskFxCLASS.h"
#include "lib/display/MagnifyFxCLASS.h"
#include "lib/display/FadeFxCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/display/MediaKinds.h"
#include "tests/display/SurfacePixels.h"

// Image effects drawn into 32-bit worlds: the fade's levels and steps, the
// blend over opaque and keyed pictures, and the dirty area of the base.
namespace {

const RectCLASS kPicture(0, 0, 8, 6);

// Allows two units per channel, since scaling a colour by a level and dividing by 255 may round
// either way.
void ExpectNear(const RgbColorCLASS& rgb, int iRed, int iGreen, int iBlue)
{
    EXPECT_NEAR(rgb.GetRed(), iRed, 2);
    EXPECT_NEAR(rgb.GetGreen(), iGreen, 2);
    EXPECT_NEAR(rgb.GetBlue(), iBlue, 2);
}

class FxTest : public ::testing::Test {
protected:
    // A world of the given colour at the screen depth.
    static BitSurfaceCLASS MakeWorld(const RectCLASS& rc, const RgbColorCLASS& rgb)
    {
        // EXPECT is used and not ASSERT, because ASSERT returns without a value and so does not
        // compile in a function that returns one.
        BitSurfaceCLASS bsrf;
        EXPECT_TRUE(bsrf.Create(rc, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_UseScreenDepth)));
        EXPECT_TRUE(bsrf.Color(rgb));
        return bsrf;
    }

    // An 8-bit mask over kPicture: opaque on the left half (black, the
    // highest value of the grey table), clear on the right (white, 0).
    static BitSurfaceCLASS MakeMask()
    {
        BitSurfaceCLASS bsrf;
        EXPECT_TRUE(bsrf.Create(kPicture, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_8)));
        // The whole mask is made clear first, then the left four of its eight columns are painted
        // opaque. Tests can therefore tell the two halves apart by the x coordinate alone.
        EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_White));
        EXPECT_TRUE(bsrf.Color(RgbColorCLASS::Rgb_Black, RectCLASS(0, 0, 4, 6), ClipCLASS()));
        return bsrf;
    }

    displaytest::DisplayHost host;
};

struct LevelCase {
    Boolean          fadeIn;
    ULONG            percent;
    ULONG            steps;
    // Its length decides how many steps are checked; a ramp of n steps has n + 1 levels because
    // step 0 counts.
    std::vector<int> levels;  // for step 0, 1, ...
};

// Fractions are cut off: fading out over 8 steps, step 1 gives 255 * 7 / 8 = 223 and step 4 gives
// 127. At 50 percent the levels run from 254 down to 127 and not to 0, and at 0 percent they stay
// at 255. With no steps the ramp is at its end at once, without a division by zero.
TEST(FadeLevelTest, LevelsFollowTheRamp)
{
    const LevelCase cases[] = {
        {FALSE, 100, 8, {255, 223, 191, 159, 127, 95, 63, 31, 0}},
        {TRUE, 100, 8, {0, 31, 63, 95, 127, 159, 191, 223, 255}},
        {FALSE, 50, 2, {254, 190, 127}},
        {FALSE, 0, 3, {255, 255, 255, 255}},
        {FALSE, 100, 0, {0}},
        {TRUE, 100, 0, {255}},
        {TRUE, 50, 0, {126}},  // (127 + 255) modulo 256
    };
    for (const auto& c : cases) {
        for (size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_EQ(FadeFxCLASS::Level(c.fadeIn, c.percent, c.steps, static_cast<ULONG>(i)), c.levels[i])
                << "in " << c.fadeIn << " percent " << c.percent << " steps " << c.steps << " step " << i;
        }
    }
}

TEST_F(FxTest, FadeOutDrawsNineStepsThenIsDone)
{
    BitImageCLASS   picture(MakeWorld(kPicture, RgbColorCLASS(200, 100, 40)));
    BitSurfaceCLASS dest = MakeWorld(RectCLASS(0, 0, 20, 20), RgbColorCLASS::Rgb_White);
    FadeFxCLASS     fade(kPicture, FALSE, 500, 1000, 8, RgbColorCLASS::Rgb_Black, 100);
    // As large as the picture, so nothing is scaled and picture pixel (0, 0) lands on (4, 5).
    const RectCLASS rcDest(4, 5, 12, 11);
    const int       levels[] = {255, 223, 191, 159, 127, 95, 63, 31, 0};
    for (int iLevel : levels) {
        ASSERT_FALSE(fade.IsDone());
        // Cleared before Step, so the dirty area checked next was added by this step and is not
        // left over from the last one.
        fade.Validate();
        fade.Step(MilliSecCLASS(10));
        EXPECT_EQ(fade.GetDirtyRegion().GetBoundRect(), kPicture);
        EXPECT_EQ(fade.GetLevel(), iLevel);
        ASSERT_TRUE(fade.Apply(picture, dest, kPicture, rcDest, ClipCLASS()));
        // Over black the colour is simply scaled: at level 223 a red of 200 becomes 200 * 223 /
        // 255 = 174. The points are the first and last pixel of the rectangle, whose right and
        // bottom edges are exclusive, and then their neighbours just outside.
        ExpectNear(PixelAt(dest, 4, 5), 200 * iLevel / 255, 100 * iLevel / 255, 40 * iLevel / 255);
        ExpectNear(PixelAt(dest, 11, 10), 200 * iLevel / 255, 100 * iLevel / 255, 40 * iLevel / 255);
        ExpectNear(PixelAt(dest, 3, 5), 255, 255, 255);
        ExpectNear(PixelAt(dest, 12, 10), 255, 255, 255);
    }
    EXPECT_TRUE(fade.IsDone());
    // A finished fade must not ask for more redrawing: after Validate, another Step leaves it
    // clean.
    fade.Validate();
    fade.Step(MilliSecCLASS(20));
    EXPECT_FALSE(fade.IsDirty());
}

TEST_F(FxTest, FadeInEndsOnThePicture)
{
    BitImageCLASS   picture(MakeWorld(kPicture, RgbColorCLASS(200, 100, 40)));
    BitSurfaceCLASS dest = MakeWorld(kPicture, RgbColorCLASS::Rgb_White);
    FadeFxCLASS     fade(kPicture, TRUE, 500, 1000, 8, RgbColorCLASS(0, 0, 255), 100);
    ASSERT_TRUE(fade.Apply(picture, dest, kPicture, kPicture, ClipCLASS()));
    ExpectNear(PixelAt(dest, 2, 2), 0, 0, 255);
    // Step is not called here, so it is Apply that moves the fade on, and the loop ends because of
    // that. The Apply after the loop draws step 8, where the level is 255 and nothing of the blue
    // fade colour remains.
    while (fade.GetStep() < 8) {
        ASSERT_TRUE(fade.Apply(picture, dest, kPicture, kPicture, ClipCLASS()));
    }
    ASSERT_TRUE(fade.Apply(picture, dest, kPicture, kPicture, ClipCLASS()));
    ExpectNear(PixelAt(dest, 2, 2), 200, 100, 40);
    EXPECT_TRUE(fade.IsDone());
}

TEST_F(FxTest, BlendOfOpaquePictureShowsOverBlack)
{
    BitImageCLASS   picture(MakeWorld(kPicture, RgbColorCLASS(200, 100, 40)));
    BitSurfaceCLASS dest = MakeWorld(RectCLASS(0, 0, 20, 20), RgbColorCLASS::Rgb_White);
    BlendFxCLASS    blend(RectCLASS(), RgbColorCLASS(128, 128, 128));
    const RectCLASS rcDest(4, 4, 12, 10);
    ASSERT_TRUE(blend.Apply(picture, dest, kPicture, rcDest, ClipCLASS()));
    // Each channel is scaled by 128 / 255: 200 becomes 100, 100 becomes 50 and 40 becomes 20.
    // Blended with the white destination instead of black, red would come out near 227.
    ExpectNear(PixelAt(dest, 5, 5), 100, 50, 20);
    ExpectNear(PixelAt(dest, 3, 4), 255, 255, 255);
    EXPECT_FALSE(blend.IsDone());
}

// A clip of two parts: the black under the blend stays inside them, not
// in the gap their bounds take in.
TEST_F(FxTest, BlendOfOpaquePictureBlackensOnlyInsideTheClip)
{
    BitImageCLASS   picture(MakeWorld(kPicture, RgbColorCLASS(200, 100, 40)));
    BitSurfaceCLASS dest = MakeWorld(RectCLASS(0, 0, 20, 20), RgbColorCLASS::Rgb_White);
    BlendFxCLASS    blend(RectCLASS(), RgbColorCLASS(128, 128, 128));
    ClipCLASS       clip(RectCLASS(4, 4, 6, 10));
    // The two strips leave a gap at 6..10. Point (8, 5) lies in it, inside the bounds of the clip
    // but in neither part, and must stay white.
    clip.Add(RectCLASS(10, 4, 12, 10));
    ASSERT_TRUE(blend.Apply(picture, dest, kPicture, RectCLASS(4, 4, 12, 10), clip));
    ExpectNear(PixelAt(dest, 5, 5), 100, 50, 20);
    ExpectNear(PixelAt(dest, 11, 5), 100, 50, 20);
    ExpectNear(PixelAt(dest, 8, 5), 255, 255, 255);
}

TEST_F(FxTest, BlendOfKeyedPictureKeepsItsShape)
{
    // Red picture with its left half keyed out (blue).
    BitSurfaceCLASS bsrfPicture = MakeWorld(kPicture, RgbColorCLASS::Rgb_Red);
    ASSERT_TRUE(bsrfPicture.Color(RgbColorCLASS::Rgb_Blue, RectCLASS(0, 0, 4, 6), ClipCLASS()));
    TransparencyCLASS tpKey;
    tpKey.LoadColorKey(RgbColorCLASS::Rgb_Blue);
    BitImageCLASS   picture(bsrfPicture, tpKey);
    BitSurfaceCLASS dest = MakeWorld(kPicture, RgbColorCLASS(0, 200, 0));
    BlendFxCLASS    blend(RectCLASS(), RgbColorCLASS(128, 128, 128));
    ASSERT_TRUE(blend.Apply(picture, dest, kPicture, kPicture, ClipCLASS()));
    ExpectNear(PixelAt(dest, 1, 1), 0, 200, 0);
    // Unlike the opaque picture, a keyed one mixes with what is already there: red 255 * 128 / 255
    // = 128, and about half of the green 200 remains, 100. Where the key matches, the destination
    // is left as it was.
    ExpectNear(PixelAt(dest, 6, 1), 128, 100, 0);
}

TEST_F(FxTest, BlendWhoseClipMissesTheMediaDrawsNothing)
{
    BitImageCLASS   picture(MakeWorld(kPicture, RgbColorCLASS::Rgb_Red));
    BitSurfaceCLASS dest = MakeWorld(RectCLASS(0, 0, 20, 20), RgbColorCLASS::Rgb_White);
    BlendFxCLASS    blend(RectCLASS(), RgbColorCLASS(128, 128, 128));
    // The picture ends at (8, 6) and the clip starts at (10, 10), so they share no pixel. FALSE
    // reports that nothing was drawn.
    EXPECT_FALSE(blend.Apply(picture, dest, kPicture, kPicture, ClipCLASS(RectCLASS(10, 10, 20, 20))));
    ExpectNear(PixelAt(dest, 2, 2), 255, 255, 255);
}

TEST_F(FxTest, BaseApplyDrawsOnlyDrawableMedia)
{
    // Adds nothing to the base class, so its own Apply is what runs: media that cannot be drawn
    // give FALSE, and a picture is copied unchanged.
    struct PlainFx final : FxCLASS {
        PlainFx() : FxCLASS(RectCLASS(0, 0, 4, 4)) {}
    } fx;
    displaytest::BareMedia bare;
    BitSurfaceCLASS        dest = MakeWorld(kPicture, RgbColorCLASS::Rgb_White);
    EXPECT_FALSE(fx.Apply(bare, dest, kPicture, kPicture, ClipCLASS()));
    BitImageCLASS picture(MakeWorld(kPicture, RgbColorCLASS::Rgb_Red));
    EXPECT_TRUE(fx.Apply(picture, dest, kPicture, kPicture, ClipCLASS()));
    ExpectNear(PixelAt(dest, 2, 2), 255, 0, 0);
}

TEST(FxDirtyTest, EmptyAreasAddNothing)
{
    struct PlainFx final : FxCLASS {
        PlainFx() : FxCLASS(RectCLASS(2, 2, 6, 6)) {}
    } fx;
    EXPECT_FALSE(fx.IsDirty());
    // No width, so there is nothing to add. The call still returns TRUE, which means that the
    // result does not tell whether the effect became dirty.
    EXPECT_TRUE(fx.AddDirty(RectCLASS(3, 3, 3, 9)));
    EXPECT_TRUE(fx.AddDirty(RegionCLASS()));
    EXPECT_TRUE(fx.AddDirty(RegionCLASS(RectCLASS(1, 1, 1, 1))));
    EXPECT_FALSE(fx.IsDirty());
    // Starts with a small area of its own. The bounds 0..6 at the end combine it with the effect's
    // 2..6, which shows that the dirty area is added to the clip and does not replace it.
    ClipCLASS clip(RectCLASS(0, 0, 1, 1));
    EXPECT_FALSE(fx.GetDirtyClip(clip));
    fx.Invalidate();
    EXPECT_TRUE(fx.IsDirty());
    EXPECT_TRUE(fx.GetDirtyClip(clip));
    EXPECT_EQ(clip.GetRegion().GetBoundRect(), RectCLASS(0, 0, 6, 6));
    fx.Validate();
    EXPECT_FALSE(fx.IsDirty());
}

}  // namespace

namespace {

TEST(MagnifyZoomTest, ShrinksAboutTheCentreInsideTheView)
{
    struct Case {
        RectCLASS source;
        RectCLASS mask;
        LONG      factor;
        RectCLASS zoom;
    };
    // The sides are divided by the factor: 100 by 100 at factor 2 gives 50 by 50, inset by 25. A
    // source cut to 60 rows gives 30 and keeps the inset at the top, 180 + 25 = 205. Factor 0
    // returns the source unchanged, just like 1.
    const Case cases[] = {
        {RectCLASS(100, 50, 200, 150), RectCLASS(0, 0, 100, 100), 1, RectCLASS(100, 50, 200, 150)},
        {RectCLASS(100, 50, 200, 150), RectCLASS(0, 0, 100, 100), 2, RectCLASS(125, 75, 175, 125)},
        // Pushed against the left edge: the centre keeps the mask's size.
        {RectCLASS(0, 50, 60, 150), RectCLASS(0, 0, 100, 100), 2, RectCLASS(5, 75, 35, 125)},
        // Against the bottom: the centre moves up by the missing rows.
        {RectCLASS(100, 180, 200, 240), RectCLASS(0, 0, 100, 100), 2, RectCLASS(125, 205, 175, 235)},
        {RectCLASS(100, 50, 200, 150), RectCLASS(0, 0, 100, 100), 0, RectCLASS(100, 50, 200, 150)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MagnifyFxCLASS::ZoomRect(c.source, c.mask, c.factor), c.zoom) << c.factor;
    }
}

TEST_F(FxTest, ColorMaskShowsTheColourInTheMaskShape)
{
    BitSurfaceCLASS  bsrfMask = MakeMask();
    BitImageCLASS    bimMask(bsrfMask);
    BitImageCLASS    picture(MakeWorld(kPicture, RgbColorCLASS::Rgb_Red));
    BitSurfaceCLASS  dest = MakeWorld(RectCLASS(0, 0, 20, 20), RgbColorCLASS(0, 0, 255));
    ColorMaskFxCLASS fx(kPicture, RectCLASS(0, 0, 600, 480), bimMask, RgbColorCLASS(0, 255, 0));
    ASSERT_TRUE(fx.Apply(picture, dest, kPicture, RectCLASS(2, 2, 10, 8), ClipCLASS()));
    // Point (3, 3) is picture pixel (1, 1), in the opaque half of the mask, and gets the effect's
    // green instead of the picture's red. Point (9, 3) is pixel (7, 1) in the clear half and keeps
    // the destination's blue.
    ExpectNear(PixelAt(dest, 3, 3), 0, 255, 0);
    ExpectNear(PixelAt(dest, 9, 3), 0, 0, 255);
    ExpectNear(PixelAt(dest, 1, 1), 0, 0, 255);
    EXPECT_FALSE(fx.IsDone());
}

TEST_F(FxTest, MagnifyByOneCopiesThroughTheMask)
{
    BitSurfaceCLASS bsrfMask = MakeMask();
    BitImageCLASS   bimMask(bsrfMask);
    // Red above, green below.
    BitSurfaceCLASS bsrfPicture = MakeWorld(kPicture, RgbColorCLASS::Rgb_Red);
    ASSERT_TRUE(bsrfPicture.Color(RgbColorCLASS::Rgb_Green, RectCLASS(0, 3, 8, 6), ClipCLASS()));
    BitImageCLASS   picture(bsrfPicture);
    BitSurfaceCLASS dest = MakeWorld(RectCLASS(0, 0, 20, 20), RgbColorCLASS(0, 0, 255));
    MagnifyFxCLASS  fx(kPicture, RectCLASS(0, 0, 600, 480), 1, bimMask);
    ASSERT_TRUE(fx.Apply(picture, dest, kPicture, RectCLASS(2, 2, 10, 8), ClipCLASS()));
    // Points (3, 2) and (3, 7) are the top and bottom rows of the picture. Red above and green
    // below show that the copy is neither shifted nor turned upside down, and the clear half of
    // the mask leaves (9, 3) blue.
    ExpectNear(PixelAt(dest, 3, 2), 255, 0, 0);
    ExpectNear(PixelAt(dest, 3, 7), 0, 255, 0);
    ExpectNear(PixelAt(dest, 9, 3), 0, 0, 255);
}

}  // namespace
