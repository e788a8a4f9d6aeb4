/*
 * Draws through DcCLASS onto the emulated GDI and compares the resulting pixels, handles and
 * answers with worked-out values. A GdiScope picks the screen's format, and a MemoryDc made after
 * it holds a bitmap of that format; drawing goes through the context, while many checks read the
 * bitmap's raw pixels directly. Selection is the shared state to watch: a bitmap held by a context
 * can be neither deleted nor selected elsewhere, so the previous object goes back before a bitmap
 * is deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/ByteWriter.h"
#include "host/raster/Gdi.h"
#include "lib/core/StrCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "lib/imaging/BrushCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/PaletteCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"
#include "tests/support/TestSupport.h"

namespace dc_test {

namespace {

using namespace host::raster;
using imagingtest::GdiScope;

// A memory context holding a new bitmap of the screen's format.
struct MemoryDc {
    // A GdiScope must exist already, since the bitmap takes the screen's format at this moment.
    // EXPECT_TRUE is used because ASSERT_TRUE returns from the function in a way that a
    // constructor does not allow.
    MemoryDc(std::int32_t width, std::int32_t height)
    {
        EXPECT_TRUE(dc.CreateScreenDC());
        DcCLASS screen;
        EXPECT_TRUE(screen.CreateScreenDC());
        // A screen-compatible memory context starts with a 1 x 1 one-bit
        // bitmap; make the bitmap at the screen's format.
        PixelMap pixels;
        EXPECT_TRUE(pixels.Create(width, height, GetGdi().ScreenFormat(), false, 2));
        bitmap = GetGdi().AddBitmap(std::move(pixels), false);
        previous = dc.SelectObject(bitmap);
    }
    ~MemoryDc()
    {
        // The order matters: a bitmap that is still selected cannot be deleted, so the old one
        // goes back first. The member dc itself lives until after this body.
        dc.SelectObject(previous);
        GetGdi().DeleteObject(bitmap);
    }
    // Gives the live pixels of the bitmap, not a copy: what the context draws shows up here at
    // once, and a test that needs the earlier state must clone it.
    PixelMap& Pixels() { return *GetGdi().BitmapPixels(bitmap); }

    DcCLASS dc;
    HBITMAP bitmap = 0;
    HGDIOBJ previous = 0;
};

// Two 16-bit layouts that differ in the width of green, and one 32-bit layout, so that a blit is
// checked at both pixel sizes.
const PixelFormat kScreenFormats[] = {PixelFormat::RGB_565_LE, PixelFormat::RGB_555_LE, PixelFormat::BGRA_32};

// A picture with a magenta key and three other colours, in a pattern.
void PaintPicture(MemoryDc& picture)
{
    // Row 0 runs magenta, red, green, blue, and the next row starts two colours further on, at
    // green. The key therefore falls at x = 0 in even rows and at x = 2 in odd ones.
    const Argb colours[] = {0x00FF00FF, 0x00FF0000, 0x0000FF00, 0x000000FF};
    for (int y = 0; y < picture.Pixels().Height(); ++y)
        for (int x = 0; x < picture.Pixels().Width(); ++x)
            picture.Pixels().SetPixel(x, y, colours[(x + 2 * y) % 4]);
}

void PaintBackground(MemoryDc& background)
{
    // Steps of 8 are the smallest that survive a 5-bit channel, so neighbouring pixels differ in
    // the 16-bit formats too. The fixed blue of 0x80 keeps the background apart from the picture's
    // colours, whose blue is 0 or 255.
    for (int y = 0; y < background.Pixels().Height(); ++y)
        for (int x = 0; x < background.Pixels().Width(); ++x)
            background.Pixels().SetPixel(x, y, MakeArgb(0, 8 * x, 8 * y, 0x80));
}

std::vector<std::uint8_t> Bytes(const PixelMap& map)
{
    return std::vector<std::uint8_t>(map.Data(), map.Data() + map.ByteSize());
}

// The colour-keyed blit leaves the destination wherever the source has the
// key, copies the source elsewhere, and leaves the source as it was.
TEST(DcBlit, ColourKeyedBlitKeepsTheDestinationUnderTheKey)
{
    for (PixelFormat format : kScreenFormats) {
        GdiScope gdi(format);
        MemoryDc picture(8, 6);
        MemoryDc dest(12, 10);
        PaintPicture(picture);
        PaintBackground(dest);
        const PixelMap before = dest.Pixels().Clone();
        const auto     sourceBefore = Bytes(picture.Pixels());
        ASSERT_TRUE(picture.dc.ColorKeyBlastTo(dest.dc, RgbColorCLASS(RgbColorCLASS::Rgb_Magenta), RectCLASS(0, 0, 8, 6),
                                               RectCLASS(2, 3, 10, 9), ClipCLASS()));
        EXPECT_EQ(Bytes(picture.Pixels()), sourceBefore);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool          inside = x >= 2 && x < 10 && y >= 3 && y < 9;
                // The test of inside comes first so that x - 2 and y - 3 stay within the 8 x 6
                // source. The key is encoded into the screen's format before it is compared with
                // the raw pixel. At (2, 3) the source pixel is magenta and the background stays;
                // at (3, 3) it is red and is copied.
                const bool          key = inside && picture.Pixels().RawAt(x - 2, y - 3) == picture.Pixels().Encode(0x00FF00FF);
                const std::uint32_t expected = inside && !key ? picture.Pixels().RawAt(x - 2, y - 3) : before.RawAt(x, y);
                EXPECT_EQ(dest.Pixels().RawAt(x, y), expected) << static_cast<int>(format) << " at " << x << "," << y;
            }
        }
    }
}

// The one-call masked blit and the seven steps give identical bytes, with
// and without a clip, at 16 and 32 bits.
TEST(DcBlit, BothMaskedPathsGiveIdenticalBytes)
{
    for (PixelFormat format : kScreenFormats) {
        for (bool clipped : {false, true}) {
            GdiScope gdi(format);
            MemoryDc picture(9, 7);
            PaintPicture(picture);
            PixelMap maskPixels;
            ASSERT_TRUE(maskPixels.Create(9, 7, PixelFormat::Indexed_1, false, 2));
            // A 1 is set where x * (y + 1) divides by three, which mixes ones and zeros within
            // rows; rows 2 and 5 are ones throughout.
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 9; ++x)
                    maskPixels.SetRawAt(x, y, (x * y + x) % 3 == 0 ? 1 : 0);
            const HBITMAP             mask = GetGdi().AddBitmap(std::move(maskPixels), false);
            // The clip spans columns 3 to 6 and the destination rectangle columns 4 to 10, so
            // three of its seven columns can be drawn. The clip's bottom of 20 lies below the 11
            // rows of the bitmap.
            const ClipCLASS           clip = clipped ? ClipCLASS(RectCLASS(3, 0, 7, 20)) : ClipCLASS();
            std::vector<std::uint8_t> results[2];
            for (DcCLASS::MaskPath path : {DcCLASS::Mask_OneCall, DcCLASS::Mask_Steps}) {
                MemoryDc dest(14, 11);
                PaintBackground(dest);
                ASSERT_TRUE(picture.dc.MaskBlastTo(dest.dc, mask, RectCLASS(1, 1, 8, 6), RectCLASS(4, 2, 11, 7), clip, path));
                // The path value is the index, so the two enumerators must be 0 and 1.
                results[path] = Bytes(dest.Pixels());
                EXPECT_EQ(dest.dc.GetClipRgn().IsNull(), TRUE);  // the clip is taken away again
            }
            EXPECT_EQ(results[0], results[1]) << static_cast<int>(format) << " clipped " << clipped;
            GetGdi().DeleteObject(mask);
        }
    }
}

TEST(DcBlit, OpaqueBlitCopiesAndStretches)
{
    GdiScope gdi(PixelFormat::RGB_565_LE);
    MemoryDc picture(4, 2);
    PaintPicture(picture);
    MemoryDc dest(8, 4);
    ASSERT_TRUE(picture.dc.BlastTo(dest.dc, RectCLASS(0, 0, 4, 2), RectCLASS(0, 0, 8, 4), ClipCLASS(), DcCLASS::dwSRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dest.Pixels().RawAt(x, y), picture.Pixels().RawAt(x / 2, y / 2)) << x << "," << y;
    // ClipCLASS(RectCLASS()) is an empty clip, unlike ClipCLASS(), which sets no limit. The
    // inverting raster operation would change the pixel if anything were drawn.
    ASSERT_TRUE(picture.dc.BlastTo(dest.dc, RectCLASS(0, 0, 4, 2), RectCLASS(0, 0, 4, 2), ClipCLASS(RectCLASS()),
                                   DcCLASS::dwNOTSRCCOPY));
    EXPECT_EQ(dest.Pixels().RawAt(0, 0), picture.Pixels().RawAt(0, 0));  // an empty clip draws nothing
}

// An unloaded context is refused on either side of a plain blit, and as the source of the keyed
// and masked ones.
TEST(DcBlit, WithoutAContextNothingIsDrawn)
{
    GdiScope gdi;
    MemoryDc dest(2, 2);
    DcCLASS  none;
    EXPECT_FALSE(none.BlastTo(dest.dc, RectCLASS(0, 0, 2, 2), RectCLASS(0, 0, 2, 2), ClipCLASS(), DcCLASS::dwSRCCOPY));
    EXPECT_FALSE(dest.dc.BlastTo(none, RectCLASS(0, 0, 2, 2), RectCLASS(0, 0, 2, 2), ClipCLASS(), DcCLASS::dwSRCCOPY));
    EXPECT_FALSE(none.ColorKeyBlastTo(dest.dc, RgbColorCLASS(), RectCLASS(0, 0, 2, 2), RectCLASS(0, 0, 2, 2), ClipCLASS()));
    EXPECT_FALSE(none.MaskBlastTo(dest.dc, 0, RectCLASS(0, 0, 2, 2), RectCLASS(0, 0, 2, 2), ClipCLASS()));
}

TEST(Dc, StateRulesOfTheContext)
{
    GdiScope gdi;
    DcCLASS  dc;
    ASSERT_TRUE(dc.CreateScreenDC());
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    // The valid modes run from 1 to 16, so these are the values just outside and a negative one. A
    // refused mode answers 0 and leaves the current one in place.
    for (INT mode : {0, 17, -1})
        EXPECT_EQ(dc.SetROP2(mode), 0) << mode;
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    // The setters answer the value they replace, which shows the defaults here: origin and
    // position (0, 0), white background.
    EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
    EXPECT_TRUE(dc.IsTextMapMode());
    EXPECT_EQ(dc.SetViewportOrg(PointCLASS(3, 4)), PointCLASS(0, 0));
    EXPECT_EQ(dc.GetViewportOrg(), PointCLASS(3, 4));
    EXPECT_EQ(dc.MoveTo(PointCLASS(5, 6)), PointCLASS(0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), PointCLASS(5, 6));
    EXPECT_EQ(dc.SetBkColor(RgbColorCLASS(RgbColorCLASS::Rgb_Red)), RgbColorCLASS(RgbColorCLASS::Rgb_White));
    EXPECT_EQ(dc.GetBkColor(), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    // The default bitmap of a memory context: 1 x 1, one bit.
    EXPECT_EQ(dc.GetRect(), RectCLASS(0, 0, 1, 1));
    EXPECT_EQ(dc.GetBpp(), BppCLASS(1));
    EXPECT_TRUE(dc.ConvertToMono());
    EXPECT_EQ(dc.GetKBytes(), 1u);
    EXPECT_EQ(dc.GetSurfaceType(), PixBuf_Dc);
    EXPECT_EQ(DcCLASS::GetObjectType(dc.GetHDC()), OBJ_MEMDC);
    EXPECT_FALSE(DcCLASS::DeleteObject(0));
}

// Rectangle and depth come from the selected bitmap, so they change with it; ConvertToMono refuses
// 32 bits and leaves the pixels alone.
TEST(Dc, MemoryContextAnswersItsBitmap)
{
    GdiScope gdi(PixelFormat::BGRA_32);
    MemoryDc mem(5, 3);
    EXPECT_EQ(mem.dc.GetRect(), RectCLASS(0, 0, 5, 3));
    EXPECT_EQ(mem.dc.GetBpp(), BppCLASS(32));
    EXPECT_TRUE(mem.dc.IsSelected(mem.bitmap));  // still selected afterwards
    EXPECT_EQ(mem.dc.GetRect(), RectCLASS(0, 0, 5, 3));
    const auto before = Bytes(mem.Pixels());
    EXPECT_FALSE(mem.dc.ConvertToMono());
    EXPECT_EQ(Bytes(mem.Pixels()), before);
    EXPECT_TRUE(mem.dc.HasAlphaChannel());
    // A bitmap is selected into one context at a time.
    DcCLASS other;
    ASSERT_TRUE(other.CreateScreenDC());
    // The refused selection answers 0, and deletion fails for the same reason: mem still holds the
    // bitmap.
    EXPECT_EQ(other.SelectObject(mem.bitmap), HGDIOBJ{0});
    EXPECT_FALSE(DcCLASS::DeleteObject(mem.bitmap));
}

TEST(Dc, ColourFillsInsideTheClipAndPixels)
{
    for (PixelFormat format : kScreenFormats) {
        GdiScope gdi(format);
        MemoryDc mem(4, 4);
        // Right and bottom edges are exclusive, so the clip lets through columns and rows 1 and 2;
        // (0, 0) keeps the black of the new bitmap.
        ASSERT_TRUE(mem.dc.Color(RgbColorCLASS(RgbColorCLASS::Rgb_Red), RectCLASS(0, 0, 4, 4), ClipCLASS(RectCLASS(1, 1, 3, 3))));
        EXPECT_EQ(mem.dc.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
        EXPECT_EQ(mem.dc.GetPixel(PointCLASS(2, 2)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
        // The clip belonged to that call and is gone afterwards, so the next Color fills the whole
        // bitmap.
        EXPECT_TRUE(mem.dc.GetClipRgn().IsNull());
        ASSERT_TRUE(mem.dc.Color(RgbColorCLASS(RgbColorCLASS::Rgb_Green)));
        EXPECT_EQ(mem.dc.GetPixel(PointCLASS(3, 3)), RgbColorCLASS(RgbColorCLASS::Rgb_Green));
        EXPECT_TRUE(mem.dc.SetPixel(PointCLASS(1, 2), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
        EXPECT_EQ(mem.dc.GetPixel(PointCLASS(1, 2)), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
        EXPECT_FALSE(mem.dc.SetPixel(PointCLASS(4, 0), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    }
}

TEST(Dc, ClipOperations)
{
    GdiScope gdi;
    MemoryDc mem(10, 10);
    EXPECT_TRUE(mem.dc.GetClipRgn().IsNull());
    EXPECT_EQ(mem.dc.IntersectClipRect(RectCLASS(2, 2, 8, 8)), host::SIMPLEREGION);
    // Cutting the middle out of the rectangle leaves a ring, which is no longer a single
    // rectangle; (5, 5) is in the hole.
    EXPECT_EQ(mem.dc.ExcludeClipRect(RectCLASS(4, 4, 6, 6)), host::COMPLEXREGION);
    const RegionCLASS rgn = mem.dc.GetClipRgn();
    EXPECT_FALSE(rgn.IsNull());
    EXPECT_TRUE(rgn.IsPtInRgn(PointCLASS(2, 2)));
    EXPECT_FALSE(rgn.IsPtInRgn(PointCLASS(5, 5)));
    ASSERT_TRUE(mem.dc.Color(RgbColorCLASS(RgbColorCLASS::Rgb_White), RectCLASS(0, 0, 10, 10), ClipCLASS()));
    // A null clip leaves the context's own clip in force.
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(2, 2)), RgbColorCLASS(RgbColorCLASS::Rgb_White));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(5, 5)), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
    // The new region replaces the clip rather than narrowing it: (0, 0) lies outside the ring, so
    // an intersection would have been empty. Without an argument the call removes the clip.
    EXPECT_EQ(mem.dc.SelectClipRgn(RegionCLASS(RectCLASS(0, 0, 1, 1))), host::SIMPLEREGION);
    EXPECT_EQ(mem.dc.SelectClipRgn(), host::SIMPLEREGION);
    EXPECT_TRUE(mem.dc.GetClipRgn().IsNull());
}

TEST(Dc, PrimitivesWithPenAndBrush)
{
    GdiScope   gdi;
    MemoryDc   mem(8, 8);
    BrushCLASS red{RgbColorCLASS(RgbColorCLASS::Rgb_Red)};
    ASSERT_TRUE(mem.dc.FillRect(RectCLASS(0, 0, 8, 8), red));
    BrushCLASS blue{RgbColorCLASS(RgbColorCLASS::Rgb_Blue)};
    // The frame is one pixel wide and lies inside the rectangle: with edges 1 and 7 it runs along
    // columns and rows 1 and 6, and (2, 2) stays red.
    ASSERT_TRUE(mem.dc.FrameRect(RectCLASS(1, 1, 7, 7), blue));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(1, 1)), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(6, 6)), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(2, 2)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    ASSERT_TRUE(mem.dc.InvertRect(RectCLASS(0, 0, 1, 1)));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(RgbColorCLASS::Rgb_Cyan));
    // Rectangle: black pen outline, white stock brush inside.
    ASSERT_TRUE(mem.dc.Rectangle(RectCLASS(0, 0, 8, 8)));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(7, 7)), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(3, 3)), RgbColorCLASS(RgbColorCLASS::Rgb_White));
    // The hollow brush leaves the inside.
    mem.dc.FillRect(RectCLASS(0, 0, 8, 8), red);
    BrushCLASS hollow;
    ASSERT_TRUE(hollow.LoadStock(NULL_BRUSH));
    const HGDIOBJ previous = mem.dc.SelectObject(hollow);
    // The corner ellipse of 4 x 4 gives a radius of 2, enough to leave out (0, 0); (4, 0) lies on
    // the straight top edge.
    ASSERT_TRUE(mem.dc.RoundRect(RectCLASS(0, 0, 8, 8), SizeCLASS(4, 4)));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));  // outside the round corner
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(4, 0)), RgbColorCLASS(RgbColorCLASS::Rgb_Black));
    EXPECT_EQ(mem.dc.GetPixel(PointCLASS(4, 4)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    // Takes hollow out of the context before the brush object is destroyed at the end of the test.
    mem.dc.SelectObject(previous);
}

TEST(Dc, UnloadForgetsABorrowedContext)
{
    GdiScope gdi;
    DcCLASS  owner;
    ASSERT_TRUE(owner.CreateScreenDC());
    {
        // FALSE means that the object does not own the handle, so Unload and the destructor forget
        // it and leave the context alive. The type check after the block shows this.
        DcCLASS borrowed(owner.GetHDC(), FALSE);
        borrowed.Unload();
        EXPECT_FALSE(borrowed.IsLoaded());
    }
    EXPECT_EQ(DcCLASS::GetObjectType(owner.GetHDC()), OBJ_MEMDC);
    EXPECT_TRUE(owner.Destroy());
    EXPECT_FALSE(owner.Destroy());
}

// Copying makes a second brush of the same colour with its own handle. If the two shared one, the
// end of copy would destroy the brush that first still uses.
TEST(Brush, ACopyHoldsItsOwnBrush)
{
    GdiScope   gdi;
    BrushCLASS first{RgbColorCLASS(RgbColorCLASS::Rgb_Cream)};
    {
        BrushCLASS copy(first);
        EXPECT_NE(copy.GetHBRUSH(), first.GetHBRUSH());
        EXPECT_EQ(copy.GetColor(), RgbColorCLASS(RgbColorCLASS::Rgb_Cream));
    }
    EXPECT_EQ(DcCLASS::GetObjectType(first.GetHBRUSH()), OBJ_BRUSH);
    EXPECT_EQ(first.GetColor(), RgbColorCLASS(RgbColorCLASS::Rgb_Cream));
    EXPECT_FALSE(first.LoadIndirect(nullptr));
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_TRUE(first.LoadHatch(HS_FDIAGONAL, RgbColorCLASS(RgbColorCLASS::Rgb_Red)));
    LOGBRUSH logBrush;
    first.GetLogBrush(&logBrush);
    EXPECT_EQ(logBrush.lbStyle, BS_HATCHED);
}

// Above 8 bits NUMCOLORS answers -1 and there is no palette. The 8-bit screen reports its 20
// static colours, 256 palette entries and RC_PALETTE.
TEST(Dc, DeviceCapsOfTheScreen)
{
    struct Row {
        PixelFormat screen;
        INT         bits, numColors, sizePalette, rasterCaps;
    };
    const Row rows[] = {
        {PixelFormat::BGRA_32, 32, -1, 0, 0},
        {PixelFormat::RGB_565_LE, 16, -1, 0, 0},
        {PixelFormat::Indexed_8, 8, 20, 256, RC_PALETTE},
    };
    for (const Row& row : rows) {
        GdiScope gdi(row.screen);
        EXPECT_EQ(DcCLASS::GetScreenDeviceCaps(BITSPIXEL), row.bits);
        EXPECT_EQ(DcCLASS::GetScreenDeviceCaps(NUMCOLORS), row.numColors);
        EXPECT_EQ(DcCLASS::GetScreenDeviceCaps(SIZEPALETTE), row.sizePalette);
        EXPECT_EQ(DcCLASS::GetScreenDeviceCaps(RASTERCAPS), row.rasterCaps);
        EXPECT_EQ(DcCLASS::GetScreenDeviceCaps(LOGPIXELSY), 96);
    }
}

}  // namespace

namespace {

// The emulated palette device: the screen holds 8-bit indices with the
// screen's colour table; colours are drawn as their nearest entries and a
// palette index names an entry.
TEST(Dc, PaletteDeviceHoldsIndexedPixels)
{
    GdiScope gdi(PixelFormat::Indexed_8);
    // Five entries: 0 black, 1 red, 2 green, 3 blue, 4 white. The raw values expected below are
    // these indices.
    GetGdi().SetScreenPalette({0x00000000, 0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF});
    DcCLASS display;
    ASSERT_TRUE(display.CreateDC("DISPLAY", nullptr, nullptr));
    EXPECT_EQ(display.GetBpp(), BppCLASS(8));
    const HBITMAP bitmap = display.CreateCompatibleBitmap(SizeCLASS(4, 2));
    DcCLASS       mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(display));
    const HGDIOBJ previous = mem.SelectObject(bitmap);
    ASSERT_NE(previous, HGDIOBJ{0});
    const PixelMap& pixels = *GetGdi().BitmapPixels(bitmap);
    EXPECT_EQ(pixels.Format(), PixelFormat::Indexed_8);
    // (250, 10, 10) is not in the table; red is nearest, so index 1 is stored and GetPixel answers
    // pure red.
    ASSERT_TRUE(mem.FillRect(RectCLASS(0, 0, 4, 2), BrushCLASS(RgbColorCLASS(250, 10, 10))));
    EXPECT_EQ(pixels.RawAt(3, 1), 1u);
    EXPECT_EQ(mem.GetPixel(PointCLASS(3, 1)), RgbColorCLASS(RgbColorCLASS::Rgb_Red));
    // A top byte of 1 marks the COLORREF as a palette index, so the low bytes name an entry and no
    // nearest colour is sought.
    ASSERT_TRUE(mem.FillRect(RectCLASS(0, 0, 1, 1), BrushCLASS(COLORREF{0x01000003})));  // palette index 3
    EXPECT_EQ(pixels.RawAt(0, 0), 3u);
    // A true-colour picture blitted onto it takes the nearest entries.
    PixelMap picture;
    ASSERT_TRUE(picture.Create(2, 1, PixelFormat::BGRA_32));
    picture.SetPixel(0, 0, 0x0000F000);
    picture.SetPixel(1, 0, 0x00F0F0F0);
    DcCLASS source;
    ASSERT_TRUE(source.CreateScreenDC());
    const HBITMAP pictureBitmap = GetGdi().AddBitmap(std::move(picture), true);
    const HGDIOBJ sourcePrevious = source.SelectObject(pictureBitmap);
    // 0x00F000 is nearest to green, index 2, and 0xF0F0F0 to white, index 4; they land in columns
    // 2 and 3.
    ASSERT_TRUE(source.BlastTo(mem, RectCLASS(0, 0, 2, 1), RectCLASS(2, 0, 4, 1), ClipCLASS(), DcCLASS::dwSRCCOPY));
    EXPECT_EQ(pixels.RawAt(2, 0), 2u);
    EXPECT_EQ(pixels.RawAt(3, 0), 4u);
    source.SelectObject(sourcePrevious);
    mem.SelectObject(previous);
    EXPECT_TRUE(DcCLASS::DeleteObject(bitmap));
    EXPECT_TRUE(DcCLASS::DeleteObject(pictureBitmap));
}

TEST(Dc, PrintersAndUnknownDriversMakeNoContext)
{
    GdiScope gdi;
    DcCLASS  dc;
    EXPECT_FALSE(dc.CreateDC("WINSPOOL", "Printer", nullptr));
    EXPECT_FALSE(dc.CreateDC(nullptr, nullptr, nullptr));
    EXPECT_EQ(dc.GetRect(), RectCLASS());
    EXPECT_EQ(dc.GetBpp(), BppCLASS());
}

}  // namespace

namespace {

class PlainWindow final : public WindowCLASS {};

// Window contexts draw on the window's surface at the screen's format.
TEST(Dc, WindowContextsDrawOnTheWindowsSurface)
{
    testsupport::ScopedHost host;
    GdiScope                gdi(PixelFormat::RGB_565_LE);
    PlainWindow             window;
    ASSERT_TRUE(window.Register(StrCLASS("DcTestWindow")));
    ASSERT_TRUE(window.Create());
    // 110 - 10 by 70 - 20 gives the 100 x 50 client area, whose coordinates start at (0, 0); (99,
    // 49) is its last pixel.
    window.SetRect(RectCLASS(10, 20, 110, 70), FALSE);
    {
        WinDcCLASS client(window, TRUE);
        ASSERT_TRUE(client.IsLoaded());
        EXPECT_EQ(client.GetRect(), RectCLASS(0, 0, 100, 50));
        EXPECT_EQ(client.GetHWND(), window.GetHWND());
        EXPECT_EQ(client.GetWindow(), &window);
        EXPECT_EQ(client.GetBpp(), BppCLASS(16));
        ASSERT_TRUE(client.Color(RgbColorCLASS(RgbColorCLASS::Rgb_Yellow)));
        EXPECT_EQ(client.GetPixel(PointCLASS(99, 49)), RgbColorCLASS(RgbColorCLASS::Rgb_Yellow));
        EXPECT_EQ(DcCLASS::GetObjectType(client.GetHDC()), OBJ_DC);
    }
    // The window context is gone by now; the yellow must be in the window's own surface, packed as
    // 5-6-5.
    const PixelMap* surface = GetGdi().WindowSurface(window.GetHWND());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Format(), PixelFormat::RGB_565_LE);
    EXPECT_EQ(surface->RawAt(0, 0), Pack565(0x00FFFF00));
    window.Invalidate(RectCLASS(5, 5, 15, 15), TRUE);
    {
        PaintDcCLASS paint(window);
        EXPECT_EQ(paint.GetPaintRect(), RectCLASS(5, 5, 15, 15));
        EXPECT_TRUE(paint.IsEraseBackground());
        EXPECT_TRUE(paint.Test());
        ASSERT_TRUE(paint.IsLoaded());
    }
    EXPECT_EQ(GetGdi().GetObjectType(0), 0u);
}

// A blit the drawing stand-in refuses answers FALSE (and is reported),
// never TRUE.
TEST(DcBlit, AFailedBlitAnswersFalse)
{
    GdiScope                   gdi;
    MemoryDc                   dest(2, 2);
    // The handle is not zero, unlike that of an unloaded object, so the blit itself has to fail.
    // FALSE keeps the object from destroying a handle it does not own.
    DcCLASS                    stranger(HDC{0x7FFF0}, FALSE);  // a handle the stand-in never made
    // Must exist before the blit, since it collects the report that the blit makes; exactly one is
    // expected.
    testsupport::ExpectAsserts reports;
    EXPECT_FALSE(stranger.BlastTo(dest.dc, RectCLASS(0, 0, 2, 2), RectCLASS(0, 0, 2, 2), ClipCLASS(), DcCLASS::dwSRCCOPY));
    EXPECT_EQ(reports.Count(), 1u);
}

}  // namespace

namespace {

// Coordinates at the ends of the 32-bit range, huge sizes, radii and pen
// widths: every call finishes without reaching outside the pixels (run
// under the sanitizers too), drawing at most the pixels it covers.
TEST(DcBlit, ExtremeCoordinatesStayInsideThePixels)
{
    constexpr LONG kMin = INT32_MIN;
    constexpr LONG kMax = INT32_MAX;
    GdiScope       gdi(PixelFormat::RGB_565_LE);
    MemoryDc       picture(4, 4);
    PaintPicture(picture);
    MemoryDc                   dest(8, 8);
    BrushCLASS                 red{RgbColorCLASS(RgbColorCLASS::Rgb_Red)};
    const HPEN                 wide = GetGdi().CreatePen(PS_SOLID, kMax, 0);
    testsupport::ExpectAsserts reports;  // the colour bitmap is refused as a mask
    // The whole range, whose width of 2^32 - 1 overflows a signed 32-bit subtraction; the last
    // pixel of the range; its lower edge; a rectangle turned inside out; and one that overlaps the
    // top-left corner of the pixels.
    const RectCLASS            rects[] = {RectCLASS(kMin, kMin, kMax, kMax), RectCLASS(kMax - 1, kMax - 1, kMax, kMax),
                                          RectCLASS(kMin, 0, kMin + 2, 2), RectCLASS(kMax, kMax, kMin, kMin),
                                          RectCLASS(-3, -3, 3, 3)};
    for (const RectCLASS& rc : rects) {
        // Single results are not checked, as many of these calls have nothing to draw; the point
        // is that they return. The rectangle serves as source, as target and as both.
        picture.dc.BlastTo(dest.dc, rc, RectCLASS(0, 0, 4, 4), ClipCLASS(), DcCLASS::dwSRCCOPY);
        picture.dc.BlastTo(dest.dc, RectCLASS(0, 0, 4, 4), rc, ClipCLASS(), DcCLASS::dwSRCCOPY);
        picture.dc.BlastTo(dest.dc, rc, rc, ClipCLASS(), DcCLASS::dwSRCCOPY);
        picture.dc.MaskBlastTo(dest.dc, dest.bitmap, rc, rc, ClipCLASS(), DcCLASS::Mask_OneCall);
        dest.dc.FillRect(rc, red);
        dest.dc.FrameRect(rc, red);
        dest.dc.InvertRect(rc);
        dest.dc.Rectangle(rc);
        dest.dc.RoundRect(rc, SizeCLASS(kMax, kMax));
        const HGDIOBJ previous = dest.dc.SelectObject(wide);
        dest.dc.RoundRect(rc, SizeCLASS(6, 6));
        dest.dc.SelectObject(previous);
        dest.dc.SetPixel(rc.GetUpperLeft(), RgbColorCLASS());
        dest.dc.GetPixel(rc.GetLowerRight());
        // For the first rectangle the viewport origin is INT32_MIN and the window origin
        // INT32_MAX, so their difference does not fit 32 bits. Both origins go back to zero, or
        // they would shift the next rectangle's drawing.
        dest.dc.SetViewportOrg(rc.GetUpperLeft());
        dest.dc.SetWindowOrg(rc.GetLowerRight());
        dest.dc.FillRect(rc, red);
        dest.dc.SetViewportOrg(PointCLASS(0, 0));
        dest.dc.SetWindowOrg(PointCLASS(0, 0));
    }
    EXPECT_EQ(dest.dc.GetRect(), RectCLASS(0, 0, 8, 8));
    EXPECT_TRUE(DcCLASS::DeleteObject(wide));
}

}  // namespace

// The palette members pass on to the system palette of the palette device
// and answer nothing on a true-colour screen.
TEST(Dc, PaletteMembersAnswerByTheScreen)
{
    namespace raster = host::raster;
    const std::vector<PALETTEENTRY> kEntries = {{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}};
    for (const bool bPaletteDevice : {true, false}) {
        SCOPED_TRACE(bPaletteDevice ? "palette device" : "true colour");
        // The 8-bit screen has a system palette; on the 32-bit one the calls that reach for it
        // answer 0 and give no entries.
        GdiScope     gdi(bPaletteDevice ? PixelFormat::Indexed_8 : PixelFormat::BGRA_32);
        PaletteCLASS pal(raster::CreatePalette(kEntries), TRUE);
        ASSERT_TRUE(pal.IsLoaded());
        DcCLASS display;
        ASSERT_TRUE(display.CreateDC("DISPLAY", nullptr, nullptr));
        EXPECT_EQ(display.SelectPalette(PaletteCLASS(), FALSE), HPALETTE{0}) << "an empty palette selects nothing";
        (void)display.SelectPalette(pal, FALSE);
        EXPECT_EQ(display.GetCurrentObject(raster::OBJ_PAL), pal.GetHandle());
        EXPECT_EQ(display.RealizePalette(), bPaletteDevice ? 3u : 0u);

        std::vector<PALETTEENTRY> system;
        EXPECT_EQ(display.GetSystemPaletteEntries(0, 0, system), bPaletteDevice ? 256u : 0u) << "0: the whole palette";
        ASSERT_EQ(system.size(), bPaletteDevice ? 256u : 0u);
        if (bPaletteDevice) {
            // The static colours sit at both ends of the system palette, the first at 0 and the
            // last of the twenty at 255.
            EXPECT_EQ(system[0], raster::StaticColours()[0]);
            EXPECT_EQ(system[255], raster::StaticColours()[19]);
            EXPECT_NE(std::find(system.begin(), system.end(), kEntries[1]), system.end()) << "realised";
        }
        // From entry 250 there are 256 - 250 = 6 left, so a request for 100 is cut to 6 and the
        // vector is resized to match.
        EXPECT_EQ(display.GetSystemPaletteEntries(250, 100, system), bPaletteDevice ? 6u : 0u);
        EXPECT_EQ(system.size(), bPaletteDevice ? 6u : 0u);
        EXPECT_EQ(display.SetSystemPaletteUse(raster::SYSPAL_NOSTATIC), bPaletteDevice ? raster::SYSPAL_STATIC : 0u);
        EXPECT_EQ(display.SetSystemPaletteUse(raster::SYSPAL_STATIC), bPaletteDevice ? raster::SYSPAL_NOSTATIC : 0u);
        EXPECT_EQ(display.SelectPalette(raster::DefaultPalette(), FALSE), pal.GetHandle()) << "answers the previous";
    }
}

namespace {

// The header block and pixels of a 2 x 2 DIB: red, green on the top row,
// blue, white below; rows in the order the header's height says.
struct DibBlocks {
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
};

DibBlocks TwoByTwo(bool bTopDown)
{
    DibBlocks   dib;
    std::string info;
    host::AppendLE<std::uint32_t>(info, 40);                 // header size
    host::AppendLE<std::uint32_t>(info, 2);                  // width
    host::AppendLE<std::uint32_t>(info, bTopDown ? -2 : 2);  // height (negative: top-down)
    host::AppendLE<std::uint16_t>(info, 1);                  // planes
    host::AppendLE<std::uint16_t>(info, 24);                 // bit count
    info.append(24, '\0');                                   // no compression, sizes, colour counts
    dib.info.assign(info.begin(), info.end());
    // Two pixels of three bytes make 6, and a DIB row is padded to a multiple of 4, hence the two
    // zeros at the end.
    const std::vector<BYTE> top = {0, 0, 255, 0, 255, 0, 0, 0};         // red, green (blue, green, red order)
    const std::vector<BYTE> bottom = {255, 0, 0, 255, 255, 255, 0, 0};  // blue, white
    // A positive height means that the lower row is stored first.
    dib.bits = bTopDown ? top : bottom;
    dib.bits.insert(dib.bits.end(), (bTopDown ? bottom : top).begin(), (bTopDown ? bottom : top).end());
    return dib;
}

}  // namespace

// Both row orders draw the same picture; a source rectangle counts rows
// from the top whatever the order.
TEST(Dc, StretchDIBitsDrawsBothRowOrdersAlike)
{
    const RgbColorCLASS kPicture[2][2] = {{RgbColorCLASS(255, 0, 0), RgbColorCLASS(0, 255, 0)},
                                          {RgbColorCLASS(0, 0, 255), RgbColorCLASS(255, 255, 255)}};
    for (const PixelFormat format : kScreenFormats)
        for (const bool bTopDown : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(format)) + (bTopDown ? " top-down" : " bottom-up"));
            GdiScope        gdi(format);
            MemoryDc        dest(4, 4);
            const DibBlocks dib = TwoByTwo(bTopDown);
            ASSERT_TRUE(dest.dc.StretchDIBits(RectCLASS(0, 0, 4, 4), RectCLASS(0, 0, 2, 2), dib.bits, dib.info,
                                              DcCLASS::ulDIB_RGB_COLORS, DcCLASS::dwSRCCOPY));
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(dest.dc.GetPixel(PointCLASS(x, y)), kPicture[y / 2][x / 2]) << x << "," << y;
            // Row 1 from the top must start with blue in both orders. In the bottom-up block that
            // row is stored first, so taking the rows as stored would give red.
            ASSERT_TRUE(dest.dc.StretchDIBits(RectCLASS(0, 0, 1, 1), RectCLASS(0, 1, 1, 2), dib.bits, dib.info,
                                              DcCLASS::ulDIB_RGB_COLORS, DcCLASS::dwSRCCOPY));
            EXPECT_EQ(dest.dc.GetPixel(PointCLASS(0, 0)), kPicture[1][0]) << "the lower-left pixel";
        }
}

// A colour table of 16-bit indices takes its colours from the context's
// palette.
TEST(Dc, StretchDIBitsWithPaletteIndices)
{
    GdiScope                        gdi;
    MemoryDc                        dest(2, 1);
    const std::vector<PALETTEENTRY> kEntries = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    PaletteCLASS                    pal(host::raster::CreatePalette(kEntries), TRUE);
    (void)dest.dc.SelectPalette(pal, FALSE);
    std::string info;
    host::AppendLE<std::uint32_t>(info, 40);  // header size
    host::AppendLE<std::uint32_t>(info, 2);   // width
    host::AppendLE<std::uint32_t>(info, 1);   // height
    host::AppendLE<std::uint16_t>(info, 1);   // planes
    host::AppendLE<std::uint16_t>(info, 8);   // bit count
    host::AppendLE<std::uint32_t>(info, 0);   // no compression
    host::AppendLE<std::uint32_t>(info, 0);   // image size
    info.append(8, '\0');                     // pixels per metre
    // Two colours are declared, so the table takes two 2-byte indices instead of the 256 that 8
    // bits could have.
    host::AppendLE<std::uint32_t>(info, 2);   // used colours
    host::AppendLE<std::uint32_t>(info, 0);   // important colours
    host::AppendLE<std::uint16_t>(info, 2);   // colour 0: palette entry 2
    host::AppendLE<std::uint16_t>(info, 0);   // colour 1: palette entry 0
    info.append(4, '\0');                     // the rest of the 4-byte table
    const std::vector<BYTE> infoBytes(info.begin(), info.end());
    // One row of two 8-bit pixels, padded to 4 bytes. Pixel 0 goes through colour 0 to entry 2,
    // blue; pixel 1 through colour 1 to entry 0, red.
    const std::vector<BYTE> bits = {0, 1, 0, 0};
    ASSERT_TRUE(dest.dc.StretchDIBits(RectCLASS(0, 0, 2, 1), RectCLASS(0, 0, 2, 1), bits, infoBytes,
                                      DcCLASS::ulDIB_PAL_COLORS, DcCLASS::dwSRCCOPY));
    EXPECT_EQ(dest.dc.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(0, 0, 255));
    EXPECT_EQ(dest.dc.GetPixel(PointCLASS(1, 0)), RgbColorCLASS(255, 0, 0));
    // Takes pal out of the context while it still exists: pal is declared after dest, so it is
    // destroyed first.
    EXPECT_EQ(dest.dc.SelectPalette(DefaultPalette(), FALSE), pal.GetHandle());
}

// Missing or unsound blocks draw nothing and read nothing outside them.
TEST(Dc, StretchDIBitsRefusesMissingOrUnsoundBlocks)
{
    GdiScope        gdi;
    MemoryDc        dest(2, 2);
    const DibBlocks good = TwoByTwo(true);
    DibBlocks       wideTable = good;  // 8 bits, 256 colours claimed, none there
    // The bit count starts at byte 14 of the header; 24 becomes 8, and the 256 entries of 4 bytes
    // would begin at byte 40, where the block ends.
    wideTable.info[14] = 8;
    DibBlocks tooWide = good;  // a width beyond 32767
    // Byte 6 is the third byte of the width, so the width becomes 65536 + 2 = 65538.
    tooWide.info[6] = 1;
    const struct {
        const char*       name;
        std::vector<BYTE> info;
        std::vector<BYTE> bits;
        ULONG             ulUsage;
    } kCases[] = {
        {"no pixels", good.info, {}, DcCLASS::ulDIB_RGB_COLORS},
        {"no header", {}, good.bits, DcCLASS::ulDIB_RGB_COLORS},
        {"short header", std::vector<BYTE>(good.info.begin(), good.info.begin() + 20), good.bits,
         DcCLASS::ulDIB_RGB_COLORS},
        {"colour table missing", wideTable.info, good.bits, DcCLASS::ulDIB_RGB_COLORS},
        {"width out of range", tooWide.info, good.bits, DcCLASS::ulDIB_RGB_COLORS},
        {"unknown colour usage", good.info, good.bits, 2},
    };
    for (const auto& c : kCases)
        EXPECT_FALSE(dest.dc.StretchDIBits(RectCLASS(0, 0, 2, 2), RectCLASS(0, 0, 2, 2), c.bits, c.info, c.ulUsage,
                                           DcCLASS::dwSRCCOPY))
            << c.name;
    DcCLASS none;
    EXPECT_FALSE(none.StretchDIBits(RectCLASS(0, 0, 2, 2), RectCLASS(0, 0, 2, 2), good.bits, good.info,
                                    DcCLASS::ulDIB_RGB_COLORS, DcCLASS::dwSRCCOPY));
}

}  // namespace dc_test
