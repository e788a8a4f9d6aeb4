/*
 * Holds a rectangle as one WmRect, m_rc, and computes width, height, area, centre and corners from
 * it on each call, so a change made through an edge reference or GetRECTPtr shows at once. Offsets
 * and the corner moves go through m_MoveBy, which shifts opposite edges by the same amount and so
 * keeps the size. SetWidth, SetHeight and SetSize keep the upper left corner and move the right or
 * bottom edge instead. The combining operators are thin wrappers over Intersect and Union.
 */
#pragma once

#include <algorithm>

#include "lib/core/PlatformGeometry.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/SizeCLASS.h"
#include "lib/core/StashableCLASS.h"
#include "lib/core/Wrap32.h"

// A rectangle of four signed 32-bit edges (left, top, right, bottom), laid
// out as the window manager's rectangle; right and bottom lie outside it.
// Any four edges are kept as given (nothing reorders them); arithmetic wraps
// in 32 bits. A plain value owned by whoever holds it. Stored in a record as
// 16 bytes: left, top, right, bottom, big-endian.
class RectCLASS : public StashableCLASS {
public:
    constexpr RectCLASS() = default;
    constexpr RectCLASS(LONG left, LONG top, LONG right, LONG bottom) : m_rc{left, top, right, bottom} {}
    constexpr RectCLASS(const RectCLASS&) = default;
    explicit constexpr RectCLASS(const WmRect& rc) : m_rc(rc) {}
    // Sign-extends each 16-bit edge.
    explicit constexpr RectCLASS(const MediaRect16& rc) : m_rc{rc.left, rc.top, rc.right, rc.bottom} {}
    // The points are not sorted: if ptLowerRight lies left of or above ptUpperLeft, the edges stay
    // reversed.
    RectCLASS(const PointCLASS& ptUpperLeft, const PointCLASS& ptLowerRight)
        : m_rc{ptUpperLeft.X(), ptUpperLeft.Y(), ptLowerRight.X(), ptLowerRight.Y()}
    {
    }
    // (10, 20) with a size of 30 by 40 gives the edges 10, 20, 40, 60.
    RectCLASS(const PointCLASS& ptUpperLeft, const SizeCLASS& siz)
        : m_rc{ptUpperLeft.X(), ptUpperLeft.Y(), qfWrapAdd(ptUpperLeft.X(), siz.Width()),
               qfWrapAdd(ptUpperLeft.Y(), siz.Height())}
    {
    }
    // Explicit, so a size passed where a rectangle is expected does not silently become one at the
    // origin.
    explicit RectCLASS(const SizeCLASS& siz) : m_rc{0, 0, siz.Width(), siz.Height()} {}

    Boolean Test() override;
    ~RectCLASS() override;
    void  StashWrite(StashStreamCLASS* pStream, ULONG ulTag) const override;
    void  StashRead(StashStreamCLASS* pStream, ULONG ulTag, ULONG ulReserved = 0) override;
    ULONG GetStashSize(ULONG ulReserved = 0) const override;

    // Setting and assigning.
    void Set(LONG left, LONG top, LONG right, LONG bottom) { m_rc = {left, top, right, bottom}; }
    void Set(const PointCLASS& ptUpperLeft, const PointCLASS& ptLowerRight) { *this = RectCLASS(ptUpperLeft, ptLowerRight); }
    void Set(const PointCLASS& ptUpperLeft, const SizeCLASS& siz) { *this = RectCLASS(ptUpperLeft, siz); }
    // Also drops the old position; SetSize is the one that keeps it.
    void Set(const SizeCLASS& siz) { m_rc = {0, 0, siz.Width(), siz.Height()}; }
    void Set(const WmRect& rc) { m_rc = rc; }
    void Set(const MediaRect16& rc) { m_rc = {rc.left, rc.top, rc.right, rc.bottom}; }
    void Set(const RectCLASS& rc) { m_rc = rc.m_rc; }

    RectCLASS& operator=(const RectCLASS& rc)
    {
        if (this != &rc)
            m_rc = rc.m_rc;
        return *this;
    }
    RectCLASS& operator=(const WmRect& rc)
    {
        m_rc = rc;
        return *this;
    }
    // Moves the rectangle to the origin as well as resizing it, as Set(siz) does.
    RectCLASS& operator=(const SizeCLASS& siz)
    {
        Set(siz);
        return *this;
    }
    RectCLASS& SetEmpty()
    {
        m_rc = {0, 0, 0, 0};
        return *this;
    }

    // Edges and derived values.
    LONG  Left() const { return m_rc.left; }
    LONG  Top() const { return m_rc.top; }
    LONG  Right() const { return m_rc.right; }
    LONG  Bottom() const { return m_rc.bottom; }
    // The non-const edge accessors refer into m_rc. Writing one edge leaves the opposite one in
    // place, so the size changes, and the reference lasts only as long as the rectangle.
    LONG& Left() { return m_rc.left; }
    LONG& Top() { return m_rc.top; }
    LONG& Right() { return m_rc.right; }
    LONG& Bottom() { return m_rc.bottom; }

    // Subtracts as unsigned, so any pair of edges has a defined result. Reversed edges give a huge
    // width: left 10 and right 4 give 4294967290, where GetSize gives -6.
    ULONG     GetWidth() const { return static_cast<ULONG>(m_rc.right) - static_cast<ULONG>(m_rc.left); }
    ULONG     GetHeight() const { return static_cast<ULONG>(m_rc.bottom) - static_cast<ULONG>(m_rc.top); }
    SizeCLASS GetSize() const { return {qfWrapSub(m_rc.right, m_rc.left), qfWrapSub(m_rc.bottom, m_rc.top)}; }
    // Keeps the low 32 bits of the product: 65536 by 65536 gives 0.
    ULONG     GetArea() const { return GetHeight() * GetWidth(); }

    PointCLASS GetUpperLeft() const { return {m_rc.left, m_rc.top}; }
    PointCLASS GetUpperRight() const { return {m_rc.right, m_rc.top}; }
    PointCLASS GetLowerLeft() const { return {m_rc.left, m_rc.bottom}; }
    PointCLASS GetLowerRight() const { return {m_rc.right, m_rc.bottom}; }
    // Odd sizes round down: the width and height are halved without sign.
    PointCLASS GetCenter() const
    {
        // Halving the unsigned width copes with spans too wide for a LONG: left -2000000000 and
        // right 2000000000 give a width of 4000000000, half of it 2000000000, and a centre at 0.
        return {qfWrapAdd(m_rc.left, static_cast<LONG>(GetWidth() >> 1)),
                qfWrapAdd(m_rc.top, static_cast<LONG>(GetHeight() >> 1))};
    }

    // Points at the stored edges themselves, so a callee that fills the WmRect changes this
    // rectangle directly.
    WmRect*       GetRECTPtr() { return &m_rc; }
    const WmRect* GetRECTPtr() const { return &m_rc; }
    WmRect        GetRECT() const { return m_rc; }
    // The low 16 bits of each edge; edges outside the 16-bit range wrap.
    MediaRect16 GetQdRect() const
    {
        // The order here is top, left, bottom, right, unlike WmRect's left first; using WmRect's
        // order would exchange x and y without a compile error. An edge of 70000 comes out as
        // 4464.
        return {static_cast<SHORT>(m_rc.top), static_cast<SHORT>(m_rc.left), static_cast<SHORT>(m_rc.bottom),
                static_cast<SHORT>(m_rc.right)};
    }

    // Changing size and position.
    void SetWidth(ULONG ulWidth) { m_rc.right = qfWrapAdd(m_rc.left, static_cast<LONG>(ulWidth)); }
    void SetHeight(ULONG ulHeight) { m_rc.bottom = qfWrapAdd(m_rc.top, static_cast<LONG>(ulHeight)); }
    void SetSize(const SizeCLASS& siz)
    {
        m_rc.right = qfWrapAdd(m_rc.left, siz.Width());
        m_rc.bottom = qfWrapAdd(m_rc.top, siz.Height());
    }
    // Moving from (0, 0) to d makes the displacement d itself.
    void       Offset(const PointCLASS& d) { m_MoveBy(0, 0, d.X(), d.Y()); }
    void       Offset(const SizeCLASS& d) { m_MoveBy(0, 0, d.Width(), d.Height()); }
    RectCLASS& operator+=(const PointCLASS& d)
    {
        Offset(d);
        return *this;
    }
    RectCLASS& operator-=(const PointCLASS& d)
    {
        // From d to the origin is a displacement of minus d, which saves negating the point first.
        m_MoveBy(d.X(), d.Y(), 0, 0);
        return *this;
    }
    RectCLASS& MoveToOrigin()
    {
        // The new edges are all worked out before the assignment, so the old left and top are
        // still there to subtract: 10, 20, 40, 60 becomes 0, 0, 30, 40.
        m_rc = {0, 0, qfWrapSub(m_rc.right, m_rc.left), qfWrapSub(m_rc.bottom, m_rc.top)};
        return *this;
    }
    void       MoveTo(const PointCLASS& pt) { m_MoveBy(m_rc.left, m_rc.top, pt.X(), pt.Y()); }
    // Each corner move passes that corner's present place as the starting point, and the whole
    // rectangle follows. Moving the upper right of 10, 20, 40, 60 to (100, 0) shifts by 60 and
    // -20, giving 70, 0, 100, 40.
    void       MoveUpperRightTo(const PointCLASS& pt) { m_MoveBy(m_rc.right, m_rc.top, pt.X(), pt.Y()); }
    void       MoveLowerLeftTo(const PointCLASS& pt) { m_MoveBy(m_rc.left, m_rc.bottom, pt.X(), pt.Y()); }
    void       MoveLowerRightTo(const PointCLASS& pt) { m_MoveBy(m_rc.right, m_rc.bottom, pt.X(), pt.Y()); }
    void       CenterOn(const RectCLASS& rcOther);
    void       Inflate(const SizeCLASS& d);
    RectCLASS& operator*=(ULONG n);
    RectCLASS& operator/=(ULONG n);

    // Tests.
    Boolean IsEmpty() const { return m_rc.left == m_rc.right || m_rc.top == m_rc.bottom; }
    // Stricter than IsEmpty: 5, 5, 5, 9 is empty but not null. Default construction and SetEmpty
    // give the null rectangle.
    Boolean IsNull() const { return m_rc.left == 0 && m_rc.top == 0 && m_rc.right == 0 && m_rc.bottom == 0; }
    // Looks at the upper left corner alone; reversed right or bottom edges still pass.
    Boolean IsNormal() const { return m_rc.left == 0 && m_rc.top == 0; }
    // Left and top count as inside, right and bottom do not: 0, 0, 10, 10 holds (9, 9) but not
    // (10, 5). An empty or reversed rectangle holds no point.
    Boolean IsPtInRect(const PointCLASS& pt) const
    {
        return m_rc.left <= pt.X() && pt.X() < m_rc.right && m_rc.top <= pt.Y() && pt.Y() < m_rc.bottom;
    }
    // Shared edges are allowed, so a rectangle is inside itself. Empty rectangles get no special
    // treatment; their edges are compared like others.
    Boolean IsInsideOf(const RectCLASS& rcOuter) const
    {
        return m_rc.left >= rcOuter.m_rc.left && m_rc.right <= rcOuter.m_rc.right && m_rc.top >= rcOuter.m_rc.top &&
               m_rc.bottom <= rcOuter.m_rc.bottom;
    }
    Boolean IsEqual(const RectCLASS& rc) const
    {
        return m_rc.left == rc.m_rc.left && m_rc.top == rc.m_rc.top && m_rc.right == rc.m_rc.right &&
               m_rc.bottom == rc.m_rc.bottom;
    }
    Boolean operator==(const RectCLASS& rc) const { return IsEqual(rc); }
    Boolean operator!=(const RectCLASS& rc) const { return !IsEqual(rc); }
    // The area tests compare GetArea's 32-bit results, so 2 by 6 equals 3 by 4 wherever the two
    // lie.
    Boolean IsEqualArea(const RectCLASS& rc) const { return GetArea() == rc.GetArea(); }
    Boolean IsBiggerArea(const RectCLASS& rc) const { return GetArea() > rc.GetArea(); }
    Boolean IsSmallerArea(const RectCLASS& rc) const { return GetArea() < rc.GetArea(); }
    // These four tests compare one edge each and ignore overlap. A rectangle spanning 0 to 10 is
    // both left of and right of one spanning 2 to 8.
    Boolean IsLeftOf(const RectCLASS& rc) const { return m_rc.left < rc.m_rc.left; }
    Boolean IsRightOf(const RectCLASS& rc) const { return m_rc.right > rc.m_rc.right; }
    Boolean IsAbove(const RectCLASS& rc) const { return m_rc.top < rc.m_rc.top; }
    Boolean IsBelow(const RectCLASS& rc) const { return m_rc.bottom > rc.m_rc.bottom; }
    // The order in which containers of rectangles compare them: left edges.
    Boolean operator>(const RectCLASS& rc) const { return m_rc.left > rc.m_rc.left; }

    // Combining. An empty intersection is the zero rectangle; a union with an
    // empty argument leaves this rectangle as it is.
    Boolean    Intersect(const RectCLASS& rc);
    // Drops Intersect's answer; a caller that needs it should call Intersect itself.
    RectCLASS& operator&=(const RectCLASS& rc)
    {
        Intersect(rc);
        return *this;
    }
    RectCLASS operator&(const RectCLASS& rc) const
    {
        RectCLASS rcResult(*this);
        rcResult.Intersect(rc);
        return rcResult;
    }
    Boolean    Union(const RectCLASS& rc);
    RectCLASS& operator|=(const RectCLASS& rc)
    {
        Union(rc);
        return *this;
    }
    // A copy of the argument with this rectangle united into it.
    RectCLASS operator|(const RectCLASS& rc) const
    {
        // Starting from rc means that an empty left operand, being the argument of Union, leaves
        // rc as the result.
        RectCLASS rcResult(rc);
        rcResult.Union(*this);
        return rcResult;
    }

    // Moves the point to the nearest point inside the rectangle.
    void CapturePoint(PointCLASS& pt) const;

private:
    // The parameters are values, so callers may pass edges of m_rc that are about to be
    // overwritten. Adding one displacement to both opposite edges keeps their wrapped difference,
    // and so the size, even when an edge overflows.
    void m_MoveBy(LONG lFromX, LONG lFromY, LONG lToX, LONG lToY)
    {
        const LONG dx = qfWrapSub(lToX, lFromX);
        const LONG dy = qfWrapSub(lToY, lFromY);
        m_rc = {qfWrapAdd(m_rc.left, dx), qfWrapAdd(m_rc.top, dy), qfWrapAdd(m_rc.right, dx),
                qfWrapAdd(m_rc.bottom, dy)};
    }

    WmRect m_rc{0, 0, 0, 0};
};
