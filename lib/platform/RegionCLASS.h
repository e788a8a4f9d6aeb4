/*
 * Keeps areas of the plane, combines them by union, intersection and difference, and wraps such an
 * area as the clip of drawing operations. RegionCLASS holds up to two handles for one area, with a
 * mark telling which of them is current. Several rectangle overloads build a temporary region and
 * go through the region overloads, so both kinds of argument share one path. ClipCLASS holds a
 * RegionCLASS by value and has no handle of its own; its queries and named operations pass
 * straight to that region.
 */
#pragma once

#include "host/raster/RegionHandles.h"
#include "lib/containers/tOrderedSeq.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"

using host::HRGN;
using host::RgnHandle;

// An area of the plane, held as a drawing-interface region (HRGN), a
// picture-interface region (RgnHandle) or both; a form is brought up to date
// only when an operation needs it. Owns the handles it makes and those
// adopted with ownership. Queries that convert (==, the handle getters) are
// const. One thread at a time.
class RegionCLASS : public RootCLASS {
public:
    // A plain ULONG enum, so GetCurrentForm can give the mark out as a number without a cast.
    enum CurrentForm : ULONG {
        Current_Windows = 0,
        Current_Qtml = 1,
        Current_Both = 2,
    };

    RegionCLASS() = default;
    // Explicit, so a rectangle does not turn into a region unasked; the inline rectangle overloads
    // below spell the conversion out.
    explicit RegionCLASS(const RectCLASS& rc);
    RegionCLASS(const RegionCLASS& rgn);
    explicit RegionCLASS(const tOrderedSeq<RectCLASS>& seqRects);
    // With bOwn FALSE the handle stays the caller's to release; with TRUE it passes to this
    // object.
    RegionCLASS(HRGN hRegion, Boolean bOwn);
    RegionCLASS(RgnHandle hQtmlRgn, Boolean bOwn);

    Boolean Test() override;
    virtual ~RegionCLASS();

    void Clear(Boolean bRelease = FALSE);
    void MakeEmpty();

    // Queries.
    Boolean   IsNull() const;
    // Goes by the bounding rectangle, as IsNormal does, and does not tell whether a region is
    // present at all; that is the question for IsNull.
    Boolean   IsEmpty() const { return GetBoundRect().IsEmpty(); }
    RectCLASS GetBoundRect() const;
    Boolean   IsPtInRgn(const PointCLASS& pt) const;
    Boolean   IsRectInRgn(const RectCLASS& rc) const;
    Boolean   IsNormal() const { return GetBoundRect().IsNormal(); }
    // Const although it may bring a form up to date, which the mutable members allow. Two threads
    // must therefore not compare even a const region at the same time.
    Boolean   operator==(const RegionCLASS& rgn) const;
    Boolean   operator!=(const RegionCLASS& rgn) const { return !(*this == rgn); }
    // Makes and drops a whole region on each call, so a loop testing many regions against one
    // rectangle does better to build that region once.
    Boolean   operator==(const RectCLASS& rc) const { return *this == RegionCLASS(rc); }
    Boolean   operator!=(const RectCLASS& rc) const { return !(*this == rc); }
    HRGN      GetHRGN() const;
    RgnHandle GetQtmlRgn() const;
    ULONG     GetCurrentForm() const { return m_eCurrent; }

    // Shape changes.
    Boolean      Set(const RectCLASS& rc);
    Boolean      CreateRectangular(const RectCLASS& rc) { return Set(rc); }
    RegionCLASS& operator=(const RectCLASS& rc);
    Boolean      CreateElliptical(const RectCLASS& rc);
    Boolean      Set(const tOrderedSeq<RectCLASS>& seqRects);
    RegionCLASS& operator=(const tOrderedSeq<RectCLASS>& seqRects);
    RegionCLASS& operator=(const RegionCLASS& rgn);

    Boolean      Intersect(const RegionCLASS& rgn);
    // The temporary region lives until the call returns, so the rectangle gives the same Boolean
    // as an equal region would.
    Boolean      Intersect(const RectCLASS& rc) { return Intersect(RegionCLASS(rc)); }
    RegionCLASS& operator&=(const RegionCLASS& rgn);
    RegionCLASS& operator&=(const RectCLASS& rc);
    Boolean      Add(const RegionCLASS& rgn);
    Boolean      Add(const RectCLASS& rc) { return Add(RegionCLASS(rc)); }
    RegionCLASS& operator|=(const RegionCLASS& rgn);
    RegionCLASS& operator|=(const RectCLASS& rc);
    // Plus means union here, the same as |=, and moves nothing; Offset is what shifts a region.
    RegionCLASS& operator+=(const RegionCLASS& rgn) { return *this |= rgn; }
    RegionCLASS& operator+=(const RectCLASS& rc) { return *this |= rc; }
    // Answers whether the result is not empty.
    Boolean      Subtract(const RegionCLASS& rgn);
    Boolean      Subtract(const RectCLASS& rc) { return Subtract(RegionCLASS(rc)); }
    RegionCLASS& operator-=(const RegionCLASS& rgn);
    RegionCLASS& operator-=(const RectCLASS& rc);

    RegionCLASS operator&(const RegionCLASS& rgn) const;
    RegionCLASS operator|(const RegionCLASS& rgn) const;
    RegionCLASS operator+(const RegionCLASS& rgn) const { return *this | rgn; }
    RegionCLASS operator-(const RegionCLASS& rgn) const;
    RegionCLASS operator-(const RectCLASS& rc) const;

    // Offsetting a null region does nothing.
    void Offset(const PointCLASS& pt) { Offset(pt.X(), pt.Y()); }
    void Offset(LONG lDx, LONG lDy);
    void Normalize();

    // The picture-interface copy of a drawing-interface region: into
    // hQtmlRgn when given (made empty first), else into a new one the caller
    // owns. A handle that is not a live HRGN gives an empty region.
    static RgnHandle GetRegionData(HRGN hRegion, RgnHandle hQtmlRgn = RgnHandle::None);

private:
    // Names one single form to work in, whereas CurrentForm can also say that both are up to date.
    enum class Form { Windows,
                      Qtml };

    void          m_Release() const;
    void          m_Copy(const RegionCLASS& rgn);
    void          m_MakeWindowsForm() const;
    void          m_MakeQtmlForm() const;
    Form          m_CommonForm(const RegionCLASS& rgn) const;
    host::Region* m_Shape(Form form) const;
    host::Region* m_OneShape() const;
    Boolean       m_NewQtmlIfNone();

    // Each handle has a flag of its own, because an adopted handle may stay the caller's while the
    // other form, converted from it, is made and owned here.
    mutable Boolean     m_bOwnHRGN = TRUE;
    mutable Boolean     m_bOwnQtmlRgn = TRUE;
    // The handles, flags and mark are mutable so that a const query can convert the region in
    // place.
    mutable HRGN        m_hRegion = 0;
    mutable RgnHandle   m_hQtmlRgn = RgnHandle::None;
    // A default-made region has neither handle and yet starts as Current_Both: neither form is
    // behind the other, so there is nothing to convert.
    mutable CurrentForm m_eCurrent = Current_Both;
};

// The clip argument of drawing operations: a null clip (no region at all)
// clips nothing; an empty but present region clips everything away.
class ClipCLASS : public RootCLASS {
public:
    // Leaves m_rgn default-made, with no handle in either form, which is the null clip.
    ClipCLASS() = default;
    explicit ClipCLASS(const RectCLASS& rc) : m_rgn(rc) {}
    explicit ClipCLASS(const RegionCLASS& rgn) : m_rgn(rgn) {}
    // The base is default-made instead of copied, so the region is all that passes to the new
    // clip.
    ClipCLASS(const ClipCLASS& clip) : RootCLASS(), m_rgn(clip.m_rgn) {}
    explicit ClipCLASS(const tOrderedSeq<RectCLASS>& seqRects) : m_rgn(seqRects) {}

    Boolean Test() override { return TRUE; }
    virtual ~ClipCLASS() = default;

    ClipCLASS& operator=(const ClipCLASS& clip);
    ClipCLASS& operator=(const RectCLASS& rc);
    ClipCLASS& operator=(const tOrderedSeq<RectCLASS>& seqRects);
    ClipCLASS& operator=(const RegionCLASS& rgn);
    // The Set overloads are assignment under another name and return the clip for chaining, unlike
    // RegionCLASS::Set, which answers a Boolean.
    ClipCLASS& Set(const ClipCLASS& clip) { return *this = clip; }
    ClipCLASS& Set(const RectCLASS& rc) { return *this = rc; }
    ClipCLASS& Set(const tOrderedSeq<RectCLASS>& seqRects) { return *this = seqRects; }
    ClipCLASS& Set(const RegionCLASS& rgn) { return *this = rgn; }

    Boolean operator==(const ClipCLASS& clip) const { return m_rgn == clip.m_rgn; }
    Boolean operator!=(const ClipCLASS& clip) const { return m_rgn != clip.m_rgn; }

    ClipCLASS& operator|=(const ClipCLASS& clip);
    ClipCLASS& operator|=(const RectCLASS& rc);
    ClipCLASS& operator+=(const ClipCLASS& clip) { return *this |= clip; }
    ClipCLASS& operator+=(const RectCLASS& rc) { return *this |= rc; }
    ClipCLASS& operator&=(const ClipCLASS& clip);
    ClipCLASS& operator&=(const RectCLASS& rc);
    ClipCLASS& operator-=(const ClipCLASS& clip);
    ClipCLASS& operator-=(const RectCLASS& rc);

    ClipCLASS operator|(const ClipCLASS& clip) const;
    ClipCLASS operator|(const RectCLASS& rc) const;
    ClipCLASS operator+(const ClipCLASS& clip) const { return *this | clip; }
    ClipCLASS operator+(const RectCLASS& rc) const { return *this | rc; }
    ClipCLASS operator&(const ClipCLASS& clip) const;
    ClipCLASS operator&(const RectCLASS& rc) const;
    ClipCLASS operator-(const ClipCLASS& clip) const;
    ClipCLASS operator-(const RectCLASS& rc) const;

    // The named operations give back the region's Boolean, where the operators give back the clip.
    // They do not look for a null clip first, so its outcome is whatever RegionCLASS makes of a
    // null region.
    Boolean Add(const RectCLASS& rc) { return m_rgn.Add(rc); }
    Boolean Add(const ClipCLASS& clip) { return m_rgn.Add(clip.m_rgn); }
    Boolean Intersect(const RectCLASS& rc) { return m_rgn.Intersect(rc); }
    Boolean Intersect(const ClipCLASS& clip) { return m_rgn.Intersect(clip.m_rgn); }
    Boolean Subtract(const RectCLASS& rc) { return m_rgn.Subtract(rc); }
    Boolean Subtract(const ClipCLASS& clip) { return m_rgn.Subtract(clip.m_rgn); }

    Boolean            IsNull() const { return m_rgn.IsNull(); }
    // Ask IsNull as well before taking this to mean that nothing will be drawn, since a null clip
    // has the opposite effect of an empty one.
    Boolean            IsEmpty() const { return m_rgn.IsEmpty(); }
    // Gives out the held region itself: a change made through the reference changes the clip, and
    // the reference is valid only as long as the clip lives.
    RegionCLASS&       GetRegion() { return m_rgn; }
    const RegionCLASS& GetRegion() const { return m_rgn; }
    void               Offset(const PointCLASS& pt) { m_rgn.Offset(pt); }
    void               MakeEmpty() { m_rgn.MakeEmpty(); }
    // Fixes bRelease at FALSE; a caller who wants TRUE has to go through GetRegion.
    void               Clear() { m_rgn.Clear(FALSE); }

private:
    RegionCLASS m_rgn;
};
