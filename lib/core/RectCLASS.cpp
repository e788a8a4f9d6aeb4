/*
 * Implements the rectangle operations that need more than a line, the stored form and the class
 * test. The edges are half-open: left and top belong to the rectangle, right and bottom do not,
 * and the emptiness tests and the capturing of points follow from that. Operations change the
 * rectangle in place, and Inflate and Intersect reset it with SetEmpty when no area remains, so
 * callers do not meet leftover or crossed edges from them. Edge arithmetic wraps in 32 bits.
 */
#include "lib/core/RectCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/core/StashBufferCLASS.h"
#include "lib/core/StashRoundTripCLASS.h"

RectCLASS::~RectCLASS() = default;

// Half the difference of the edge sums is the distance between the two centres. For (0, 0, 10, 10)
// centred on (300, 100, 600, 300), dx is (900 - 10) / 2 = 445 and dy is (400 - 10) / 2 = 195.
// Subtracting before halving truncates once rather than once for each centre.
void RectCLASS::CenterOn(const RectCLASS& rcOther)
{
    // Halves truncate toward zero.
    const LONG dx = qfWrapSub(qfWrapAdd(rcOther.m_rc.left, rcOther.m_rc.right), qfWrapAdd(m_rc.left, m_rc.right)) / 2;
    const LONG dy = qfWrapSub(qfWrapAdd(rcOther.m_rc.top, rcOther.m_rc.bottom), qfWrapAdd(m_rc.top, m_rc.bottom)) / 2;
    m_MoveBy(0, 0, dx, dy);
}

// Each edge moves outward by d, so the width grows by twice d.Width() and the height by twice
// d.Height(), while the centre stays put. Negative components shrink the rectangle.
void RectCLASS::Inflate(const SizeCLASS& d)
{
    m_rc = {qfWrapSub(m_rc.left, d.Width()), qfWrapSub(m_rc.top, d.Height()), qfWrapAdd(m_rc.right, d.Width()),
            qfWrapAdd(m_rc.bottom, d.Height())};
    // Losing either dimension empties the whole rectangle: (0, 0, 10, 10) inflated by (-5, 0)
    // would be (5, 0, 5, 10), so it is reset even though its height is still 10.
    if (qfWrapSub(m_rc.right, m_rc.left) < 1 || qfWrapSub(m_rc.bottom, m_rc.top) < 1)
        SetEmpty();
}

// The upper-left corner stays fixed and only the extent scales. The sum is unsigned, so a negative
// left edge works by wrapping: left -50 and width 250 times 2 give right 450. Scaling by 0 leaves
// a rectangle without extent at its old corner, (300, 100, 300, 100) in the test, not one reset to
// the origin.
RectCLASS& RectCLASS::operator*=(ULONG n)
{
    m_rc.right = static_cast<LONG>(GetWidth() * n + static_cast<ULONG>(m_rc.left));
    m_rc.bottom = static_cast<LONG>(GetHeight() * n + static_cast<ULONG>(m_rc.top));
    return *this;
}

// The extent is divided with the remainder dropped, so a width of 25 divided by 2 becomes 12, and
// multiplying again does not always restore the original. A divisor of 0 leaves the rectangle
// unchanged.
RectCLASS& RectCLASS::operator/=(ULONG n)
{
    if (n != 0) {
        m_rc.right = qfWrapAdd(m_rc.left, static_cast<LONG>(GetWidth() / n));
        m_rc.bottom = qfWrapAdd(m_rc.top, static_cast<LONG>(GetHeight() / n));
    }
    return *this;
}

// The overlap runs from the larger of the left and top edges to the smaller of the right and
// bottom ones. For (-75, -100, -25, 100) and (-50, -50, 200, 150) that is (-50, -50, -25, 100).
Boolean RectCLASS::Intersect(const RectCLASS& rc)
{
    m_rc = {std::max(m_rc.left, rc.m_rc.left), std::max(m_rc.top, rc.m_rc.top), std::min(m_rc.right, rc.m_rc.right),
            std::min(m_rc.bottom, rc.m_rc.bottom)};
    // The comparison is strict because the right and bottom edges lie outside: rectangles that
    // merely touch, such as (0, 0, 10, 10) and (10, 0, 20, 10), share nothing.
    if (m_rc.left < m_rc.right && m_rc.top < m_rc.bottom)
        return TRUE;
    // Without an overlap the computed edges may be crossed, for instance left 300 and right 200,
    // and must not be kept.
    SetEmpty();
    return FALSE;
}

// Empty rectangles are handled apart because their edges must not stretch the result: joining
// (300, 100, 600, 300) with an all-zero rectangle by minimum and maximum would give (0, 0, 600,
// 300). The argument is tested first, so when both are empty this one keeps its own edges. The
// answer is FALSE only in that case.
Boolean RectCLASS::Union(const RectCLASS& rc)
{
    if (rc.IsEmpty()) {
        // an empty argument leaves this rectangle exactly as it is
    } else if (IsEmpty()) {
        m_rc = rc.m_rc;
    } else {
        m_rc = {std::min(m_rc.left, rc.m_rc.left), std::min(m_rc.top, rc.m_rc.top),
                std::max(m_rc.right, rc.m_rc.right), std::max(m_rc.bottom, rc.m_rc.bottom)};
    }
    return !IsEmpty();
}

// Moves pt to the nearest position inside, changing the caller's point. The last position inside
// is one before the right or bottom edge, so (25, 25) captured by (0, 0, 10, 10) becomes (9, 9).
void RectCLASS::CapturePoint(PointCLASS& pt) const
{
    // An axis without extent has no position inside, so its single edge value is used. Subtracting
    // 1 there would put the limit below the left edge, and an all-zero rectangle would yield -1.
    const LONG lLastX = m_rc.right == m_rc.left ? m_rc.right : qfWrapSub(m_rc.right, 1);
    const LONG lLastY = m_rc.bottom == m_rc.top ? m_rc.bottom : qfWrapSub(m_rc.bottom, 1);
    pt.X() = std::min(std::max(pt.X(), m_rc.left), lLastX);
    pt.Y() = std::min(std::max(pt.Y(), m_rc.top), lLastY);
}

// Stored form under the field tag (16 bytes):
//   offset 0   4  left, signed, most significant byte first
//   offset 4   4  top
//   offset 8   4  right
//   offset 12  4  bottom
void RectCLASS::StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const
{
    if (pStream == nullptr)
        return;
    // The size covers the four 4-byte edges written below; StashRead and GetStashSize repeat the
    // same 16, and the three must change together.
    StashWriteCLASS sw(pStream, ulTag, 16);
    sw.WriteLong(m_rc.left);
    sw.WriteLong(m_rc.top);
    sw.WriteLong(m_rc.right);
    sw.WriteLong(m_rc.bottom);
}

// Reads the edges in the order StashWrite wrote them and takes them as stored, without reordering
// or emptying. A null stream leaves the rectangle unchanged.
void RectCLASS::StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG)
{
    if (pStream == nullptr)
        return;
    StashReadCLASS sr(pStream, ulTag, 16);
    m_rc.left = sr.ReadLong();
    m_rc.top = sr.ReadLong();
    m_rc.right = sr.ReadLong();
    m_rc.bottom = sr.ReadLong();
}

ULONG RectCLASS::GetStashSize(ULONG) const
{
    return 16;
}

Boolean RectCLASS::Test()
{
    RectCLASS rcZero;
    RectCLASS rcA(300, 100, 600, 300);
    // A corner and a size give the far edges by addition: 200 + 100 = 300 and -400 + 300 = -100.
    RectCLASS rcB(PointCLASS(200, -400), SizeCLASS(100, 300));
    RectCLASS rcC(PointCLASS(-620, -260), SizeCLASS(320, 180));
    RectCLASS rcD(-640, 150, -500, 500);
    RectCLASS rcE(PointCLASS(-50, -50), PointCLASS(200, 150));

    SL_ASSERT(rcZero.IsEmpty());
    SL_ASSERT(rcZero.IsNull());
    SL_ASSERT(rcZero.IsNormal());
    SL_ASSERT(!rcA.IsEmpty() && !rcA.IsNull() && !rcA.IsNormal());
    SL_ASSERT(rcA.Left() == 300 && rcA.Top() == 100 && rcA.Right() == 600 && rcA.Bottom() == 300);
    SL_ASSERT(rcB.Left() == 200 && rcB.Top() == -400 && rcB.Right() == 300 && rcB.Bottom() == -100);
    SL_ASSERT(rcC.Left() == -620 && rcC.Top() == -260 && rcC.Right() == -300 && rcC.Bottom() == -80);
    SL_ASSERT(rcD.Left() == -640 && rcD.Top() == 150 && rcD.Right() == -500 && rcD.Bottom() == 500);
    SL_ASSERT(rcE.Left() == -50 && rcE.Top() == -50 && rcE.Right() == 200 && rcE.Bottom() == 150);

    // Equality and assignment.
    RectCLASS rc(rcA);
    SL_ASSERT(rc == rcA && !(rc != rcA) && rc.IsEqual(rcA));
    SL_ASSERT(rcA != rcB);
    rc = rcB;
    SL_ASSERT(rc == rcB);
    rc = WmRect{1, 2, 3, 4};
    SL_ASSERT(rc == RectCLASS(1, 2, 3, 4));
    rc = rcA.GetRECT();
    SL_ASSERT(rc == rcA);
    SL_ASSERT(rcA.GetRECTPtr()->right == 600);

    // Offsets by points and back.
    rc = rcA;
    rc += PointCLASS(-50, 25);
    SL_ASSERT(rc == RectCLASS(250, 125, 550, 325));
    rc -= PointCLASS(-50, 25);
    SL_ASSERT(rc == rcA);

    // Scaling.
    rc *= 2;
    SL_ASSERT(rc == RectCLASS(300, 100, 900, 500));
    rc /= 2;
    SL_ASSERT(rc == rcA);
    // Division by 0 is checked while the rectangle still equals rcA, since the multiplication by 0
    // that follows discards its extent.
    rc /= 0;
    SL_ASSERT(rc == rcA);
    rc *= 0;
    SL_ASSERT(rc == RectCLASS(300, 100, 300, 100));

    // Intersection.
    RectCLASS rcF(-75, -100, -25, 100);
    rc = rcF;
    SL_ASSERT(rc.Intersect(rcE));
    SL_ASSERT(rc == RectCLASS(-50, -50, -25, 100));
    SL_ASSERT(rcE == RectCLASS(-50, -50, 200, 150));
    SL_ASSERT((rcF & rcE) == RectCLASS(-50, -50, -25, 100));
    rc = rcE;
    SL_ASSERT(!rc.Intersect(rcA));
    SL_ASSERT(rc.IsNull());
    rc = rcA;
    rc &= rcZero;
    SL_ASSERT(rc.IsNull());

    // Union.
    rc = rcF;
    SL_ASSERT(rc.Union(rcE));
    SL_ASSERT(rc == RectCLASS(-75, -100, 200, 150));
    SL_ASSERT((rcF | rcE) == RectCLASS(-75, -100, 200, 150));
    rc = rcA;
    rc |= rcZero;
    SL_ASSERT(rc == rcA);
    rc = rcZero;
    SL_ASSERT(rc.Union(rcA));
    SL_ASSERT(rc == rcA);
    rc = rcZero;
    SL_ASSERT(!rc.Union(rcZero));
    SL_ASSERT(rc.IsNull());
    SL_ASSERT((rcZero | rcZero).IsNull());

    // Sizes.
    rc = rcA;
    SL_ASSERT(rc.GetWidth() == 300 && rc.GetHeight() == 200);
    SL_ASSERT(rc.GetSize() == SizeCLASS(300, 200));
    rc.SetWidth(10);
    rc.SetHeight(20);
    SL_ASSERT(rc == RectCLASS(300, 100, 310, 120));
    rc.SetSize(SizeCLASS(300, 200));
    SL_ASSERT(rc == rcA);
    SL_ASSERT(RectCLASS(SizeCLASS(7, 8)) == RectCLASS(0, 0, 7, 8));

    // Corners, points and the centre.
    SL_ASSERT(rcA.GetUpperLeft() == PointCLASS(300, 100));
    SL_ASSERT(rcA.GetUpperRight() == PointCLASS(600, 100));
    SL_ASSERT(rcA.GetLowerLeft() == PointCLASS(300, 300));
    SL_ASSERT(rcA.GetLowerRight() == PointCLASS(600, 300));
    SL_ASSERT(rcA.IsPtInRect(rcA.GetUpperLeft()));
    SL_ASSERT(!rcA.IsPtInRect(rcA.GetUpperRight()));
    SL_ASSERT(!rcA.IsPtInRect(rcA.GetLowerLeft()));
    SL_ASSERT(!rcA.IsPtInRect(rcA.GetLowerRight()));
    SL_ASSERT(rcA.IsPtInRect(PointCLASS(300, 200)));
    SL_ASSERT(!rcA.IsPtInRect(PointCLASS(200, -400)));
    SL_ASSERT(rcA.GetCenter() == PointCLASS(450, 200));
    // The middle of an odd extent is truncated, 2.5 to 2.
    SL_ASSERT(RectCLASS(0, 0, 5, 5).GetCenter() == PointCLASS(2, 2));
    // Lacking one dimension is enough to be empty, but a rectangle with nonzero edges is not null.
    SL_ASSERT(RectCLASS(5, 5, 5, 9).IsEmpty() && !RectCLASS(5, 5, 5, 9).IsNull());

    // Areas and edges.
    SL_ASSERT(!rcA.IsBiggerArea(rcA) && !rcA.IsSmallerArea(rcA));
    SL_ASSERT(rcA.IsEqualArea(RectCLASS(0, 0, 300, 200)));
    // The areas compared are 300 x 200 = 60000 and 100 x 300 = 30000.
    SL_ASSERT(rcA.IsBiggerArea(rcB) && rcB.IsSmallerArea(rcA));
    SL_ASSERT(rcD.IsLeftOf(rcA) && !rcA.IsLeftOf(rcD));
    SL_ASSERT(rcA.IsRightOf(rcD) && !rcD.IsRightOf(rcA));
    SL_ASSERT(rcC.IsAbove(rcA) && rcA.IsBelow(rcC));
    SL_ASSERT(rcA > rcD && !(rcD > rcA));
    SL_ASSERT(rcA.GetArea() == rcA.GetWidth() * rcA.GetHeight());
    SL_ASSERT(rcE.GetArea() == rcE.GetWidth() * rcE.GetHeight());

    // Containment.
    RectCLASS rcOuter(10, 10, 20, 20);
    SL_ASSERT(RectCLASS(10, 10, 20, 20).IsInsideOf(rcOuter));
    SL_ASSERT(RectCLASS(11, 11, 19, 19).IsInsideOf(rcOuter));
    SL_ASSERT(!RectCLASS(10, 10, 21, 21).IsInsideOf(rcOuter));
    SL_ASSERT(!RectCLASS(9, 10, 20, 20).IsInsideOf(rcOuter));

    // Inflate forth and back.
    rc = rcA;
    rc.Inflate(SizeCLASS(5, 4));
    SL_ASSERT(rc.GetWidth() == 310 && rc.GetHeight() == 208);
    // Both sides moved equally: (295 + 605) / 2 is still 450.
    SL_ASSERT(rc.GetCenter() == rcA.GetCenter());
    rc.Inflate(SizeCLASS(-5, -4));
    SL_ASSERT(rc == rcA);
    rc.Set(0, 0, 10, 10);
    rc.Inflate(SizeCLASS(-5, 0));
    SL_ASSERT(rc.IsNull());

    // Capturing points.
    PointCLASS pt(25, 25);
    RectCLASS(0, 0, 10, 10).CapturePoint(pt);
    SL_ASSERT(pt == PointCLASS(9, 9));
    pt.Set(25, 25);
    rcZero.CapturePoint(pt);
    SL_ASSERT(pt == PointCLASS(0, 0));

    // Moves.
    rc.Set(15, 15, 40, 40);
    SL_ASSERT(rc.MoveToOrigin() == RectCLASS(0, 0, 25, 25));
    rc = rcA;
    rc.Offset(SizeCLASS(-300, -100));
    SL_ASSERT(rc.IsNormal());
    rc.Offset(SizeCLASS(300, 100));
    SL_ASSERT(rc == rcA);

    // Each corner move must keep the size, and each is reversed with rcA's own corner, so the next
    // one starts from rcA again.
    const PointCLASS ptTo(100, 100);
    rc.MoveTo(ptTo);
    SL_ASSERT(rc.GetUpperLeft() == ptTo && rc.GetSize() == rcA.GetSize());
    rc.MoveTo(rcA.GetUpperLeft());
    SL_ASSERT(rc == rcA);
    rc.MoveUpperRightTo(ptTo);
    SL_ASSERT(rc.GetUpperRight() == ptTo && rc.GetSize() == rcA.GetSize());
    rc.MoveUpperRightTo(rcA.GetUpperRight());
    SL_ASSERT(rc == rcA);
    rc.MoveLowerLeftTo(ptTo);
    SL_ASSERT(rc.GetLowerLeft() == ptTo && rc.GetSize() == rcA.GetSize());
    rc.MoveLowerLeftTo(rcA.GetLowerLeft());
    SL_ASSERT(rc == rcA);
    rc.MoveLowerRightTo(ptTo);
    SL_ASSERT(rc.GetLowerRight() == ptTo && rc.GetSize() == rcA.GetSize());
    rc.MoveLowerRightTo(rcA.GetLowerRight());
    SL_ASSERT(rc == rcA);

    // The stored round trip, when a database is current.
    if (StashRoundTripCLASS::HaveDatabase()) {
        RectCLASS rcBack;
        RectCLASS rcChangedBack;
        Boolean   fGone = FALSE;
        // When the round trip itself fails there is nothing to compare, and the test answers
        // FALSE.
        if (!StashRoundTripCLASS::Run(rcA, rcE, rcBack, rcChangedBack, fGone))
            return FALSE;
        SL_ASSERT(rcBack == rcA);
        SL_ASSERT(rcChangedBack == rcE);
        SL_ASSERT(fGone);
    }
    return TRUE;
}
