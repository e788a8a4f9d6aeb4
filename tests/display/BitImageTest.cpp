/*
 * Checks bit images from the surface up: how a transparency is chosen from the picture, when two
 * images share pixels and when they part, what a view port shows, and how a file's format is
 * decided. Most tests take a small red surface, colour some pixels blue or green, and read single
 * pixels back to see where a change arrived. The parameterised tests run at both depths and get
 * their surfaces from MakeWorld. A display host has to exist before a surface is created, and the
 * file tests also need a platform host to hold their files.
 */
#include <gtest/gtest.h>

#include "lib/core/AssetFormatCLASS.h"
#include "lib/core/MediaTimeCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/BitImageViewPortCLASS.h"
#include "lib/display/BitSurfaceLockCLASS.h"
#include "lib/display/TransBitImageCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/RegionCLASS.h"
#include "tests/display/DisplayHost.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/platform/PlatformHost.h"
#include "tests/support/ToolPictures.h"
#include "tests/display/SurfacePixels.h"

// Bit images in graphics worlds at 16-bit 5-6-5 and 32-bit BGRA: the
// automatic transparency, sharing, the load transparency and view ports.
namespace {

using PF = PixelFormatCLASS;

// The right and bottom edges lie outside the rectangle, so the last pixel is at 7, 5.
const RectCLASS     kImageRect(0, 0, 8, 6);
const RgbColorCLASS kRed(RgbColorCLASS::Rgb_Red);
const RgbColorCLASS kGreen(RgbColorCLASS::Rgb_Green);
const RgbColorCLASS kBlue(RgbColorCLASS::Rgb_Blue);

struct Depth {
    const char* name;
    ULONG       bits;  // 33: the screen's 32 bits, a world without alpha
    PF::Format  format;
};

const Depth kDepths[] = {
    {"Rgb565", 16, PF::RGB_565_LE},
    {"Bgra32", BppCLASS::Bits_UseScreenDepth, PF::Undefined},
};

class BitImageTest : public ::testing::TestWithParam<Depth> {
protected:
    // A red world of the test's depth with the given corner pixel blue
    // (-1: none).
    BitSurfaceCLASS MakeWorld(int iBlueCorner)
    {
        BitSurfaceCLASS bsrf;
        // ASSERT_TRUE cannot be used here, since it returns without a value and this function
        // returns a surface.
        EXPECT_TRUE(bsrf.Create(kImageRect, PixBuf_GWorld, BppCLASS(GetParam().bits), PF(GetParam().format)));
        EXPECT_TRUE(bsrf.Color(kRed));
        // Top-left, bottom-right, top-right, bottom-left.
        const RectCLASS arcCorners[] = {RectCLASS(0, 0, 1, 1), RectCLASS(7, 5, 8, 6), RectCLASS(7, 0, 8, 1),
                                        RectCLASS(0, 5, 1, 6)};
        // The value indexes arcCorners, so it must stay in the range -1 to 3.
        if (iBlueCorner >= 0) {
            EXPECT_TRUE(bsrf.Color(kBlue, arcCorners[iBlueCorner], ClipCLASS()));
        }
        return bsrf;
    }

    // As a fixture member the host exists before the test body starts and outlives the surfaces
    // made there.
    displaytest::DisplayHost host;
};

TEST_P(BitImageTest, AutomaticTransparencyKeysOnABlueCorner)
{
    const struct {
        int   corner;
        ULONG mode;
    } kCases[] = {
        {0, TransparencyCLASS::Trans_ColorKey},  // top-left
        {1, TransparencyCLASS::Trans_ColorKey},  // bottom-right
        {2, TransparencyCLASS::Trans_ColorKey},  // top-right
        {3, TransparencyCLASS::Trans_ColorKey},  // bottom-left
        {-1, TransparencyCLASS::Trans_None},
    };
    for (const auto& c : kCases) {
        BitImageCLASS bimg(MakeWorld(c.corner));
        // An alpha channel would be chosen ahead of the corner colour, so without this check the
        // modes below would prove nothing.
        ASSERT_FALSE(bimg.HasAlphaChannel());
        // A transparency made from a default BppCLASS asks for the automatic choice: a blue corner
        // gives a blue colour key, and no blue corner gives no transparency.
        EXPECT_TRUE(bimg.SetTransparency(TransparencyCLASS(BppCLASS())));
        EXPECT_EQ(bimg.GetTransparency().GetMode(), c.mode) << c.corner;
        if (c.mode == TransparencyCLASS::Trans_ColorKey) {
            EXPECT_EQ(bimg.GetTransparency().GetKeyColor(), kBlue);
        }
    }
}

TEST_P(BitImageTest, LoadTransparencyIsDecidedByEachPicture)
{
    TransBitImageCLASS tbimg{TransparencyCLASS(BppCLASS())};
    EXPECT_TRUE(tbimg.Load(MakeWorld(2)));
    BitSurfaceCLASS bsrfDest = MakeWorld(-1);
    // Green occurs nowhere in the source, so a green pixel after drawing can only be one that was
    // left out.
    EXPECT_TRUE(bsrfDest.Color(kGreen));
    // With empty rectangles the whole image is drawn at the destination's origin.
    EXPECT_TRUE(tbimg.Draw(bsrfDest, RectCLASS(), RectCLASS(), ClipCLASS()));
    EXPECT_EQ(PixelAt(bsrfDest, 7, 0), kGreen);  // the blue key left the destination
    EXPECT_EQ(PixelAt(bsrfDest, 3, 3), kRed);

    // The automatic choice is made again at each load. The key found in the first picture does not
    // stay for one without a blue corner.
    EXPECT_TRUE(tbimg.Load(MakeWorld(-1)));
    EXPECT_EQ(tbimg.GetTransparency().GetMode(), ULONG(TransparencyCLASS::Trans_None));
}

TEST_P(BitImageTest, TheSecondImageGoesWithCopiesAndKeepsItsOwnPixels)
{
    TransBitImageCLASS tbimg{TransparencyCLASS(BppCLASS())};
    EXPECT_FALSE(tbimg.GetSecondImage().IsLoaded());
    // The second image is loaded first, so the checks below also show that loading the first image
    // leaves it alone.
    ASSERT_TRUE(tbimg.GetSecondImage().Load(MakeWorld(-1)));
    ASSERT_TRUE(tbimg.Load(MakeWorld(2)));
    // The load transparency is the first image's alone.
    EXPECT_EQ(tbimg.GetTransparency().GetMode(), ULONG(TransparencyCLASS::Trans_ColorKey));
    EXPECT_EQ(tbimg.GetSecondImage().GetTransparency().GetMode(), ULONG(TransparencyCLASS::Trans_None));
    EXPECT_EQ(PixelAt(tbimg.GetSecondImage().GetBitSurface(), 7, 0), kRed);

    TransBitImageCLASS copy(tbimg);
    ASSERT_TRUE(copy.GetSecondImage().IsLoaded());
    EXPECT_EQ(copy.GetSecondImage().GetRect(), kImageRect);
    // The copy's second image is its own: colouring it leaves the original's.
    ASSERT_TRUE(copy.GetSecondImage().Color(kGreen));
    EXPECT_EQ(PixelAt(copy.GetSecondImage().GetBitSurface(), 7, 0), kGreen);
    EXPECT_EQ(PixelAt(tbimg.GetSecondImage().GetBitSurface(), 7, 0), kRed);
    EXPECT_EQ(PixelAt(copy.GetBitSurface(), 7, 0), kBlue);

    // Assignment replaces the second image along with the first: it arrives with copy and goes
    // again when the source has none.
    TransBitImageCLASS assigned{TransparencyCLASS()};
    assigned = copy;
    EXPECT_EQ(PixelAt(assigned.GetSecondImage().GetBitSurface(), 0, 0), kGreen);
    assigned = TransBitImageCLASS(TransparencyCLASS());
    EXPECT_FALSE(assigned.GetSecondImage().IsLoaded());
}

TEST_P(BitImageTest, ColouringACopyLeavesTheFirstImage)
{
    BitImageCLASS bimgA(MakeWorld(-1));
    BitImageCLASS bimgB(bimgA);
    // A copy starts out on the same surface as its source. The first write through either image
    // has to part them, or the colour would show in both.
    EXPECT_TRUE(bimgA.GetBitSurface() == bimgB.GetBitSurface());
    // Validate clears the dirty mark on both images, so that the marks below can only come from
    // the colouring.
    bimgA.Validate();
    bimgB.Validate();
    EXPECT_TRUE(bimgB.Color(kGreen, RectCLASS(0, 0, 2, 2)));
    EXPECT_EQ(PixelAt(bimgA.GetBitSurface(), 1, 1), kRed);
    EXPECT_EQ(PixelAt(bimgB.GetBitSurface(), 1, 1), kGreen);
    EXPECT_FALSE(bimgA.IsDirty());
    EXPECT_TRUE(bimgB.IsDirty());

    // Re-creating the copy at a new size leaves the first image too.
    EXPECT_TRUE(bimgB.LoadColor(kBlue, RectCLASS(0, 0, 4, 4), BppCLASS(GetParam().bits)));
    EXPECT_EQ(bimgA.GetRect(), kImageRect);
    EXPECT_EQ(PixelAt(bimgA.GetBitSurface(), 1, 1), kRed);
}

TEST_P(BitImageTest, LoadColorAtTheSameSizeReusesTheSurface)
{
    BitImageCLASS bimg;
    EXPECT_FALSE(bimg.IsDirty());
    EXPECT_TRUE(bimg.LoadColor(kRed, kImageRect, BppCLASS(GetParam().bits)));
    EXPECT_TRUE(bimg.IsDirty());
    bimg.Validate();
    EXPECT_FALSE(bimg.IsDirty());
    // The address is kept to prove that the next load colours the existing buffer. A new buffer of
    // the same size and colour would pass the pixel check as well.
    const PixelBufferCLASS* pBuffer = bimg.GetBitSurface().GetBuffer();
    EXPECT_TRUE(bimg.LoadColor(kGreen, kImageRect, BppCLASS(BppCLASS::Bits_UseCurrentDepth)));
    EXPECT_EQ(bimg.GetBitSurface().GetBuffer(), pBuffer);
    EXPECT_EQ(PixelAt(bimg.GetBitSurface(), 5, 5), kGreen);
    EXPECT_TRUE(bimg.IsDirty());
}

TEST_P(BitImageTest, ViewPortDrawsOnlyItsWindow)
{
    BitSurfaceCLASS bsrf = MakeWorld(-1);
    // The right half turns green and the left stays red, so the colour of a drawn pixel tells
    // which half it came from.
    EXPECT_TRUE(bsrf.Color(kGreen, RectCLASS(4, 0, 8, 6), ClipCLASS()));
    BitImageViewPortCLASS bvp;
    EXPECT_TRUE(bvp.Load(bsrf));
    // The window reaches 4 pixels past the right edge. GetRect gives the part that lies on the
    // surface, while GetViewPort keeps what was asked for.
    EXPECT_TRUE(bvp.SetRect(RectCLASS(4, 2, 12, 4)));  // partly outside
    EXPECT_EQ(bvp.GetRect(), RectCLASS(4, 2, 8, 4));
    EXPECT_EQ(bvp.GetViewPort(), RectCLASS(4, 2, 12, 4));
    EXPECT_EQ(bvp.GetFullRect(), kImageRect);

    BitSurfaceCLASS bsrfDest = MakeWorld(-1);
    // The visible part is 4 by 2 pixels and lands at the destination's origin. Its last pixel is
    // 3, 1, and the red pixels at 4, 0 and 0, 2 lie just outside it.
    EXPECT_TRUE(bvp.Draw(bsrfDest, RectCLASS(), RectCLASS(), ClipCLASS()));
    EXPECT_EQ(PixelAt(bsrfDest, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(bsrfDest, 3, 1), kGreen);
    EXPECT_EQ(PixelAt(bsrfDest, 4, 0), kRed);
    EXPECT_EQ(PixelAt(bsrfDest, 0, 2), kRed);

    // A copied view port takes the window with it and stays on the same surface.
    BitImageViewPortCLASS bvpCopy(bvp);
    EXPECT_EQ(bvpCopy.GetViewPort(), bvp.GetViewPort());
    EXPECT_TRUE(bvpCopy.GetBitSurface() == bsrf);
}

INSTANTIATE_TEST_SUITE_P(Depths, BitImageTest, ::testing::ValuesIn(kDepths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitImage, AlphaChannelWinsOverABlueCorner)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    // Bits_32 gives a world with an alpha channel, unlike the screen depth used in kDepths.
    ASSERT_TRUE(bsrf.Create(kImageRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32)));
    // All four corners are blue, so a colour key would be chosen if the alpha channel did not come
    // first.
    EXPECT_TRUE(bsrf.Color(kBlue));
    BitImageCLASS bimg(bsrf, TransparencyCLASS(BppCLASS()));
    EXPECT_EQ(bimg.GetTransparency().GetMode(), ULONG(TransparencyCLASS::Trans_AlphaChannel));
}

TEST(BitImage, ViewPortOutsideItsSurfaceShowsNothing)
{
    displaytest::DisplayHost host;
    BitSurfaceCLASS          bsrf;
    ASSERT_TRUE(bsrf.Create(kImageRect, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_16)));
    BitImageViewPortCLASS bvp;
    EXPECT_TRUE(bvp.Load(bsrf));
    // Loading a surface does not open the window: until SetRect is called, nothing of the surface
    // shows.
    EXPECT_EQ(bvp.GetRect(), RectCLASS(0, 0, 0, 0));  // empty window
    // A window wholly outside the surface is still accepted. The call returns TRUE and the visible
    // part is empty.
    EXPECT_TRUE(bvp.SetRect(RectCLASS(20, 20, 30, 30)));
    EXPECT_EQ(bvp.GetRect(), RectCLASS(0, 0, 0, 0));
    EXPECT_EQ(bvp.GetFullRect(), kImageRect);
}

TEST(BitImage, GetImageSharesAtTimeZeroOnly)
{
    displaytest::DisplayHost host;
    BitImageCLASS            bimgA;
    ASSERT_TRUE(bimgA.LoadColor(kRed, kImageRect));
    BitImageCLASS bimgB;
    // The two times differ only in their second value. With 1 the call fails and bimgB does not
    // get the surface; with 0 it shares it.
    EXPECT_FALSE(bimgA.GetImage(bimgB, MediaTimeCLASS(600, 1)));
    EXPECT_FALSE(bimgB.GetBitSurface() == bimgA.GetBitSurface());
    EXPECT_TRUE(bimgA.GetImage(bimgB, MediaTimeCLASS(600, 0)));
    EXPECT_TRUE(bimgB.GetBitSurface() == bimgA.GetBitSurface());
    // Asking an image for itself succeeds too.
    EXPECT_TRUE(bimgA.GetImage(bimgA, MediaTimeCLASS(600, 0)));
}

TEST(BitImage, LoadFormatByMode)
{
    // Mode 0 goes by the extension and mode 3 means BMP whatever the name. The other modes listed
    // here, 9 among them, give PICT even for a .bmp name.
    const struct {
        ULONG       mode;
        const char* file;
        ULONG       format;
    } kCases[] = {
        {0, "a.bmp", AssetFormatCLASS::AForm_BMP},
        {0, "a.pct", AssetFormatCLASS::AForm_PICT},
        {2, "a.bmp", AssetFormatCLASS::AForm_PICT},
        {3, "a.pct", AssetFormatCLASS::AForm_BMP},
        {4, "a.bmp", AssetFormatCLASS::AForm_PICT},
        {9, "a.bmp", AssetFormatCLASS::AForm_PICT},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(BitImageCLASS::GetLoadFormat(c.mode, FileSpecCLASS(c.file)), c.format) << c.mode << c.file;
}

TEST(BitImage, SurfaceKindForAFormat)
{
    displaytest::DisplayHost host;
    BitImageCLASS            bimg;
    ASSERT_TRUE(bimg.LoadColor(kRed, kImageRect));
    // The refusal leaves the loaded surface as it was, still a graphics world.
    EXPECT_FALSE(bimg.SetSurfaceTypeFor(AssetFormatCLASS::AForm_JPEG));
    EXPECT_EQ(bimg.GetBitSurface().GetSurfaceType(), PixBuf_GWorld);
}

}  // namespace

namespace {

// A 3 x 2 picture, red but for a pure-blue bottom-left pixel, as a 24-bit
// BMP (rows bottom-up, blue-green-red, filled out to 12 bytes).
std::string BlueCornerBmp()
{
    // The first row added is the bottom one, so its first pixel is the bottom-left corner. Three
    // pixels take 9 bytes, and 3 zeros bring the row to a multiple of 4.
    std::string pixels;
    // The lengths are given because the pixels contain zero bytes, at which a plain literal would
    // end.
    pixels += std::string("\xFF\x00\x00", 3) + std::string("\x00\x00\xFF\x00\x00\xFF", 6) + std::string(3, '\0');
    pixels += std::string("\x00\x00\xFF\x00\x00\xFF\x00\x00\xFF", 9) + std::string(3, '\0');
    return imgtest::MakeBmp(imgtest::Bmp().Width(3).Height(2).Pixels(pixels));
}

TEST(BitImageFiles, LoadModeChoosesTheKindAndTheLoadTransparencyFollows)
{
    platformtest::PlatformHost files;
    displaytest::DisplayHost   host;
    files.WriteC("corner.bmp", BlueCornerBmp());
    // The same BMP bytes under a picture's name: the file loads only if the mode overrules the
    // extension.
    files.WriteC("corner.pct", BlueCornerBmp());
    const struct {
        const char* file;
        ULONG       mode;
        Boolean     loads;
    } kCases[] = {
        {"C:\\corner.bmp", 0, TRUE},   // by extension
        {"C:\\corner.pct", 3, TRUE},   // BMP whatever the name
        {"C:\\corner.bmp", 2, FALSE},  // read as a picture: not one
    };
    for (const auto& c : kCases) {
        TransBitImageCLASS tbimg{TransparencyCLASS(BppCLASS())};
        EXPECT_EQ(tbimg.Load(FileSpecCLASS(c.file), static_cast<PixBufType>(c.mode)), c.loads) << c.file << c.mode;
        // A failed load leaves no picture to check.
        if (!c.loads)
            continue;
        // A BMP file ends up in a DIB surface, while the picture file in the next test goes into a
        // graphics world.
        EXPECT_EQ(tbimg.GetBitSurface().GetSurfaceType(), PixBuf_Dib);
        EXPECT_EQ(tbimg.GetRect(), RectCLASS(0, 0, 3, 2));
        // The key proves that the bottom-up rows were turned the right way or at least kept blue
        // in a corner, which is where the automatic choice looks.
        EXPECT_EQ(tbimg.GetTransparency().GetMode(), ULONG(TransparencyCLASS::Trans_ColorKey)) << c.file;
    }
}

TEST(BitImageFiles, ToolPictureLoadsIntoAWorldAndKeysOnItsBlueCorner)
{
    platformtest::PlatformHost files;
    displaytest::DisplayHost   host;
    // Red, with a pure blue bottom-right pixel.
    const std::string pict = testsupport::ToolPictureBytes("bluecorner-8x3.pct");
    // A PICT file starts with a 512-byte header, so a file no longer than that holds no picture.
    // Stopping here names the missing tool instead of failing later at the load.
    ASSERT_GT(pict.size(), 512u) << "ImageMagick is needed: scripts/install-deps.sh";
    files.WriteC("corner.pct", pict);
    TransBitImageCLASS tbimg{TransparencyCLASS(BppCLASS())};
    ASSERT_TRUE(tbimg.Load(FileSpecCLASS("C:\\corner.pct")));
    EXPECT_EQ(tbimg.GetBitSurface().GetSurfaceType(), PixBuf_GWorld);
    EXPECT_EQ(tbimg.GetRect(), RectCLASS(0, 0, 8, 3));
    // The corner is checked before the transparency, so that a wrongly read picture is not
    // mistaken for a wrong choice of key.
    EXPECT_EQ(PixelAt(tbimg.GetBitSurface(), 7, 2), kBlue);
    EXPECT_EQ(PixelAt(tbimg.GetBitSurface(), 0, 0), kRed);
    EXPECT_FALSE(tbimg.HasAlphaChannel());  // a 24-bit picture makes a world without alpha
    EXPECT_EQ(tbimg.GetTransparency().GetMode(), ULONG(TransparencyCLASS::Trans_ColorKey));
}

}  // namespace
