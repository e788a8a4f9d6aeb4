/*
 * Keeps an area in up to two forms, a GDI region for drawing and a second one for pictures, and
 * converts between them only when a call needs the other. m_eCurrent tells which form holds the
 * true shape, and the other may be stale until it is rebuilt. Operations on two regions first
 * agree on a form through m_CommonForm, change this region's shape in place and then mark that
 * form as the only current one. The handles and this mark also change in const methods, so even
 * reading calls may convert. ClipCLASS wraps one region and forwards its operators to it.
 */
#include "lib/platform/RegionCLASS.h"

#include "lib/core/AssertFailed.h"

namespace {

host::RECT ToRect(const RectCLASS& rc)
{
    return {rc.Left(), rc.Top(), rc.Right(), rc.Bottom()};
}

RectCLASS FromRect(const host::RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

RegionCLASS::RegionCLASS(const RectCLASS& rc)
{
    Set(rc);
}

RegionCLASS::RegionCLASS(const RegionCLASS& rgn) : RootCLASS()
{
    // The members start in their null state, which m_Copy relies on when it clears the target
    // first.
    m_Copy(rgn);
}

RegionCLASS::RegionCLASS(const tOrderedSeq<RectCLASS>& seqRects)
{
    for (SeqPos pos = seqRects.GetFirstPos(); pos != seqRects.NullPos(); pos = seqRects.GetNextPos(pos))
        Add(seqRects.GetAtPos(pos));
}

// Takes over the handle itself, not a copy of its shape. With bOwn FALSE the handle is not deleted
// here, and the caller has to keep it alive while this object uses it.
RegionCLASS::RegionCLASS(HRGN hRegion, Boolean bOwn)
    : m_bOwnHRGN(bOwn), m_hRegion(hRegion), m_eCurrent(Current_Windows)
{
}

RegionCLASS::RegionCLASS(RgnHandle hQtmlRgn, Boolean bOwn)
    : m_bOwnQtmlRgn(bOwn), m_hQtmlRgn(hQtmlRgn), m_eCurrent(Current_Qtml)
{
}

RegionCLASS::~RegionCLASS()
{
    m_Release();
}

// Lets go of both handles, releasing the owned ones, and returns to the
// null state of a new region.
void RegionCLASS::m_Release() const
{
    // A borrowed handle is forgotten but not deleted. Resetting the fields afterwards makes a
    // second call do nothing.
    if (m_hRegion != 0 && m_bOwnHRGN && !host::DeleteGdiRegion(m_hRegion))
        AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)m_hRegion)", __FILE__, __LINE__);
    if (m_hQtmlRgn != RgnHandle::None && m_bOwnQtmlRgn)
        host::DisposeQdRegion(m_hQtmlRgn);
    m_hRegion = 0;
    m_hQtmlRgn = RgnHandle::None;
    m_bOwnHRGN = TRUE;
    m_bOwnQtmlRgn = TRUE;
    m_eCurrent = Current_Both;
}

// Drops the GDI region in either case. The picture region is emptied but its handle kept, so that
// a following Set can fill it again; bRelease gives up that handle too.
void RegionCLASS::Clear(Boolean bRelease)
{
    if (m_hRegion != 0 && m_bOwnHRGN && !host::DeleteGdiRegion(m_hRegion))
        AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)m_hRegion)", __FILE__, __LINE__);
    m_hRegion = 0;
    m_bOwnHRGN = TRUE;
    if (host::Region* pQd = host::QdRegion(m_hQtmlRgn))
        pQd->Clear();
    if (bRelease) {
        if (m_hQtmlRgn != RgnHandle::None && m_bOwnQtmlRgn)
            host::DisposeQdRegion(m_hQtmlRgn);
        m_hQtmlRgn = RgnHandle::None;
        m_bOwnQtmlRgn = TRUE;
    }
    // With this mark IsNull looks at the HRGN alone, so the region counts as null even when an
    // emptied picture handle was kept.
    m_eCurrent = Current_Both;
}

// TRUE means that the picture handle leads to a real shape, which Set and CreateElliptical use
// without a further test.
Boolean RegionCLASS::m_NewQtmlIfNone()
{
    if (m_hQtmlRgn == RgnHandle::None) {
        m_hQtmlRgn = host::NewQdRegion();
        m_bOwnQtmlRgn = TRUE;
    }
    return host::QdRegion(m_hQtmlRgn) != nullptr;
}

// Unlike Clear, this leaves a region that is empty but not null, since a picture handle exists and
// is marked current.
void RegionCLASS::MakeEmpty()
{
    Clear(FALSE);
    m_NewQtmlIfNone();
    m_eCurrent = Current_Qtml;
}

Boolean RegionCLASS::IsNull() const
{
    if (m_eCurrent == Current_Qtml)
        return m_hQtmlRgn == RgnHandle::None;
    return m_hRegion == 0;
}

// The shape that single-region operations read: the picture form unless
// only the drawing form is current.
host::Region* RegionCLASS::m_OneShape() const
{
    // When both forms are current they hold the same shape, and the picture form is taken. Offset
    // makes the same choice.
    return m_Shape(m_eCurrent == Current_Windows ? Form::Windows : Form::Qtml);
}

host::Region* RegionCLASS::m_Shape(Form form) const
{
    // Does not look at m_eCurrent, so it can return a stale shape; the caller must pick a current
    // form. The result may be null.
    return form == Form::Windows ? host::GdiRegion(m_hRegion) : host::QdRegion(m_hQtmlRgn);
}

RectCLASS RegionCLASS::GetBoundRect() const
{
    // A region without a shape gives a default rectangle.
    const host::Region* pShape = m_OneShape();
    return pShape ? FromRect(pShape->Extents()) : RectCLASS();
}

Boolean RegionCLASS::IsPtInRgn(const PointCLASS& pt) const
{
    // This test comes first because a null region may have no shape to ask.
    if (IsEmpty())
        return FALSE;
    return m_OneShape()->Contains(pt.X(), pt.Y());
}

Boolean RegionCLASS::IsRectInRgn(const RectCLASS& rc) const
{
    if (IsEmpty())
        return FALSE;
    return m_OneShape()->Overlaps(ToRect(rc));
}

void RegionCLASS::m_MakeWindowsForm() const
{
    // Builds a new GDI region from the picture shape, or an empty one when there is none. An old
    // HRGN is deleted if owned and merely replaced if borrowed; the new one is owned. Callers must
    // set m_eCurrent to Current_Both themselves.
    const host::Region* pQd = host::QdRegion(m_hQtmlRgn);
    if (m_hRegion != 0 && m_bOwnHRGN && !host::DeleteGdiRegion(m_hRegion))
        AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)m_hRegion)", __FILE__, __LINE__);
    m_hRegion = host::CreateGdiRegion(pQd ? *pQd : host::Region());
    m_bOwnHRGN = TRUE;
}

void RegionCLASS::m_MakeQtmlForm() const
{
    // An existing picture handle is refilled in place and keeps its ownership flag; only a handle
    // created by this call becomes owned.
    const Boolean bHad = m_hQtmlRgn != RgnHandle::None;
    m_hQtmlRgn = GetRegionData(m_hRegion, m_hQtmlRgn);
    if (!bHad)
        m_bOwnQtmlRgn = TRUE;
}

// Copies the shape of a GDI region into the given picture region, creating one when the handle is
// None. The caller has to dispose of a handle created here.
RgnHandle RegionCLASS::GetRegionData(HRGN hRegion, RgnHandle hQtmlRgn)
{
    if (hQtmlRgn == RgnHandle::None)
        hQtmlRgn = host::NewQdRegion();
    host::Region* pTarget = host::QdRegion(hQtmlRgn);
    if (pTarget == nullptr)
        return hQtmlRgn;
    // An HRGN that leads to no region empties the target, so no old shape is left in it.
    const host::Region* pSource = host::GdiRegion(hRegion);
    *pTarget = pSource ? *pSource : host::Region();
    return hQtmlRgn;
}

// Finds a form that is current in both regions. Only this region is ever converted, the argument
// never: if this one is current only as a picture and the other only as a GDI region, this one
// gains a GDI form, and the reverse case works likewise.
RegionCLASS::Form RegionCLASS::m_CommonForm(const RegionCLASS& rgn) const
{
    if (m_eCurrent == Current_Qtml && rgn.m_eCurrent == Current_Windows) {
        m_MakeWindowsForm();
        m_eCurrent = Current_Both;
    } else if (m_eCurrent == Current_Windows && rgn.m_eCurrent == Current_Qtml) {
        m_MakeQtmlForm();
        m_eCurrent = Current_Both;
    }
    // The GDI form wins only if both regions have it current and at least one has nothing else.
    // Two regions current in both forms therefore meet in the picture form.
    const bool bWindows = m_eCurrent != Current_Qtml && rgn.m_eCurrent != Current_Qtml &&
                          (m_eCurrent == Current_Windows || rgn.m_eCurrent == Current_Windows);
    return bWindows ? Form::Windows : Form::Qtml;
}

Boolean RegionCLASS::operator==(const RegionCLASS& rgn) const
{
    // Emptiness is settled before shapes are fetched, so a null region equals an empty one
    // whatever form either is in.
    const Boolean bEmpty = IsEmpty();
    const Boolean bOtherEmpty = rgn.IsEmpty();
    if (bEmpty || bOtherEmpty)
        return bEmpty == bOtherEmpty;
    const Form          form = m_CommonForm(rgn);
    const host::Region* pMine = m_Shape(form);
    const host::Region* pOther = rgn.m_Shape(form);
    return pMine && pOther && *pMine == *pOther;
}

HRGN RegionCLASS::GetHRGN() const
{
    // Converts at the first request and marks both forms current, so a repeated call returns the
    // same handle until the shape changes. A null region is marked Current_Both and gives 0.
    if (m_eCurrent == Current_Qtml) {
        m_MakeWindowsForm();
        m_eCurrent = Current_Both;
    }
    return m_hRegion;
}

RgnHandle RegionCLASS::GetQtmlRgn() const
{
    // The mirror of GetHRGN: a shape held only in GDI form is copied to the picture form first.
    if (m_eCurrent == Current_Windows) {
        m_MakeQtmlForm();
        m_eCurrent = Current_Both;
    }
    return m_hQtmlRgn;
}

Boolean RegionCLASS::Set(const RectCLASS& rc)
{
    // FALSE keeps the picture handle for reuse just below; the old HRGN is gone, so the picture
    // form is the only current one afterwards.
    Clear(FALSE);
    if (!m_NewQtmlIfNone())
        return FALSE;
    host::QdRegion(m_hQtmlRgn)->SetRect(ToRect(rc));
    m_eCurrent = Current_Qtml;
    return TRUE;
}

RegionCLASS& RegionCLASS::operator=(const RectCLASS& rc)
{
    Set(rc);
    return *this;
}

Boolean RegionCLASS::CreateElliptical(const RectCLASS& rc)
{
    // Same steps as Set for a rectangle, with an ellipse as the shape.
    Clear(FALSE);
    if (!m_NewQtmlIfNone())
        return FALSE;
    *host::QdRegion(m_hQtmlRgn) = host::Region::Ellipse(ToRect(rc));
    m_eCurrent = Current_Qtml;
    return TRUE;
}

Boolean RegionCLASS::Set(const tOrderedSeq<RectCLASS>& seqRects)
{
    Clear(FALSE);
    // Each rectangle is united with what is there so far, so overlaps and order do not matter. An
    // empty sequence leaves a null region and still returns TRUE.
    for (SeqPos pos = seqRects.GetFirstPos(); pos != seqRects.NullPos(); pos = seqRects.GetNextPos(pos))
        Add(seqRects.GetAtPos(pos));
    return TRUE;
}

RegionCLASS& RegionCLASS::operator=(const tOrderedSeq<RectCLASS>& seqRects)
{
    Set(seqRects);
    return *this;
}

RegionCLASS& RegionCLASS::operator=(const RegionCLASS& rgn)
{
    m_Copy(rgn);
    return *this;
}

void RegionCLASS::m_Copy(const RegionCLASS& rgn)
{
    // Clearing below would destroy the source if both were the same object.
    if (&rgn == this)
        return;
    Clear(FALSE);
    // The copy of any empty region ends up null, even when the source was empty but not null.
    if (rgn.IsEmpty())
        return;
    // Gives this region a picture shape of its own, so that the shape is copied and no handle is
    // shared. If the source is current only in GDI form, m_CommonForm then creates a GDI region
    // here to receive it.
    MakeEmpty();
    const Form form = m_CommonForm(rgn);
    *m_Shape(form) = *rgn.m_Shape(form);
    m_eCurrent = form == Form::Windows ? Current_Windows : Current_Qtml;
}

Boolean RegionCLASS::Intersect(const RegionCLASS& rgn)
{
    // Nothing can be left when either side is empty, so the result is the null state and FALSE.
    if (IsEmpty() || rgn.IsEmpty()) {
        Clear(FALSE);
        return FALSE;
    }
    const Form    form = m_CommonForm(rgn);
    host::Region* pShape = m_Shape(form);
    pShape->Intersect(*rgn.m_Shape(form));
    // Only the form that was changed is valid now. Leaving Current_Both here would let GetHRGN or
    // GetQtmlRgn hand out the shape from before the operation.
    m_eCurrent = form == Form::Windows ? Current_Windows : Current_Qtml;
    return !pShape->IsEmpty();
}

Boolean RegionCLASS::Add(const RegionCLASS& rgn)
{
    // Nothing to unite with yet, so the other region is simply copied; this is how the first
    // rectangle of a sequence gets in.
    if (IsEmpty()) {
        if (rgn.IsEmpty()) {
            Clear(FALSE);
            return FALSE;
        }
        m_Copy(rgn);
        return TRUE;
    }
    // This region is not empty here, so adding nothing keeps it as it is, and TRUE still means
    // that the result has area.
    if (rgn.IsEmpty())
        return TRUE;
    const Form    form = m_CommonForm(rgn);
    host::Region* pShape = m_Shape(form);
    pShape->Union(*rgn.m_Shape(form));
    m_eCurrent = form == Form::Windows ? Current_Windows : Current_Qtml;
    return !pShape->IsEmpty();
}

Boolean RegionCLASS::Subtract(const RegionCLASS& rgn)
{
    // Taking from nothing, or taking nothing away, changes no shape and converts no form; the
    // result tells whether this region has area.
    if (IsEmpty() || rgn.IsEmpty())
        return !IsEmpty();
    const Form    form = m_CommonForm(rgn);
    host::Region* pShape = m_Shape(form);
    pShape->Subtract(*rgn.m_Shape(form));
    m_eCurrent = form == Form::Windows ? Current_Windows : Current_Qtml;
    return !pShape->IsEmpty();
}

RegionCLASS& RegionCLASS::operator&=(const RegionCLASS& rgn)
{
    Intersect(rgn);
    return *this;
}

RegionCLASS& RegionCLASS::operator&=(const RectCLASS& rc)
{
    Intersect(rc);
    return *this;
}

RegionCLASS& RegionCLASS::operator|=(const RegionCLASS& rgn)
{
    Add(rgn);
    return *this;
}

RegionCLASS& RegionCLASS::operator|=(const RectCLASS& rc)
{
    Add(rc);
    return *this;
}

RegionCLASS& RegionCLASS::operator-=(const RegionCLASS& rgn)
{
    Subtract(rgn);
    return *this;
}

RegionCLASS& RegionCLASS::operator-=(const RectCLASS& rc)
{
    Subtract(rc);
    return *this;
}

// Works on a copy, so neither operand's shape changes; the other binary operators do the same.
RegionCLASS RegionCLASS::operator&(const RegionCLASS& rgn) const
{
    RegionCLASS rgnResult(*this);
    rgnResult &= rgn;
    return rgnResult;
}

RegionCLASS RegionCLASS::operator|(const RegionCLASS& rgn) const
{
    RegionCLASS rgnResult(*this);
    rgnResult |= rgn;
    return rgnResult;
}

RegionCLASS RegionCLASS::operator-(const RegionCLASS& rgn) const
{
    RegionCLASS rgnResult(*this);
    rgnResult -= rgn;
    return rgnResult;
}

RegionCLASS RegionCLASS::operator-(const RectCLASS& rc) const
{
    RegionCLASS rgnResult(*this);
    rgnResult -= rc;
    return rgnResult;
}

void RegionCLASS::Offset(LONG lDx, LONG lDy)
{
    // Only one form is moved, even when both are current, so the mark must narrow to that form. A
    // region without a shape stays as it is.
    const Form form = m_eCurrent == Current_Windows ? Form::Windows : Form::Qtml;
    if (host::Region* pShape = m_Shape(form)) {
        pShape->Offset(lDx, lDy);
        m_eCurrent = form == Form::Windows ? Current_Windows : Current_Qtml;
    }
}

void RegionCLASS::Normalize()
{
    // Moves the top left corner of the bounding box to the origin: a box of (5, 7, 15, 27) is
    // shifted by -5 and -7 to (0, 0, 10, 20). Negating in unsigned arithmetic avoids signed
    // overflow for the smallest LONG.
    const RectCLASS rcBound = GetBoundRect();
    if (!rcBound.IsNormal())
        Offset(static_cast<LONG>(0u - static_cast<ULONG>(rcBound.Left())),
               static_cast<LONG>(0u - static_cast<ULONG>(rcBound.Top())));
}

Boolean RegionCLASS::Test()
{
    SelfCheckCLASS check;
    RegionCLASS    rgnNull;
    check(rgnNull.IsNull() && rgnNull.IsEmpty() && rgnNull.IsNormal(), "a new region is null, empty and normal");
    check(rgnNull.GetHRGN() == 0, "a null region has no HRGN");
    RegionCLASS rgnUnion(RectCLASS(10, 10, 20, 20));
    rgnUnion |= RectCLASS(30, 5, 40, 15);
    rgnUnion |= RectCLASS(0, 12, 5, 50);
    // Left 0 and bottom 50 come from the third rectangle, top 5 and right 40 from the second.
    check(rgnUnion.GetBoundRect() == RectCLASS(0, 5, 40, 50), "the union's box is the box of its rectangles");
    // (25, 12) lies inside the box but in the gap between x = 20 and x = 30, so the test must use
    // the shape and not the box.
    check(!rgnUnion.IsPtInRgn(PointCLASS(25, 12)) && rgnUnion.IsPtInRgn(PointCLASS(35, 6)), "point test");
    RegionCLASS rgnMoved(RectCLASS(5, 7, 15, 27));
    check(!rgnMoved.IsNormal(), "a rectangle away from the origin is not normal");
    rgnMoved.Normalize();
    check(rgnMoved.IsNormal() && rgnMoved == RectCLASS(0, 0, 10, 20), "normalising moves to the origin");
    // Intersect goes through Clear, which is why the result is null and not just empty.
    check(!rgnMoved.Intersect(rgnNull) && rgnMoved.IsNull(), "intersecting with an empty region empties");
    return check.Ok();
}

// Clips

ClipCLASS& ClipCLASS::operator=(const ClipCLASS& clip)
{
    // The region is copied by shape, so the two clips share no handle and can change separately.
    if (this != &clip)
        m_rgn = clip.m_rgn;
    return *this;
}

ClipCLASS& ClipCLASS::operator=(const RectCLASS& rc)
{
    m_rgn = rc;
    return *this;
}

// Replaces the clip by the union of the rectangles; an empty sequence leaves a null region.
ClipCLASS& ClipCLASS::operator=(const tOrderedSeq<RectCLASS>& seqRects)
{
    m_rgn = seqRects;
    return *this;
}

ClipCLASS& ClipCLASS::operator=(const RegionCLASS& rgn)
{
    m_rgn = rgn;
    return *this;
}

// The region's own rules for empty operands apply: a clip that is empty so far becomes a copy of
// the other.
ClipCLASS& ClipCLASS::operator|=(const ClipCLASS& clip)
{
    m_rgn |= clip.m_rgn;
    return *this;
}

ClipCLASS& ClipCLASS::operator|=(const RectCLASS& rc)
{
    m_rgn |= rc;
    return *this;
}

ClipCLASS& ClipCLASS::operator&=(const ClipCLASS& clip)
{
    m_rgn &= clip.m_rgn;
    return *this;
}

ClipCLASS& ClipCLASS::operator&=(const RectCLASS& rc)
{
    m_rgn &= rc;
    return *this;
}

ClipCLASS& ClipCLASS::operator-=(const ClipCLASS& clip)
{
    m_rgn -= clip.m_rgn;
    return *this;
}

ClipCLASS& ClipCLASS::operator-=(const RectCLASS& rc)
{
    m_rgn -= rc;
    return *this;
}

// Like the region's binary operators, the ones below change a copy and return it, so a clip can be
// combined without being altered.
ClipCLASS ClipCLASS::operator|(const ClipCLASS& clip) const
{
    ClipCLASS clipResult(*this);
    clipResult |= clip;
    return clipResult;
}

ClipCLASS ClipCLASS::operator|(const RectCLASS& rc) const
{
    ClipCLASS clipResult(*this);
    clipResult |= rc;
    return clipResult;
}

ClipCLASS ClipCLASS::operator&(const ClipCLASS& clip) const
{
    ClipCLASS clipResult(*this);
    clipResult &= clip;
    return clipResult;
}

ClipCLASS ClipCLASS::operator&(const RectCLASS& rc) const
{
    ClipCLASS clipResult(*this);
    clipResult &= rc;
    return clipResult;
}

ClipCLASS ClipCLASS::operator-(const ClipCLASS& clip) const
{
    ClipCLASS clipResult(*this);
    clipResult -= clip;
    return clipResult;
}

// Cutting a rectangle out of the middle leaves a frame, which the region can hold although it is
// no single rectangle.
ClipCLASS ClipCLASS::operator-(const RectCLASS& rc) const
{
    ClipCLASS clipResult(*this);
    clipResult -= rc;
    return clipResult;
}
