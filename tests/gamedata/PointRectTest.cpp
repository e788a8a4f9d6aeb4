/*
 * Builds rectangles and points from window, media, size and corner values, and checks both their
 * coordinates and their stored bytes. The first two tests compare the results with plain RectCLASS
 * and PointCLASS values. The storage test writes a value to an in-memory stream under a tag,
 * compares the bytes kept for that tag, and reads them back into an object that starts with other
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/SLPointCLASS.h"
#include "gamedata/SLRectCLASS.h"
#include "tests/support/MemoryStashStream.h"

namespace {

using testsupport::MemoryStashStream;

// Media rectangles list top before left, so MediaRect16{10, 5, 20, 15} has to become left 5, top
// 10, right 15, bottom 20. The other forms already come in left, top order.
TEST(SLRect, ConstructorsAndAssignments)
{
    struct Case {
        const char* what;
        SLRectCLASS rc;
        RectCLASS   expected;
    } const cases[] = {
        {"default", SLRectCLASS(), RectCLASS(0, 0, 0, 0)},
        {"window rectangle", SLRectCLASS(WmRect{10, 100, 200, 300}), RectCLASS(10, 100, 200, 300)},
        {"four values", SLRectCLASS(2, 4, 6, 8), RectCLASS(2, 4, 6, 8)},
        {"corner and size", SLRectCLASS(PointCLASS(10, 100), SizeCLASS(100, 200)), RectCLASS(10, 100, 110, 300)},
        {"size", SLRectCLASS(SizeCLASS(30, 40)), RectCLASS(0, 0, 30, 40)},
        // top 10, left 5, bottom 20, right 15
        {"media rectangle", SLRectCLASS(MediaRect16{10, 5, 20, 15}), RectCLASS(5, 10, 15, 20)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.rc == c.expected) << c.what;
    // The width is right minus left, 110 - 10, and unsigned.
    EXPECT_EQ(SLRectCLASS(PointCLASS(10, 100), SizeCLASS(100, 200)).GetWidth(), 100u);

    SLRectCLASS       rc(10, 100, 410, 500);
    const SLRectCLASS copy(rc);
    EXPECT_TRUE(copy == rc);
    rc = SLRectCLASS(10, 100, 110, 300);
    EXPECT_TRUE(rc == RectCLASS(10, 100, 110, 300));
    // Assigning a rectangle to itself through a reference must keep its value.
    const SLRectCLASS& same = rc;
    rc = same;
    EXPECT_TRUE(rc == RectCLASS(10, 100, 110, 300));
    // A size carries no position, so the old corner (10, 100) is replaced by the origin and not
    // kept.
    rc = SizeCLASS(7, 8);
    EXPECT_TRUE(rc == RectCLASS(0, 0, 7, 8));
    rc = WmRect{1, 2, 3, 4};
    EXPECT_TRUE(rc == RectCLASS(1, 2, 3, 4));
    rc = MediaRect16{10, 5, 20, 15};
    EXPECT_TRUE(rc == RectCLASS(5, 10, 15, 20));
}

TEST(SLPoint, ConstructorsAndAssignments)
{
    EXPECT_TRUE(SLPointCLASS() == PointCLASS(0, 0));
    EXPECT_TRUE(SLPointCLASS(3, -4) == PointCLASS(3, -4));
    EXPECT_TRUE(SLPointCLASS(WmPoint{5, 6}) == PointCLASS(5, 6));
    // v 7, h 8
    EXPECT_TRUE(SLPointCLASS(MediaPoint16{7, 8}) == PointCLASS(8, 7));
    SLPointCLASS pt;
    pt = SizeCLASS(9, 10);
    EXPECT_TRUE(pt == PointCLASS(9, 10));
    pt = WmPoint{-1, -2};
    EXPECT_TRUE(pt == PointCLASS(-1, -2));
    // The vertical value comes first in a media point, so {1, 2} becomes x 2, y 1.
    pt = MediaPoint16{1, 2};
    EXPECT_TRUE(pt == PointCLASS(2, 1));
}

// A coordinate outside the sixteen-bit range is cut, not refused: 40000 is stored as 0x9C40 and
// reads back as 40000 - 65536 = -25536.
TEST(SLPointRect, StoredFormsAreSixteenBitBigEndian)
{
    struct Case {
        SLRectCLASS       rc;
        std::vector<BYTE> bytes;
        RectCLASS         back;
    } const rects[] = {
        {SLRectCLASS(-1, 2, 640, 480),
         {0xFF, 0xFF,   // left -1
          0x00, 0x02,   // top 2
          0x02, 0x80,   // right 640
          0x01, 0xE0},  // bottom 480
         RectCLASS(-1, 2, 640, 480)},
        {SLRectCLASS(40000, -40000, 65535, 32768),
         {0x9C, 0x40,   // 40000 keeps its low 16 bits
          0x63, 0xC0,   // -40000 likewise
          0xFF, 0xFF,   // 65535
          0x80, 0x00},  // 32768
         RectCLASS(-25536, 25536, -1, -32768)},
    };
    for (const Case& c : rects) {
        MemoryStashStream stream;
        c.rc.StashWrite(&stream, 104);
        EXPECT_EQ(stream.Field(104), c.bytes);
        // Starts with ones, which no expected rectangle contains, so a coordinate the read leaves
        // out would show.
        SLRectCLASS back(1, 1, 1, 1);
        back.StashRead(&stream, 104);
        EXPECT_TRUE(back == c.back);
    }
    struct PointCase {
        SLPointCLASS      pt;
        std::vector<BYTE> bytes;
        PointCLASS        back;
    } const points[] = {
        {SLPointCLASS(-5, 480),
         {0xFF, 0xFB,   // h -5
          0x01, 0xE0},  // v 480
         PointCLASS(-5, 480)},
        {SLPointCLASS(40000, 0),
         {0x9C, 0x40,   // 40000 reads back as -25536
          0x00, 0x00},  // v 0
         PointCLASS(-25536, 0)},
    };
    for (const PointCase& c : points) {
        MemoryStashStream stream;
        c.pt.StashWrite(&stream, 102);
        EXPECT_EQ(stream.Field(102), c.bytes);
        SLPointCLASS back(1, 1);
        back.StashRead(&stream, 102);
        EXPECT_TRUE(back == c.back);
    }
    // Two bytes per coordinate: two of them in a point, four in a rectangle.
    EXPECT_EQ(SLPointCLASS().GetStashSize(), 4u);
    EXPECT_EQ(SLRectCLASS().GetStashSize(), 8u);
    // No stream: nothing happens.
    SLRectCLASS().StashWrite(nullptr, 1);
    SLPointCLASS().StashWrite(nullptr, 1);
}

}  // namespace
