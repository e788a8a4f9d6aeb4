#pragma once

#include "lib/containers/tLinkedList.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/platform/RegionCLASS.h"

// An area of the plane as an ordered list of rectangles: the area is their
// union. Three flags record which canonical forms the contents are known to
// satisfy: normalized (no empty rectangle, none inside another), optimized
// (overlaps merged into bounding unions) and ideal (disjoint rectangles in
// horizontal bands). The flags are conservative claims: an operation that
// may break a form clears all three. The list owns copies of its
// rectangles. One thread at a time.
class RectListCLASS : public tLinkedList<RectCLASS> {
public:
    RectListCLASS() = default;
    // An empty rectangle leaves the list empty.
    explicit RectListCLASS(const RectCLASS& rc);
    RectListCLASS(const RectListCLASS& other);
    virtual ~RectListCLASS() = default;

    RectListCLASS& operator=(const RectListCLASS& other);
    RectListCLASS& operator=(const RectCLASS& rc);

    Boolean Test() override;
    // The same as Insert.
    Boolean Add(const RectCLASS& rc) override { return Insert(rc); }
    // Sets all three flags; FALSE when the list was already empty.
    Boolean DeleteAll() override;
    // Removes every rectangle equal to rc; FALSE when there was none.
    Boolean Delete(const RectCLASS& rc) override;

    // Appends a copy; FALSE and no change for an empty rectangle.
    Boolean Insert(const RectCLASS& rc);

    // Queries.
    RectCLASS   GetBoundRect() const;
    RegionCLASS GetRegion() const;
    // Sum of the rectangles' areas, 32-bit, wrapping; overlaps count twice.
    ULONG   GetArea() const;
    Boolean IsNormalized() const { return m_bNormalized; }
    Boolean IsOptimized() const { return m_bOptimized; }
    Boolean IsIdeal() const { return m_bIdeal; }
    // More rectangles than the other list.
    Boolean operator>(const RectListCLASS& other) const { return GetCount() > other.GetCount(); }

    // Union: appends copies of the other's rectangles, untested; clears the
    // flags even when the other list is empty.
    RectListCLASS& operator+=(const tOrderedSeq<RectCLASS>& other) override;
    RectListCLASS& operator|=(const RectListCLASS& other) { return *this += other; }
    RectListCLASS  operator+(const RectListCLASS& other) const;
    RectListCLASS  operator|(const RectListCLASS& other) const { return *this + other; }

    // Moves the other's rectangles onto the end of this list, leaving it
    // empty with its flags as they were. An empty list takes the other's
    // flags; otherwise the flags are cleared.
    RectListCLASS& MoveFrom(RectListCLASS& other);

    // Intersection with a rectangle: a rectangle that misses it becomes
    // (0,0,0,0) in its place. When every one missed, the list is emptied
    // and the answer is FALSE.
    Boolean        Intersect(const RectCLASS& rc);
    RectListCLASS& operator&=(const RectCLASS& rc);
    RectListCLASS  operator&(const RectCLASS& rc) const;
    // Intersection with a list: each rectangle's intersection with the
    // other's first rectangle takes its place; the other non-empty ones
    // follow at the end. TRUE when any intersection is not empty.
    Boolean        Intersect(const RectListCLASS& other);
    RectListCLASS& operator&=(const RectListCLASS& other);
    RectListCLASS  operator&(const RectListCLASS& other) const;

    // Exclusion: each rectangle that overlaps rc is replaced in its place by
    // its pieces outside rc; nothing changes when none overlaps.
    void           Exclude(const RectCLASS& rc);
    RectListCLASS& operator-=(const RectCLASS& rc);
    RectListCLASS  operator-(const RectCLASS& rc) const;
    void           Exclude(const RectListCLASS& other);
    RectListCLASS& operator-=(const RectListCLASS& other);
    RectListCLASS  operator-(const RectListCLASS& other) const;

    // Adds the up to four pieces of A outside B (left, top, right, bottom;
    // they overlap at the corners) to listOut. FALSE and nothing added when
    // A and B do not overlap.
    static Boolean SubtractRect(const RectCLASS& rcA, const RectCLASS& rcB, RectListCLASS& listOut);

    void Offset(const PointCLASS& pt);

    // Reductions.
    void Normalize();
    void Optimize();
    void MakeIdeal();
    void MakeBoundRect();
    void MarkIdeal() { m_SetFlags(TRUE); }

private:
    void m_SetFlags(Boolean bValue)
    {
        m_bNormalized = bValue;
        m_bOptimized = bValue;
        m_bIdeal = bValue;
    }
    void m_CopyFlags(const RectListCLASS& other)
    {
        m_bNormalized = other.m_bNormalized;
        m_bOptimized = other.m_bOptimized;
        m_bIdeal = other.m_bIdeal;
    }
    // Replaces the rectangles by those of other (moved, not copied) and
    // takes its flags.
    void m_TakeFrom(RectListCLASS& other);

    Boolean m_bNormalized = TRUE;
    Boolean m_bOptimized = TRUE;
    Boolean m_bIdeal = TRUE;
};
