#include <gtest/gtest.h>

#include <vector>

#include "lib/imaging/PixelLockCLASS.h"
#include "tests/imaging/ImagingTestSupport.h"

namespace {

using PF = PixelFormatCLASS;
using imagingtest::BytesLock;

// Every 16-, 24- and 32-bit format, both row orders: what SetPixel writes
// is what GetPixel reads, at every corner, and the bytes are where the
// orientation puts them.
TEST(PixelAccess, RoundTripsInEveryDirectFormat)
{
    const PF::Format formats[] = {PF::RGB_555_BE, PF::RGB_565_BE, PF::RGB_555_LE, PF::RGB_565_LE, PF::RGB_24,
                                  PF::BGR_24, PF::ARGB_32, PF::ABGR_32, PF::BGRA_32, PF::RGBA_32};
    for (PF::Format format : formats) {
        for (Boolean bBottomUp : {FALSE, TRUE}) {
            const ULONG       ulBytes = PF(format).GetBpp().GetBits() / 8;
            const ULONG       ulRowBytes = (3 * ulBytes + 3) & ~3u;
            std::vector<BYTE> bytes(ulRowBytes * 2, 0);
            BytesLock         lock(bytes, 3, 2, ulRowBytes, PF(format), bBottomUp);
            // Colours that survive 5 bits per channel (a field at its
            // maximum reads back as 255).
            const RgbColorCLASS colours[] = {RgbColorCLASS(0xF0, 0x00, 0x08), RgbColorCLASS(0x10, 0xFF, 0x20),
                                             RgbColorCLASS(RgbColorCLASS::Rgb_White), RgbColorCLASS(0x40, 0x80, 0xC0)};
            const PointCLASS    points[] = {PointCLASS(0, 0), PointCLASS(2, 0), PointCLASS(0, 1), PointCLASS(2, 1)};
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(lock.SetPixel(points[i], colours[i])) << format;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(lock.GetPixel(points[i]), colours[i]) << format << " bottom-up " << bBottomUp << " point " << i;
            // Column 0 of row 0 lies in the last memory row when bottom-up.
            const std::size_t firstByte = bBottomUp ? ulRowBytes : 0;
            EXPECT_NE(bytes[firstByte] | bytes[firstByte + 1], 0) << format;
        }
    }
}

TEST(PixelAccess, BytesOfTheTwentyFourAndThirtyTwoBitLayouts)
{
    // A bottom-up 24-bit picture of 3 x 2: rows of 9 bytes filled out to 12.
    std::vector<BYTE> bytes(24, 0);
    BytesLock         bottomUp(bytes, 3, 2, 12, PF(PF::BGR_24), TRUE);
    EXPECT_TRUE(bottomUp.SetPixel(PointCLASS(0, 0), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    EXPECT_EQ(bytes[12], 0xFF);
    EXPECT_EQ(bytes[13], 0x00);
    EXPECT_EQ(bytes[14], 0x00);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bottomUp.GetPixel(PointCLASS(0, 0)), RgbColorCLASS(RgbColorCLASS::Rgb_Blue));

    std::vector<BYTE> top(24, 0);
    BytesLock         topDown(top, 3, 2, 12, PF(PF::BGR_24), FALSE);
    EXPECT_TRUE(topDown.SetPixel(PointCLASS(0, 0), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    EXPECT_EQ(top[0], 0xFF);

    std::vector<BYTE> quad(4, 0x77);
    BytesLock         bgra(quad, 1, 1, 4, PF(PF::BGRA_32), FALSE);
    EXPECT_TRUE(bgra.SetPixel(PointCLASS(0, 0), RgbColorCLASS(RgbColorCLASS::Rgb_Blue)));
    EXPECT_EQ(quad, (std::vector<BYTE>{0xFF, 0x00, 0x00, 0x00}));
}

TEST(PixelAccess, LastPixelReadsOnlyItsThreeBytes)
{
    // Rows of exactly 3 bytes per pixel: the buffer ends with the last pixel.
    std::vector<BYTE> bytes = {1, 2, 3, 4, 5, 6};
    BytesLock         lock(bytes, 2, 1, 6, PF(PF::RGB_24), FALSE);
    EXPECT_EQ(lock.GetPixel(PointCLASS(1, 0)), RgbColorCLASS(4, 5, 6));
}

// A point outside the pixels is refused: no read or write beyond them.
TEST(PixelAccess, OutOfRangePointsAreRefused)
{
    std::vector<BYTE> bytes(8, 0x55);
    BytesLock         lock(bytes, 2, 2, 4, PF(PF::RGB_565_LE), FALSE);
    const PointCLASS  outside[] = {PointCLASS(-1, 0), PointCLASS(0, -1), PointCLASS(2, 0), PointCLASS(0, 2),
                                   PointCLASS(1000000, 1000000)};
    for (const PointCLASS& pt : outside) {
        EXPECT_FALSE(lock.SetPixel(pt, RgbColorCLASS(RgbColorCLASS::Rgb_Red))) << pt.X() << "," << pt.Y();
        EXPECT_EQ(lock.GetPixel(pt), RgbColorCLASS()) << pt.X() << "," << pt.Y();
    }
    EXPECT_EQ(bytes, std::vector<BYTE>(8, 0x55));
    EXPECT_EQ(lock.GetRowAddress(2), nullptr);
}

// Formats that cannot be written answer FALSE and leave the bytes.
TEST(PixelAccess, NothingWrittenAnswersFalse)
{
    for (PF::Format format : {PF::Indexed_8, PF::Gray_8, PF::Indexed_1, PF::Undefined}) {
        std::vector<BYTE> bytes(4, 0x12);
        BytesLock         lock(bytes, 2, 2, 2, PF(format), FALSE);
        EXPECT_FALSE(lock.SetPixel(PointCLASS(0, 0), RgbColorCLASS(RgbColorCLASS::Rgb_White))) << format;
        EXPECT_EQ(lock.GetPixel(PointCLASS(0, 0)), RgbColorCLASS()) << format;
        EXPECT_EQ(bytes, std::vector<BYTE>(4, 0x12));
    }
    std::vector<BYTE> none;
    BytesLock         empty(none, 2, 2, 8, PF(PF::BGRA_32), FALSE);
    EXPECT_FALSE(empty.SetPixel(PointCLASS(0, 0), RgbColorCLASS()));
    EXPECT_EQ(empty.GetRowAddress(0), nullptr);
}

TEST(PixelAccess, OneBitRowSizes)
{
    struct Row {
        std::uint64_t width;
        std::uint32_t align;
        std::uint64_t bytes;
    };
    const Row rows[] = {{1, 4, 4}, {32, 4, 4}, {33, 4, 8}, {33, 2, 6}, {16, 2, 2}, {17, 2, 4}, {8, 1, 1}, {9, 1, 2}};
    for (const Row& row : rows)
        EXPECT_EQ(host::raster::RowBytesFor(row.width, 1, row.align), row.bytes) << row.width << " align " << row.align;
}

}  // namespace
