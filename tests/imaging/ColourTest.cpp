/*
 * Checks colour values, colour depths and pixel formats against fixed numbers. The tests begin
 * with one colour and its integer and 16-bit forms, go on to depths, and end with the routes to a
 * pixel format: a code with a size, a surface's masks, a depth, a DIB's masks and the screen.
 * Tests that ask about the screen set up an emulated one first. The screen format also lives in
 * static state, which its test clears before and after use.
 */
#include <gtest/gtest.h>

#include "lib/imaging/BppCLASS.h"
#include "lib/imaging/PixelFormatCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"

namespace {

using PF = PixelFormatCLASS;

// The four-letter names give the byte order in memory, not the order of the hex digits: GetARGB
// has alpha in the lowest byte. GetCOLORREF has red there, GetRGB has blue.
TEST(RgbColor, ConversionsOutAndIn)
{
    const RgbColorCLASS sky(RgbColorCLASS::Rgb_SkyBlue);  // (166, 202, 240)
    EXPECT_EQ(sky.GetCOLORREF(), 0x00F0CAA6u);
    EXPECT_EQ(sky.GetRGB(), 0x00A6CAF0u);
    EXPECT_EQ(sky.GetPaletteRGB(), 0x02F0CAA6u);
    const RgbColorCLASS withAlpha(0x11, 0x22, 0x33, 0x44);
    EXPECT_EQ(withAlpha.GetARGB(), 0x33221144u);  // bytes 44 11 22 33
    EXPECT_EQ(withAlpha.GetABGR(), 0x11223344u);  // bytes 44 33 22 11
    EXPECT_EQ(withAlpha.GetBGRA(), 0x44112233u);  // bytes 33 22 11 44
    EXPECT_EQ(withAlpha.GetRGBA(), 0x44332211u);  // bytes 11 22 33 44
    RgbColorCLASS rgb;
    rgb.SetARGB(withAlpha.GetARGB());
    // GetValue is compared because == ignores the fourth byte and would miss a lost alpha.
    EXPECT_EQ(rgb.GetValue(), withAlpha.GetValue());
    rgb.SetABGR(withAlpha.GetABGR());
    EXPECT_EQ(rgb.GetValue(), withAlpha.GetValue());
    rgb.SetRGBA(withAlpha.GetRGBA());
    EXPECT_EQ(rgb.GetValue(), withAlpha.GetValue());
    rgb.SetBGRA(withAlpha.GetBGRA());
    EXPECT_EQ(rgb.GetValue(), withAlpha.GetValue());
    // The argument's type picks the byte order: red is high in RgbValue and low in COLORREF.
    EXPECT_EQ(RgbColorCLASS(RgbValue{0x00A6CAF0}), sky);
    EXPECT_EQ(RgbColorCLASS(COLORREF{0x00F0CAA6}), sky);
    // The 8-bit channel fills the high byte of the 16-bit one; the low byte stays zero.
    EXPECT_EQ(RgbColorCLASS(RgbColorCLASS::Rgb_White).GetRGBColor().red, 0xFF00);
}

TEST(RgbColor, SixteenBitPackingTable)
{
    struct Row {
        BYTE   r, g, b;
        USHORT w555, w565;
        BYTE   r555, g555, b555;  // unpacked from the 5-5-5 word
        BYTE   r565, g565, b565;  // unpacked from the 5-6-5 word
    };
    // Packing drops low bits: 166, 202, 240 gives 20, 25, 30, so the 5-5-5 word is 0x5000 + 0x0320
    // + 0x001E = 0x533E. Unpacking shifts back, 20 to 160, but a full field becomes 255, which is
    // why 248, 252, 248 returns as white.
    const Row rows[] = {
        {166, 202, 240, 0x533E, 0xA65E, 160, 200, 240, 160, 200, 240},
        {255, 255, 255, 0x7FFF, 0xFFFF, 255, 255, 255, 255, 255, 255},
        {0, 0, 0, 0x0000, 0x0000, 0, 0, 0, 0, 0, 0},
        {248, 252, 248, 0x7FFF, 0xFFFF, 255, 255, 255, 255, 255, 255},
        {7, 3, 7, 0x0000, 0x0000, 0, 0, 0, 0, 0, 0},
        {255, 0, 0, 0x7C00, 0xF800, 255, 0, 0, 255, 0, 0},
        {0, 255, 0, 0x03E0, 0x07E0, 0, 255, 0, 0, 255, 0},
    };
    for (const Row& row : rows) {
        const RgbColorCLASS rgb(row.r, row.g, row.b);
        EXPECT_EQ(rgb.GetRGB555(), row.w555) << int(row.r) << "," << int(row.g) << "," << int(row.b);
        EXPECT_EQ(rgb.GetRGB565(), row.w565);
        // Starts with a reserved byte of 9 to show that SetRGB555 clears it; == does not look at
        // that byte, hence the separate check.
        RgbColorCLASS out(1, 1, 1, 9);
        out.SetRGB555(row.w555);
        EXPECT_EQ(out, RgbColorCLASS(row.r555, row.g555, row.b555));
        EXPECT_EQ(out.GetReserved(), 0);
        out.SetRGB565(row.w565);
        EXPECT_EQ(out, RgbColorCLASS(row.r565, row.g565, row.b565));
    }
}

TEST(RgbColor, StandardColoursAndEquality)
{
    EXPECT_EQ(RgbColorCLASS(0xFF, 0xFB, 0xF0), RgbColorCLASS(RgbColorCLASS::Rgb_Cream));
    EXPECT_EQ(RgbColorCLASS(1, 2, 3, 4), RgbColorCLASS(1, 2, 3, 200));
    RgbColorCLASS rgb(RgbColorCLASS::Rgb_DarkRed);
    rgb.SetStandard(19);
    EXPECT_EQ(rgb, RgbColorCLASS(128, 0, 0));
    EXPECT_FALSE(RgbColorCLASS(RgbColorCLASS::Rgb_MediumGray).IsGrayScale());
    EXPECT_TRUE(RgbColorCLASS(RgbColorCLASS::Rgb_Black).IsGrayScale());
    rgb.SetSysColor(5);  // window background: white
    EXPECT_EQ(rgb, RgbColorCLASS(RgbColorCLASS::Rgb_White));
}

TEST(Bpp, ColourCountsComparisonsAndResolve)
{
    imagingtest::GdiScope gdi(host::raster::PixelFormat::RGB_565_LE);
    EXPECT_EQ(BppCLASS(1).GetColorCount(), 2u);
    EXPECT_EQ(BppCLASS(16).GetColorCount(), 65536u);
    // From 32 bits up the count no longer fits a 32-bit ULONG, so the answer is 0.
    for (ULONG bits : {32u, 33u, 34u, 40u})
        EXPECT_EQ(BppCLASS(bits).GetColorCount(), 0u) << bits;
    EXPECT_TRUE(BppCLASS(16) > BppCLASS(0));
    EXPECT_TRUE(BppCLASS(16) < BppCLASS(24));
    // The argument is the current depth: the screen setting passes it over for 16, the current
    // setting takes it, and a plain 8 stands.
    EXPECT_EQ(BppCLASS(BppCLASS::Bits_UseScreenDepth).Resolve(BppCLASS(8)), BppCLASS(16));
    EXPECT_EQ(BppCLASS(BppCLASS::Bits_UseCurrentDepth).Resolve(BppCLASS(24)), BppCLASS(24));
    EXPECT_EQ(BppCLASS(BppCLASS::Bits_8).Resolve(BppCLASS(24)), BppCLASS(8));
}

TEST(PixelFormat, OneTableOfFormats)
{
    // Formats below 8 bits still count as one byte per pixel. The gray codes are the depth plus
    // 32, so Gray_4 is 36 and stays apart from Indexed_4.
    struct Row {
        PF::Format format;
        ULONG      bits;
        ULONG      qtCode;
        ULONG      bytes;
    };
    const Row rows[] = {
        {PF::Undefined, 0, 0, 0},
        {PF::Indexed_1, 1, 1, 1},
        {PF::Indexed_2, 2, 2, 1},
        {PF::Indexed_4, 4, 4, 1},
        {PF::Indexed_8, 8, 8, 1},
        {PF::Gray_1, 1, 33, 1},
        {PF::Gray_2, 2, 34, 1},
        {PF::Gray_4, 4, 36, 1},
        {PF::Gray_8, 8, 40, 1},
        {PF::RGB_555_BE, 16, 16, 2},
        {PF::RGB_565_BE, 16, 0x42353635, 2},
        {PF::RGB_555_LE, 16, 0x4C353535, 2},
        {PF::RGB_565_LE, 16, 0x4C353635, 2},
        {PF::RGB_24, 24, 24, 3},
        {PF::BGR_24, 24, 0x32344247, 3},
        {PF::ARGB_32, 32, 32, 4},
        {PF::ABGR_32, 32, 0x41424752, 4},
        {PF::BGRA_32, 32, 0x42475241, 4},
        {PF::RGBA_32, 32, 0x52474241, 4},
    };
    for (const Row& row : rows) {
        const PF pf(row.format);
        EXPECT_EQ(pf.GetBpp().GetBits(), row.bits) << row.format;
        EXPECT_EQ(pf.GetQtPixelFormat(), row.qtCode) << row.format;
        EXPECT_EQ(host::raster::BytesPerPixel(pf.GetRasterFormat()), row.bytes) << row.format;
        if (row.format != PF::Undefined) {
            EXPECT_EQ(PF(row.qtCode, 0), pf) << row.format;  // the code finds the format back
        }
    }
    EXPECT_EQ(PF(0, 16), PF(PF::RGB_555_BE));
    EXPECT_EQ(PF(0x4C353535, 32), PF(PF::RGB_555_LE));
    EXPECT_EQ(PF(0x12345678, 16), PF(PF::Undefined));  // an unknown code does not fall back to the size
}

TEST(PixelFormat, SurfaceMasksToFormats)
{
    // The masks settle the channel order. At 32 bits, a blue mask of 0xFF is the first byte in
    // memory, so red 0xFF0000 gives BGRA_32. Unknown layouts such as 4-4-4 give Undefined, and so
    // does a depth of 15 even with 5-5-5 masks. DDPF_ALPHA selects the gray formats.
    struct Row {
        DWORD      flags, bits, red, green, blue;
        PF::Format format;
    };
    const Row rows[] = {
        {DDPF_RGB, 16, 0xF800, 0x07E0, 0x001F, PF::RGB_565_LE},
        {DDPF_RGB, 16, 0x001F, 0x07E0, 0xF800, PF::RGB_565_BE},
        {DDPF_RGB, 16, 0x7C00, 0x03E0, 0x001F, PF::RGB_555_LE},
        {DDPF_RGB, 16, 0x001F, 0x03E0, 0x7C00, PF::RGB_555_BE},
        {DDPF_RGB, 16, 0x0F00, 0x00F0, 0x000F, PF::Undefined},
        {DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, PF::BGRA_32},
        {DDPF_RGB, 32, 0xFF, 0xFF00, 0xFF0000, PF::RGBA_32},
        {DDPF_RGB, 32, 0xFF000000, 0xFF0000, 0xFF00, PF::ABGR_32},
        {DDPF_RGB, 32, 0xFF00, 0xFF0000, 0xFF000000, PF::ARGB_32},
        {DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF, PF::BGR_24},
        {DDPF_RGB, 24, 0xFF, 0xFF00, 0xFF0000, PF::RGB_24},
        {DDPF_RGB | DDPF_ALPHAPIXELS, 24, 0xFF0000, 0xFF00, 0xFF, PF::BGRA_32},
        {DDPF_RGB, 8, 0, 0, 0, PF::Indexed_8},
        {DDPF_ALPHA, 8, 0, 0, 0, PF::Gray_8},
        {DDPF_RGB, 1, 0, 0, 0, PF::Indexed_1},
        {DDPF_ALPHA, 4, 0, 0, 0, PF::Gray_4},
        {DDPF_RGB, 15, 0x7C00, 0x03E0, 0x001F, PF::Undefined},
        {DDPF_RGB, 12, 0x0F00, 0x00F0, 0x000F, PF::Undefined},
        {DDPF_RGB, 64, 0, 0, 0, PF::Undefined},
    };
    for (const Row& row : rows) {
        const DDPIXELFORMAT ddpf{32, row.flags, 0, row.bits, row.red, row.green, row.blue, 0};
        EXPECT_EQ(PF(ddpf), PF(row.format)) << row.bits << " bits, red mask " << std::hex << row.red;
    }
}

TEST(PixelFormat, DepthAndDibRules)
{
    struct Row {
        ULONG      bits;
        PF::Format gdi;
        PF::Format dib555;   // a DIB with the 5-5-5 masks
        PF::Format dibNone;  // a DIB without masks
    };
    // Masks make a difference at 16 bits alone in this table: a DIB without them is Undefined,
    // while the bare depth gives RGB_555_LE.
    const Row rows[] = {
        {1, PF::Indexed_1, PF::Indexed_1, PF::Indexed_1},
        {2, PF::Indexed_2, PF::Indexed_2, PF::Indexed_2},
        {4, PF::Indexed_4, PF::Indexed_4, PF::Indexed_4},
        {8, PF::Indexed_8, PF::Indexed_8, PF::Indexed_8},
        {16, PF::RGB_555_LE, PF::RGB_555_LE, PF::Undefined},
        {24, PF::BGR_24, PF::BGR_24, PF::BGR_24},
        {32, PF::BGRA_32, PF::BGRA_32, PF::BGRA_32},
        {15, PF::Undefined, PF::Undefined, PF::Undefined},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(BppCLASS(row.bits).GetPixelFormat(), PF(row.gdi)) << row.bits;
        EXPECT_EQ(qfDibPixelFormat(row.bits, 0x7C00, 0x03E0, 0x001F), PF(row.dib555)) << row.bits;
        EXPECT_EQ(qfDibPixelFormat(row.bits, 0, 0, 0), PF(row.dibNone)) << row.bits;
    }
    EXPECT_EQ(qfDibPixelFormat(16, 0xF800, 0x07E0, 0x001F), PF(PF::RGB_565_LE));
}

TEST(PixelFormat, ScreenFormatIsCachedFromTheFirstAnswer)
{
    imagingtest::GdiScope gdi(host::raster::PixelFormat::RGB_565_LE);
    // Clears an answer that an earlier test may have left in the static cache.
    PF::ForgetScreenFormat();
    // Without the screen set-up's query, the depth gives the layout.
    EXPECT_EQ(PF::GetScreenFormat(), PF(PF::RGB_555_LE));
    host::raster::GetGdi().SetScreenFormat(host::raster::PixelFormat::BGRA_32);
    EXPECT_EQ(PF::GetScreenFormat(), PF(PF::RGB_555_LE));
    PF::SetScreenFormatQuery([] { return PF(PF::RGB_565_LE); });
    // Drops the cached RGB_555_LE so that the new query gets asked.
    PF::ForgetScreenFormat();
    PF pf;
    pf.SetToScreen();
    EXPECT_EQ(pf, PF(PF::RGB_565_LE));
    // The query is static too, so it is taken away for the tests that run later.
    PF::SetScreenFormatQuery(nullptr);
    PF::ForgetScreenFormat();
}

}  // namespace
