/*
 * Exercises regions and clips whose shape can be held as a Windows handle, in a picture form, or
 * in both, with conversion on demand. Most rules are rows of kEdgeCases, each a name and a
 * function that returns true when the rule holds. One parameterized test runs each row and checks
 * that the count of live region handles ends where it began, so a row must release whatever it
 * creates. Two plain tests follow: one calls the classes' own self-tests, the other passes regions
 * through a window's update region.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "host/raster/RegionHandles.h"
#include "lib/containers/tLinkedList.h"
#include "lib/platform/RegionCLASS.h"
#include "lib/platform/WindowCLASS.h"
#include "tests/support/TestSupport.h"

namespace {

// A region made on the drawing side only, owned.
RegionCLASS WindowsRect(const RectCLASS& rc)
{
    // TRUE hands the new handle over to the region object, which has to release it; the handle
    // count in Holds relies on that.
    return RegionCLASS(host::CreateGdiRegion(host::Region(host::RECT{rc.Left(), rc.Top(), rc.Right(), rc.Bottom()})),
                       TRUE);
}

struct EdgeCase {
    const char*           name;
    // Called inside the test and not while the table is built, so its regions fall between the two
    // handle counts.
    std::function<bool()> holds;
};

// GoogleTest finds this function by argument-dependent lookup and shows the name for a failing
// row; otherwise it would print the struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RegionEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RegionEdgeCase, Holds)
{
    // The regions of a case are local to its function and are gone once holds returns, so the
    // count must then be back at this value.
    const std::size_t before = host::LiveRegionHandles();
    EXPECT_TRUE(GetParam().holds());
    EXPECT_EQ(host::LiveRegionHandles(), before) << "handles leaked";
}

const EdgeCase kEdgeCases[] = {
    {"TwoNullRegionsAreEqual", [] { return RegionCLASS() == RegionCLASS(); }},
    {"NullAndRectangleDiffer", [] { return RegionCLASS() != RegionCLASS(RectCLASS(0, 0, 5, 5)); }},
    {"EmptyAndNonEmptyDifferWithoutConversion",
     [] {
         RegionCLASS rgnEmpty;
         rgnEmpty.MakeEmpty();
         RegionCLASS rgnWin = WindowsRect(RectCLASS(0, 0, 5, 5));
         // The operands of && run left to right, so the forms are looked at after the comparison
         // and show that it converted neither side.
         return rgnEmpty != rgnWin && rgnEmpty.GetCurrentForm() == RegionCLASS::Current_Qtml &&
                rgnWin.GetCurrentForm() == RegionCLASS::Current_Windows;
     }},
    {"AdoptedEllipseKeepsItsHandle",
     [] {
         const HRGN  hEllipse = host::CreateGdiRegion(host::Region::Ellipse(host::RECT{0, 0, 30, 20}));
         RegionCLASS rgn(hEllipse, TRUE);
         // An adopted handle is given back as it is, not as a copy.
         return !rgn.IsEmpty() && rgn.GetHRGN() == hEllipse;
     }},
    {"BoxOfThreeRectanglesIsTheirUnion",
     [] {
         RegionCLASS rgn(RectCLASS(10, 10, 20, 20));
         rgn |= RectCLASS(30, 5, 40, 15);
         rgn += RectCLASS(0, 12, 5, 50);
         // Left 0 and bottom 50 come from the third rectangle, top 5 and right 40 from the second.
         return rgn.GetBoundRect() == RectCLASS(0, 5, 40, 50);
     }},
    {"PointInEmptyRegionIsFalse",
     [] {
         RegionCLASS rgn;
         rgn.MakeEmpty();
         return !rgn.IsPtInRgn(PointCLASS(0, 0)) && !RegionCLASS().IsPtInRgn(PointCLASS(0, 0));
     }},
    {"EmptyRectangleIsNotInRegion",
     [] { return !RegionCLASS(RectCLASS(-5, -5, 5, 5)).IsRectInRgn(RectCLASS(0, 0, 0, 0)); }},
    {"PartlyOverlappingRectangleIsIn",
     [] {
         RegionCLASS rgn(RectCLASS(0, 0, 10, 10));
         // Overlapping in part is enough, but touching is not: the right edge is exclusive, so a
         // rectangle that starts at x = 10 shares no point with the region.
         return rgn.IsRectInRgn(RectCLASS(8, 8, 20, 20)) && !rgn.IsRectInRgn(RectCLASS(10, 0, 20, 10));
     }},
    {"EmptyRegionIsNormal",
     [] {
         RegionCLASS rgn;
         rgn.MakeEmpty();
         return rgn.IsNormal() && RegionCLASS().IsNormal();
     }},
    {"NormalizeMovesToTheOrigin",
     [] {
         RegionCLASS rgn(RectCLASS(5, 7, 15, 27));
         const bool  bBefore = rgn.IsNormal();
         // The box 5, 7, 15, 27 moves by -5 and -7 and keeps its size of 10 by 20.
         rgn.Normalize();
         return !bBefore && rgn.IsNormal() && rgn == RectCLASS(0, 0, 10, 20);
     }},
    {"IntersectingWithEmptyEmptiesTarget",
     [] {
         RegionCLASS rgn(RectCLASS(0, 0, 10, 10));
         RegionCLASS rgnEmpty;
         rgnEmpty.MakeEmpty();
         // Intersect answers whether anything is left. The target ends up null as well as empty,
         // although the operand was emptied with MakeEmpty.
         return !rgn.Intersect(rgnEmpty) && rgn.IsEmpty() && rgn.IsNull();
     }},
    {"SubtractingEmptyChangesNothing",
     [] {
         RegionCLASS rgn(RectCLASS(0, 0, 10, 10));
         rgn -= RegionCLASS();
         RegionCLASS rgnEmpty;
         rgnEmpty.MakeEmpty();
         rgnEmpty -= RectCLASS(0, 0, 5, 5);
         // A region emptied by MakeEmpty is empty but not null, and subtracting from it keeps that
         // difference.
         return rgn == RectCLASS(0, 0, 10, 10) && rgnEmpty.IsEmpty() && !rgnEmpty.IsNull();
     }},
    {"UnitingIntoEmptyCopies",
     [] {
         RegionCLASS rgn;
         RegionCLASS rgnWin = WindowsRect(RectCLASS(1, 2, 3, 4));
         // The target takes on the Windows form but gets a handle of its own; two owners of one
         // handle would release it twice.
         return rgn.Add(rgnWin) && rgn == rgnWin && rgn.GetCurrentForm() == RegionCLASS::Current_Windows &&
                rgn.GetHRGN() != rgnWin.GetHRGN();
     }},
    {"UnitingTwoEmptiesAnswersFalse",
     [] {
         RegionCLASS rgn;
         return !rgn.Add(RegionCLASS()) && rgn.IsNull();
     }},
    {"WindowsShapeSurvivesConversion",
     [] {
         RegionCLASS rgn(RectCLASS(0, 0, 100, 100));  // the picture form used first
         rgn.Offset(PointCLASS(3, 3));
         RegionCLASS rgnWin = WindowsRect(RectCLASS(0, 0, 10, 10));
         rgnWin |= WindowsRect(RectCLASS(20, 0, 30, 10));
         rgn = rgnWin;
         // The picture form must be made anew from the assigned shape. One left over from the
         // first shape would hold a single rectangle, not two.
         host::Region* pQd = host::QdRegion(rgn.GetQtmlRgn());
         return pQd && pQd->RectCount() == 2 && rgn.GetBoundRect() == RectCLASS(0, 0, 30, 10);
     }},
    {"MixedFormsCombine",
     [] {
         RegionCLASS rgn(RectCLASS(0, 0, 10, 10));
         const bool  bAny = rgn.Intersect(WindowsRect(RectCLASS(5, 5, 20, 20)));
         // Combining with a region in Windows form leaves the result in that form.
         const bool  bWindows = rgn.GetCurrentForm() == RegionCLASS::Current_Windows;
         return bAny && bWindows && rgn == RectCLASS(5, 5, 10, 10);
     }},
    {"NullRegionHasNoHandle", [] { return RegionCLASS().GetHRGN() == 0; }},
    {"TwoOperandOperatorsLeaveOperands",
     [] {
         const RegionCLASS rgnA(RectCLASS(0, 0, 10, 10));
         const RegionCLASS rgnB(RectCLASS(5, 0, 15, 10));
         // The operands overlap from x = 5 to 10, so the union spans 0 to 15 and the difference
         // keeps 0 to 5. The last two comparisons show that both operands are unchanged.
         return (rgnA | rgnB) == RectCLASS(0, 0, 15, 10) && (rgnA & rgnB) == RectCLASS(5, 0, 10, 10) &&
                (rgnA - rgnB) == RectCLASS(0, 0, 5, 10) && (rgnA - RectCLASS(0, 0, 10, 5)) == RectCLASS(0, 5, 10, 10) &&
                rgnA == RectCLASS(0, 0, 10, 10) && rgnB == RectCLASS(5, 0, 15, 10);
     }},
    {"SelfAssignmentChangesNothing",
     [] {
         RegionCLASS        rgn(RectCLASS(0, 0, 10, 10));
         const RegionCLASS& rgnSame = rgn;
         // An assignment that released the target's shape before copying would lose the rectangle
         // here.
         rgn = rgnSame;
         return rgn == RectCLASS(0, 0, 10, 10);
     }},
    {"SequenceIsTheUnion",
     [] {
         tLinkedList<RectCLASS> seq;
         seq.Add(RectCLASS(0, 0, 10, 10));
         seq.Add(RectCLASS(10, 0, 20, 10));
         RegionCLASS            rgn(seq);
         tLinkedList<RectCLASS> seqEmpty;
         // The rectangles meet at x = 10, so their union is a single rectangle. A sequence without
         // rectangles gives a null region.
         return rgn == RectCLASS(0, 0, 20, 10) && RegionCLASS(seqEmpty).IsNull();
     }},
    {"EllipseHasTheOvalsBox",
     [] {
         RegionCLASS rgn;
         // The point 30, 20 is the oval's centre, while 10, 10 is a corner of its box and lies
         // outside the curve.
         return rgn.CreateElliptical(RectCLASS(10, 10, 50, 30)) && rgn.GetBoundRect() == RectCLASS(10, 10, 50, 30) &&
                rgn.IsPtInRgn(PointCLASS(30, 20)) && !rgn.IsPtInRgn(PointCLASS(10, 10));
     }},
    {"OffsetOfNullDoesNothing",
     [] {
         RegionCLASS rgn;
         rgn.Offset(5, 5);
         return rgn.IsNull();
     }},
    {"OffsetMovesTheCurrentForm",
     [] {
         RegionCLASS rgn = WindowsRect(RectCLASS(0, 0, 5, 5));
         (void)rgn.GetQtmlRgn();  // both forms now current
         // With both forms current, the move must show in each of them; shifting one alone would
         // leave the other at 0.
         rgn.Offset(10, 0);
         return rgn == RectCLASS(10, 0, 15, 5) && host::QdRegion(rgn.GetQtmlRgn())->Extents().left == 10;
     }},
    {"BorrowedHandlesAreNotReleased",
     [] {
         const HRGN hRegion = host::CreateGdiRegion(host::Region(host::RECT{0, 0, 4, 4}));
         {
             RegionCLASS rgn(hRegion, FALSE);
         }
         // Deleting succeeds only if the handle outlived rgn, which was given FALSE and so did not
         // own it. It also brings the handle count back.
         return host::DeleteGdiRegion(hRegion);
     }},
    {"DefaultClipIsNull",
     [] {
         ClipCLASS clip;
         return clip.IsNull() && clip.IsEmpty();
     }},
    {"EmptyClipIsNotNull",
     [] {
         ClipCLASS clip(RectCLASS(0, 0, 5, 5));
         clip.MakeEmpty();
         return !clip.IsNull() && clip.IsEmpty();
     }},
    {"ClipOperatorsForward",
     [] {
         ClipCLASS clip(RectCLASS(0, 0, 10, 10));
         clip |= RectCLASS(10, 0, 20, 10);
         clip &= ClipCLASS(RectCLASS(5, 0, 25, 10));
         clip -= RectCLASS(5, 0, 6, 10);
         // In x the clip goes from 0 to 10, then 0 to 20, 5 to 20 and 6 to 20. Cutting that with 0
         // to 7 leaves 6 to 7.
         return clip.GetRegion() == RectCLASS(6, 0, 20, 10) && (clip & RectCLASS(0, 0, 7, 10)) == ClipCLASS(RectCLASS(6, 0, 7, 10));
     }},
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Regions, RegionEdgeCase, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Region, SelfTestPasses)
{
    EXPECT_TRUE(RegionCLASS().Test());
    EXPECT_TRUE(ClipCLASS().Test());
}

TEST(Window, UpdateRegionFollowsRegions)
{
    // Declared before the window so that it is destroyed after it.
    testsupport::ScopedHost host;
    WindowCLASS             window;
    ASSERT_TRUE(window.Register(StrCLASS("RegionClass")));
    ASSERT_TRUE(window.Create());
    RegionCLASS rgn;
    EXPECT_EQ(window.GetUpdateRgn(rgn, FALSE), host::NULLREGION);
    EXPECT_TRUE(rgn.IsEmpty());
    RegionCLASS rgnDirty(RectCLASS(10, 10, 50, 40));
    window.Invalidate(rgnDirty, FALSE);
    EXPECT_EQ(window.GetUpdateRgn(rgn, FALSE), host::SIMPLEREGION);
    EXPECT_TRUE(rgn == rgnDirty);
    rgnDirty |= RectCLASS(60, 60, 70, 70);
    // Invalid areas add up. The new region contains the first rectangle, so the sum equals
    // rgnDirty, and its two separate parts make the answer COMPLEXREGION.
    window.Invalidate(rgnDirty, FALSE);
    EXPECT_EQ(window.GetUpdateRgn(rgn, FALSE), host::COMPLEXREGION);
    EXPECT_TRUE(rgn == rgnDirty);
    window.Validate(rgnDirty);
    EXPECT_EQ(window.GetUpdateRgn(rgn, FALSE), host::NULLREGION);
    window.Invalidate(RegionCLASS(), FALSE);  // a null region: everything
    EXPECT_EQ(window.GetUpdateRgn(rgn, FALSE), host::SIMPLEREGION);
    EXPECT_TRUE(rgn == window.GetClientRect());
    // A window that was never created has no update region to report, so the answer is an error
    // and not an empty region.
    EXPECT_EQ(WindowCLASS().GetUpdateRgn(rgn, FALSE), host::RGN_ERROR);
}

}  // namespace
