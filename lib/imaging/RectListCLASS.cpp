/*
 * Holds an area as a list of rectangles that may overlap, and adds, intersects and excludes
 * rectangles or whole lists. Three flags record which forms the list is known to have: adding a
 * second rectangle clears them, and Normalize, Optimize and MakeIdeal set them again. Exclude and
 * MakeIdeal build their result in a separate list and take it over at the end, while Intersect
 * rewrites the rectangles in place. The operators are thin wrappers over these methods.
 */
#include "lib/imaging/RectListCLASS.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "lib/containers/RectBandCLASS.h"
#include "lib/containers/RectEdgeCLASS.h"
#include "lib/containers/tDynArray.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/ActiveRectListCLASS.h"

namespace {

// Whether the rectangle holds any point: an inverted rectangle (right below
// left or bottom above top) holds none, like an empty one.
bool HasPoints(const RectCLASS& rc)
{
    return rc.Left() < rc.Right() && rc.Top() < rc.Bottom();
}

}  // namespace

Boolean RectListCLASS::Test()
{
    SelfCheckCLASS check;
    RectListCLASS  list;
    check(list.IsNormalized() && list.IsOptimized() && list.IsIdeal(), "a new list claims every form");
    check(!list.Insert(RectCLASS(3, 3, 3, 9)) && list.IsEmpty(), "an empty rectangle is refused");
    list.Insert(RectCLASS(0, 0, 10, 10));
    check(list.IsIdeal(), "one rectangle keeps the flags");
    list.Insert(RectCLASS(5, 5, 15, 15));
    check(!list.IsNormalized() && !list.IsOptimized() && !list.IsIdeal(), "a second rectangle clears the flags");
    check(list.GetBoundRect() == RectCLASS(0, 0, 15, 15), "the bounding rectangle");
    list.MakeIdeal();
    // The overlapping squares share the rows from 5 to 10, where they join into one band 15 wide;
    // above and below it each square keeps its own width.
    check(list.GetCount() == 3 && list.PeekAt(0) == RectCLASS(0, 0, 10, 5) && list.PeekAt(1) == RectCLASS(0, 5, 15, 10) &&
              list.PeekAt(2) == RectCLASS(5, 10, 15, 15),
          "the sweep gives three bands in order");
    check(list.IsNormalized() && list.IsOptimized() && list.IsIdeal(), "the sweep sets every flag");
    list -= RectCLASS(0, 0, 15, 10);
    check(list.GetCount() == 1 && list.PeekAt(0) == RectCLASS(5, 10, 15, 15), "exclusion keeps what lies outside");
    check(list.Delete(RectCLASS(5, 10, 15, 15)) && !list.DeleteAll(), "delete and delete-all");
    return check.Ok();
}

RectListCLASS::RectListCLASS(const RectCLASS& rc)
{
    Insert(rc);
}

RectListCLASS::RectListCLASS(const RectListCLASS& other)
    : tLinkedList<RectCLASS>(other)
{
    // The base class copies just the rectangles, so the flags have to follow separately.
    m_CopyFlags(other);
}

RectListCLASS& RectListCLASS::operator=(const RectListCLASS& other)
{
    if (&other == this)
        return *this;
    DeleteAll();
    tOrderedSeq<RectCLASS>::operator+=(other);
    // Must come last: DeleteAll has set the flags for an empty list, and they have to describe the
    // copied rectangles instead.
    m_CopyFlags(other);
    return *this;
}

RectListCLASS& RectListCLASS::operator=(const RectCLASS& rc)
{
    DeleteAll();
    Insert(rc);
    return *this;
}

Boolean RectListCLASS::DeleteAll()
{
    // An empty list has every form.
    m_SetFlags(TRUE);
    return tLinkedList<RectCLASS>::DeleteAll();
}

Boolean RectListCLASS::Delete(const RectCLASS& rc)
{
    Boolean bDeleted = FALSE;
    SeqPos  pos = GetFirstPos();
    while (pos != NullPos()) {
        // Goes on after a match, so all equal rectangles are removed. DeleteAtPos returns the
        // position to continue from, so the walk must not advance again. The flags stay, since
        // removing rectangles adds no overlap.
        if (IsEqualItem(GetAtPos(pos), rc)) {
            pos = DeleteAtPos(pos);
            bDeleted = TRUE;
        } else {
            pos = GetNextPos(pos);
        }
    }
    return bDeleted;
}

Boolean RectListCLASS::Insert(const RectCLASS& rc)
{
    if (rc.IsEmpty() || !InsertLast(rc))
        return FALSE;
    // A single rectangle cannot overlap another, so the flags that the empty list had remain true.
    // From the second on nothing is known until a reduction runs.
    if (GetCount() > 1)
        m_SetFlags(FALSE);
    return TRUE;
}

RectCLASS RectListCLASS::GetBoundRect() const
{
    RectCLASS rcBound;
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos))
        rcBound.Union(GetAtPos(pos));
    return rcBound;
}

RegionCLASS RectListCLASS::GetRegion() const
{
    return RegionCLASS(static_cast<const tOrderedSeq<RectCLASS>&>(*this));
}

// Overlaps count more than once: (0,0,10,10) and (5,5,15,15) give 200, though they cover 175.
// After MakeIdeal the sum is the covered area, here 50 + 75 + 50.
ULONG RectListCLASS::GetArea() const
{
    ULONG ulArea = 0;
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos))
        ulArea += GetAtPos(pos).GetArea();
    return ulArea;
}

RectListCLASS& RectListCLASS::operator+=(const tOrderedSeq<RectCLASS>& other)
{
    tOrderedSeq<RectCLASS>::operator+=(other);
    // Cleared after the rectangles are added, whatever flags either list had.
    m_SetFlags(FALSE);
    return *this;
}

RectListCLASS RectListCLASS::operator+(const RectListCLASS& other) const
{
    RectListCLASS sum(*this);
    sum += other;
    return sum;
}

RectListCLASS& RectListCLASS::MoveFrom(RectListCLASS& other)
{
    if (&other == this)
        return *this;
    // Must be read before the move. A list that was empty ends up with exactly the other's
    // rectangles and can take over its flags; a mixture of both lists can claim nothing.
    const Boolean bWasEmpty = IsEmpty();
    MoveAllFrom(other);
    if (bWasEmpty)
        m_CopyFlags(other);
    else
        m_SetFlags(FALSE);
    return *this;
}

// Replaces the contents with those of the other list, flags included. The other must be a
// different list, because this one is emptied before the move.
void RectListCLASS::m_TakeFrom(RectListCLASS& other)
{
    tLinkedList<RectCLASS>::DeleteAll();
    MoveAllFrom(other);
    m_CopyFlags(other);
}

// Intersection

Boolean RectListCLASS::Intersect(const RectCLASS& rc)
{
    Boolean bAny = FALSE;
    // Each rectangle is cut in place. One that misses rc is not removed here unless all of them
    // miss; Normalize drops the empty ones.
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos))
        if (GetAtPosRef(pos).Intersect(rc))
            bAny = TRUE;
    if (!bAny) {
        DeleteAll();
        return FALSE;
    }
    m_SetFlags(FALSE);
    return TRUE;
}

RectListCLASS& RectListCLASS::operator&=(const RectCLASS& rc)
{
    Intersect(rc);
    return *this;
}

RectListCLASS RectListCLASS::operator&(const RectCLASS& rc) const
{
    RectListCLASS result(*this);
    result.Intersect(rc);
    return result;
}

Boolean RectListCLASS::Intersect(const RectListCLASS& other)
{
    if (&other == this) {
        // The walk below rewrites this list's rectangles as it reads them.
        const RectListCLASS copy(other);
        return Intersect(copy);
    }
    // Further pieces wait in a list of their own; appended during the walk, they would be visited
    // and intersected again.
    RectListCLASS listMore;
    Boolean       bAny = FALSE;
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos)) {
        // A copy, because the first piece overwrites the rectangle while the later ones still need
        // its original extent.
        const RectCLASS rcBefore = GetAtPos(pos);
        for (SeqPos posOther = other.GetFirstPos(); posOther != other.NullPos(); posOther = other.GetNextPos(posOther)) {
            RectCLASS     rcCommon(rcBefore);
            const Boolean bCommon = rcCommon.Intersect(other.GetAtPos(posOther));
            bAny = bAny || bCommon;
            // The first piece takes the rectangle's place and the others go to listMore. With
            // (0,0,10,10) against (0,0,4,4) and (6,6,12,12), the list keeps (0,0,4,4) and
            // (6,6,10,10) is added at the end.
            if (posOther == other.GetFirstPos())
                GetAtPosRef(pos) = rcCommon;
            else if (bCommon)
                listMore.Insert(rcCommon);
        }
    }
    MoveAllFrom(listMore);
    m_SetFlags(FALSE);
    return bAny;
}

RectListCLASS& RectListCLASS::operator&=(const RectListCLASS& other)
{
    Intersect(other);
    return *this;
}

RectListCLASS RectListCLASS::operator&(const RectListCLASS& other) const
{
    RectListCLASS result(*this);
    result.Intersect(other);
    return result;
}

// Exclusion

Boolean RectListCLASS::SubtractRect(const RectCLASS& rcA, const RectCLASS& rcB, RectListCLASS& listOut)
{
    RectCLASS rcCommon(rcA);
    // On FALSE nothing has been added to listOut, so the caller has to keep rcA itself.
    if (!rcCommon.Intersect(rcB))
        return FALSE;
    // The left and right pieces take the full height, the top and bottom ones the full width, so
    // they overlap in the corners. Taking (3,3,6,6) out of (0,0,10,10) gives (0,0,3,10),
    // (0,0,10,3), (6,0,10,10) and (0,6,10,10).
    RectCLASS rcLeft(rcA);
    rcLeft.Right() = std::max(rcA.Left(), rcB.Left());
    RectCLASS rcTop(rcA);
    rcTop.Bottom() = std::max(rcA.Top(), rcB.Top());
    RectCLASS rcRight(rcA);
    rcRight.Left() = std::min(rcA.Right(), rcB.Right());
    RectCLASS rcBottom(rcA);
    rcBottom.Top() = std::min(rcA.Bottom(), rcB.Bottom());
    // Insert refuses empty pieces: a side on which rcB reaches the edge of rcA adds nothing, and
    // an rcA that is wholly covered vanishes.
    listOut.Insert(rcLeft);
    listOut.Insert(rcTop);
    listOut.Insert(rcRight);
    listOut.Insert(rcBottom);
    return TRUE;
}

void RectListCLASS::Exclude(const RectCLASS& rc)
{
    // The list is not altered during the walk, so the references into it, and an rc that may be
    // one of its own rectangles, stay valid until the end.
    RectListCLASS listPieces;
    Boolean       bOverlap = FALSE;
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos)) {
        const RectCLASS& rcHere = GetAtPos(pos);
        if (SubtractRect(rcHere, rc, listPieces))
            bOverlap = TRUE;
        else
            listPieces.Insert(rcHere);
    }
    // Without an overlap the list and its flags are left untouched. Otherwise the flags come from
    // listPieces: still set with one piece or none, cleared with more.
    if (bOverlap)
        m_TakeFrom(listPieces);
}

RectListCLASS& RectListCLASS::operator-=(const RectCLASS& rc)
{
    Exclude(rc);
    return *this;
}

RectListCLASS RectListCLASS::operator-(const RectCLASS& rc) const
{
    RectListCLASS result(*this);
    result.Exclude(rc);
    return result;
}

void RectListCLASS::Exclude(const RectListCLASS& other)
{
    if (&other == this) {
        // Each exclusion rewrites this list, which the walk would read.
        const RectListCLASS copy(other);
        Exclude(copy);
        return;
    }
    // Excluding one rectangle after another leaves what lies outside all of them.
    for (SeqPos pos = other.GetFirstPos(); pos != other.NullPos(); pos = other.GetNextPos(pos))
        Exclude(other.GetAtPos(pos));
}

RectListCLASS& RectListCLASS::operator-=(const RectListCLASS& other)
{
    Exclude(other);
    return *this;
}

RectListCLASS RectListCLASS::operator-(const RectListCLASS& other) const
{
    RectListCLASS result(*this);
    result.Exclude(other);
    return result;
}

void RectListCLASS::Offset(const PointCLASS& pt)
{
    // All rectangles move by the same amount, so their relation to each other, and with it the
    // flags, still holds.
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos))
        GetAtPosRef(pos).Offset(pt);
}

// Reductions

void RectListCLASS::Normalize()
{
    // Compares each rectangle with those after it and drops the ones that are empty or lie inside
    // another. Partial overlaps remain: (2,2,5,5) goes when (0,0,10,10) is there, (5,5,15,15)
    // stays.
    SeqPos posA = GetFirstPos();
    while (posA != NullPos()) {
        if (GetAtPos(posA).IsEmpty()) {
            posA = DeleteAtPos(posA);
            continue;
        }
        Boolean bDroppedA = FALSE;
        SeqPos  posB = GetNextPos(posA);
        while (posB != NullPos()) {
            // Fetched anew in each round, because the previous one may have deleted the rectangle
            // at the old posB.
            const RectCLASS& rcA = GetAtPos(posA);
            const RectCLASS& rcB = GetAtPos(posB);
            RectCLASS        rcUnion(rcB);
            rcUnion.Union(rcA);
            if (rcUnion == rcB) {
                // A lies inside B (or equals it): the later one stays.
                posA = DeleteAtPos(posA);
                bDroppedA = TRUE;
                break;
            }
            if (rcUnion == rcA)
                posB = DeleteAtPos(posB);
            else
                posB = GetNextPos(posB);
        }
        // After a drop posA already stands on the next rectangle; advancing again would skip it.
        if (!bDroppedA)
            posA = GetNextPos(posA);
    }
    m_bNormalized = TRUE;
}

void RectListCLASS::Optimize()
{
    if (m_bIdeal)
        return;
    // Overlapping rectangles are replaced by the one that bounds them both, so the list can cover
    // more than before: (0,0,10,10) and (5,5,15,15) become (0,0,15,15), an area of 225 instead of
    // 175.
    for (SeqPos posA = GetFirstPos(); posA != NullPos(); posA = GetNextPos(posA)) {
        // A grown rectangle may now reach ones it missed: scan again until
        // a scan merges nothing. Every merge removes a rectangle, so this ends.
        Boolean bMerged = TRUE;
        while (bMerged) {
            bMerged = FALSE;
            SeqPos posB = GetNextPos(posA);
            while (posB != NullPos()) {
                // Works on a copy, since Intersect overwrites the rectangle it is called on.
                RectCLASS rcCommon(GetAtPos(posA));
                if (rcCommon.Intersect(GetAtPos(posB))) {
                    GetAtPosRef(posA).Union(GetAtPos(posB));
                    posB = DeleteAtPos(posB);
                    bMerged = TRUE;
                } else {
                    posB = GetNextPos(posB);
                }
            }
        }
    }
    m_bOptimized = TRUE;
    Normalize();
}

// The sweep: the rectangles' top and bottom edges sorted by y; at each y the
// active rectangles (those crossing it) give the bands, the maximal covered
// horizontal intervals. A band that is still there at the next y goes on; a
// band that is gone ends as the rectangle from the y where it began. The
// result comes in ascending order of bottom, then of left.
void RectListCLASS::MakeIdeal()
{
    if (m_bIdeal)
        return;
    const ULONG         ulCount = GetCount();
    // Doubled in 64 bits, so that a large count cannot wrap and slip past the capacity test.
    const std::uint64_t ullEdges = 2 * std::uint64_t{ulCount};
    if (ulCount == 0) {
        MarkIdeal();
        return;
    }
    if (ullEdges > tDynArray<RectEdgeCLASS>::ulMAX_CAPACITY)
        return;  // more than the sweep can hold: the list stays as it is
    tDynArray<RectEdgeCLASS> edges(static_cast<ULONG>(ullEdges), 0, ulDEFAULT_GROW);
    tDynArray<RectBandCLASS> bandsNow(ulCount, 0, ulDEFAULT_GROW);
    tDynArray<RectBandCLASS> bandsBefore(ulCount, 0, ulDEFAULT_GROW);
    // The capacity is the sign that an allocation failed. It is tested before anything changes, so
    // giving up leaves both the rectangles and the flags as they were.
    if (edges.GetCapacity() < ullEdges || bandsNow.GetCapacity() < ulCount || bandsBefore.GetCapacity() < ulCount)
        return;  // no memory for the sweep: the list stays as it is

    // Rectangles that hold no point add nothing and are left out, so that
    // every rectangle's top edge comes before its bottom edge.
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos)) {
        RectCLASS& rc = GetAtPosRef(pos);
        if (!HasPoints(rc))
            continue;
        // Assigning to the index just past the end appends. The edges keep pointers to the
        // rectangles in this list, which therefore must not change until the sweep is over.
        edges[edges.GetCount()] = RectEdgeCLASS(&rc, rc.Top(), TRUE);
        edges[edges.GetCount()] = RectEdgeCLASS(&rc, rc.Bottom(), FALSE);
    }
    const ULONG ulEdges = edges.GetCount();
    if (ulEdges > 1)
        edges.SortRange(edges.GetFirstPos(), edges.GetLastPos(), ulEdges, Sort_OrderAscending);

    // The bands of this y and of the y before: the two arrays trade roles
    // after each y instead of copying (GetBands empties its array first).
    tDynArray<RectBandCLASS>* pNow = &bandsNow;
    tDynArray<RectBandCLASS>* pBefore = &bandsBefore;
    ActiveRectListCLASS       active;
    RectListCLASS             result;
    ULONG                     ulEdge = 0;
    // With (0,0,10,10) and (5,5,15,15): y 0 opens the band 0 to 10; y 5 has 0 to 15, so (0,0,10,5)
    // is closed; y 10 has 5 to 15 and closes (0,5,15,10); y 15 has no band left and closes
    // (5,10,15,15).
    while (ulEdge < ulEdges) {
        const LONG lY = edges.PeekAt(ulEdge).GetY();
        // All edges at this y are applied before the bands are formed. Thus (0,0,10,5) and
        // (0,5,10,10) hand over at y 5 without a gap and come out as one rectangle.
        for (; ulEdge < ulEdges && edges.PeekAt(ulEdge).GetY() == lY; ++ulEdge) {
            const RectEdgeCLASS& edge = edges.PeekAt(ulEdge);
            if (edge.IsTop())
                active.Add(*edge.GetRect());
            else
                active.Delete(*edge.GetRect());
        }
        // The loop above has taken at least one edge, so ulEdge - 1 is a valid index and its edge
        // lies at lY.
        active.GetBands(*pNow, edges.PeekAt(ulEdge - 1));
        for (ULONG ulBand = 0; ulBand < pBefore->GetCount(); ++ulBand) {
            const RectBandCLASS& band = pBefore->PeekAt(ulBand);
            // A band that goes on is copied back over its new entry to keep the top where it
            // began; otherwise it would be cut at this y.
            const ULONG          ulSame = pNow->GetIndex(band);
            if (ulSame == ulITEM_NOT_FOUND)
                result.Add(RectCLASS(band.m_lLeft, band.m_lTop, band.m_lRight, lY));
            else
                pNow->PeekAtRef(ulSame) = band;
        }
        std::swap(pNow, pBefore);
    }
    // Each rectangle has put in one top and one bottom edge, so none may still be active. The last
    // y has no bands and thereby closes those still open.
    SL_ASSERT(active.IsEmpty());
    // Replaces the source rectangles, to which the edges point, only now that the edges are no
    // longer read.
    m_TakeFrom(result);
    MarkIdeal();
}

void RectListCLASS::MakeBoundRect()
{
    // Taken before the list is emptied. For an empty list Insert refuses the empty bound, and the
    // list stays empty but is still marked ideal.
    const RectCLASS rcBound = GetBoundRect();
    DeleteAll();
    Insert(rcBound);
    MarkIdeal();
}
