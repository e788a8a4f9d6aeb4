/*
 * Checks the region type through its binary record form, its ellipse and offset geometry, and the
 * two kinds of handles that hold regions. A small helper builds the expected bytes from 16-bit
 * numbers, so the exact layout is pinned down. Two tables drive the record tests: shapes that must
 * survive encoding and decoding, and damaged records that must be refused while the output region
 * stays as it was.
 */
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/raster/Region.h"
#include "host/raster/RegionHandles.h"

namespace {

using host::RECT;
using host::Region;

// The high byte goes first, so 36 becomes 00 24. The masks keep the low 16 bits, which lets
// negative numbers be passed too.
std::vector<std::byte> Words(std::initializer_list<int> words)
{
    std::vector<std::byte> bytes;
    for (int w : words) {
        bytes.push_back(static_cast<std::byte>((w >> 8) & 0xFF));
        bytes.push_back(static_cast<std::byte>(w & 0xFF));
    }
    return bytes;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct RoundTripCase {
    const char*       name;
    std::vector<RECT> rects;
};

class RegionRecordRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RegionRecordRoundTrip, DecodesToTheSameShape)
{
    const Region           region = Region::FromRects(GetParam().rects);
    std::vector<std::byte> record;
    ASSERT_TRUE(host::EncodeQdRegion(region, record));
    ASSERT_GE(record.size(), 10u);
    // The record opens with its own length, high byte first, counting those two bytes as well: 00
    // 0A for a plain rectangle.
    EXPECT_EQ((static_cast<std::size_t>(record[0]) << 8) | static_cast<std::size_t>(record[1]), record.size());
    Region      back;
    std::string error;
    ASSERT_TRUE(host::DecodeQdRegion(record, back, error)) << error;
    EXPECT_TRUE(back == region);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RegionRecordRoundTrip,
    ::testing::Values(RoundTripCase{"Empty", {}}, RoundTripCase{"Rectangle", {{10, 20, 30, 40}}},
                      RoundTripCase{"NegativeRectangle", {{-50, -40, -10, -5}}},
                      RoundTripCase{"LShape", {{0, 0, 10, 5}, {0, 5, 4, 10}}},
                      RoundTripCase{"Disjoint", {{0, 0, 4, 4}, {10, 10, 14, 14}}},
                      RoundTripCase{"SideBySideWithGap", {{0, 0, 4, 8}, {6, 0, 10, 8}, {20, 2, 30, 3}}},
                      RoundTripCase{"Cross", {{10, 0, 20, 30}, {0, 10, 30, 20}}},
                      RoundTripCase{"Ring", {{0, 0, 30, 5}, {0, 25, 30, 30}, {0, 5, 5, 25}, {25, 5, 30, 25}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionRecord, RectangleIsTheHeaderAlone)
{
    std::vector<std::byte> record;
    ASSERT_TRUE(host::EncodeQdRegion(Region(RECT{1, 2, 3, 4}), record));
    EXPECT_EQ(record, Words({10, 2, 1, 4, 3}));  // size, top, left, bottom, right
}

TEST(RegionRecord, LShapeHasInversionRows)
{
    std::vector<std::byte> record;
    ASSERT_TRUE(host::EncodeQdRegion(Region::FromRects(std::vector<RECT>{{0, 0, 10, 5}, {0, 5, 4, 10}}), record));
    // A row lists the x positions where coverage flips against the row before. Row 5 flips 4..10
    // within 0..10 and leaves 0..4; row 10 flips 0..4 and leaves nothing. Five header words, three
    // rows of four and the end word make 18 words, or 36 bytes.
    EXPECT_EQ(record, Words({
                          36, 0, 0, 10, 10,  // size, bounds top, left, bottom, right
                          0, 0, 10, 0x7FFF,  // row 0: spans 0..10 start
                          5, 4, 10, 0x7FFF,  // row 5: 4..10 ends
                          10, 0, 4, 0x7FFF,  // row 10: 0..4 ends
                          0x7FFF,            // end of the record
                      }));
}

TEST(RegionRecord, ExportClampsToSixteenBits)
{
    std::vector<std::byte> record;
    ASSERT_TRUE(host::EncodeQdRegion(Region(RECT{-100000, 0, 100000, 10}), record));
    // The right edge stops at 32766 because 32767 is 0x7FFF, the mark that ends rows and records.
    // The left edge can go down to -32768.
    EXPECT_EQ(record, Words({10, 0, -32768 & 0xFFFF, 10, 32766}));
}

struct BadRecordCase {
    const char*            name;
    std::vector<std::byte> bytes;
    const char*            field;
};

class RegionRecordRefused : public ::testing::TestWithParam<BadRecordCase> {};

TEST_P(RegionRecordRefused, NamesTheField)
{
    // Starting from a non-empty region makes a decoder that clears or half fills its output before
    // failing show up in the last check.
    Region      region(RECT{1, 1, 2, 2});
    std::string error;
    EXPECT_FALSE(host::DecodeQdRegion(GetParam().bytes, region, error));
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    EXPECT_TRUE(region == Region(RECT{1, 1, 2, 2}));  // untouched
}

// OddSize claims 11 of its 12 bytes, RowsFall goes from y 5 back to y 2, and SpanLeftOpen opens
// 0..4 in row 0 with no later row to close it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionRecordRefused,
    ::testing::Values(BadRecordCase{"NoBytes", {}, "size"}, BadRecordCase{"SizeBelowHeader", Words({8, 0, 0, 0}), "size"},
                      BadRecordCase{"SizeBeyondBytes", Words({12, 0, 0, 1, 1}), "size"},
                      BadRecordCase{"OddSize", Words({11, 0, 0, 1, 1, 0}), "size"},
                      BadRecordCase{"NoEndMark", Words({14, 0, 0, 1, 1, 0, 0}), "row"},
                      BadRecordCase{"RowsFall", Words({28, 0, 0, 9, 9, 5, 0, 4, 0x7FFF, 2, 0, 4, 0x7FFF, 0x7FFF}),
                                    "row y"},
                      BadRecordCase{"PointsFall", Words({22, 0, 0, 9, 9, 0, 4, 0, 0x7FFF, 0x7FFF}), "x"},
                      BadRecordCase{"OddPoints", Words({22, 0, 0, 9, 9, 0, 0, 4, 6, 0x7FFF, 0x7FFF}),
                                    "row points"},
                      BadRecordCase{"SpanLeftOpen", Words({20, 0, 0, 9, 9, 0, 0, 4, 0x7FFF, 0x7FFF}), "rows"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Region, EllipseIsInscribedAndSymmetric)
{
    const Region oval = Region::Ellipse(RECT{0, 0, 40, 20});
    EXPECT_TRUE(SameRect(oval.Extents(), RECT{0, 0, 40, 20}));
    EXPECT_TRUE(oval.Contains(20, 10));
    EXPECT_FALSE(oval.Contains(0, 0));
    EXPECT_FALSE(oval.Contains(39, 19));
    EXPECT_TRUE(oval.Contains(0, 10));
    // Pairs each pixel with the one half a turn round the centre: (0, 0) with (39, 19), as the
    // right and bottom edges are exclusive.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(oval.Contains(x, y), oval.Contains(39 - x, 19 - y)) << x << "," << y;
    EXPECT_TRUE(Region::Ellipse(RECT{5, 5, 5, 50}).IsEmpty());
}

TEST(Region, OffsetCutsAtTheCoordinateRange)
{
    Region region(RECT{0, 0, 10, 10});
    // The right edge would land at INT32_MAX + 5 and is cut to INT32_MAX, so the width shrinks
    // from 10 to 5 instead of wrapping.
    region.Offset(INT32_MAX - 5, 0);
    EXPECT_TRUE(SameRect(region.Extents(), RECT{INT32_MAX - 5, 0, INT32_MAX, 10}));
}

TEST(RegionHandles, KindsAreNotMixed)
{
    const std::size_t     before = host::LiveRegionHandles();
    const host::HRGN      gdi = host::CreateGdiRegion(Region(RECT{0, 0, 1, 1}));
    const host::RgnHandle qd = host::NewQdRegion();
    EXPECT_NE(host::GdiRegion(gdi), nullptr);
    // The casts compile, so the kind has to be told apart at run time. The refused dispose must
    // leave the handle alive, or the first delete below would fail.
    EXPECT_EQ(host::QdRegion(static_cast<host::RgnHandle>(gdi)), nullptr);
    EXPECT_EQ(host::GdiRegion(static_cast<host::HRGN>(qd)), nullptr);
    EXPECT_FALSE(host::DisposeQdRegion(static_cast<host::RgnHandle>(gdi)));
    EXPECT_TRUE(host::DeleteGdiRegion(gdi));
    EXPECT_FALSE(host::DeleteGdiRegion(gdi));
    EXPECT_TRUE(host::DisposeQdRegion(qd));
    EXPECT_EQ(host::LiveRegionHandles(), before);
}

}  // namespace
