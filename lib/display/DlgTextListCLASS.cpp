/*
 * Stacks text pictures from top to bottom inside m_rcList and scrolls by moving the lines
 * themselves, so their positions are the scroll state and no separate offset is kept. m_lsLines,
 * m_lsID and m_vpImages run in parallel: an index means the same line in each. Scrolling counts in
 * steps, a step being one row of text or one gap between lines; m_UpdateRange works out their
 * number after a change, and m_ulThumbStep holds the one shown. The mouse handlers take the first
 * step of a held scroll and leave the repeats to the layer. Changed areas gather in m_rcDirty
 * until Validate.
 */
#include "lib/display/DlgTextListCLASS.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "lib/core/AssertFailed.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/display/DialogLayerCLASS.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/TextImageCLASS.h"

namespace {

// Signed, so that callers can negate a height or compare it with a distance below zero.
LONG Height(const RectCLASS& rc)
{
    return rc.Bottom() - rc.Top();
}

LONG MediaHeight(const LayerItemCLASS& item)
{
    return Height(item.GetSrcRect());
}

}  // namespace

DlgTextListCLASS::DlgTextListCLASS(const RectCLASS& rc) : m_fntText(FontCLASS::Font_System, FontCLASS::FontCharSet_ASCII)
{
    // The gap is half a row in whole pixels: a line height of 13 gives 6. Both values must be
    // known before SetRect, whose layout works with them.
    m_lLineHeight = static_cast<LONG>(m_fntText.GetLineHeight());
    m_lLineGap = m_lLineHeight / 2;
    SetRect(rc);
}

// Defined where TextImageCLASS is complete, as unique_ptr needs the full type to delete the
// pictures.
DlgTextListCLASS::~DlgTextListCLASS() = default;

// Builds a line's picture at the list's width and in the unselected colours. An empty list
// rectangle gives null, and the insertions then return FALSE.
std::unique_ptr<TextImageCLASS> DlgTextListCLASS::m_CreateTextImage(const StrCLASS& scText) const
{
    if (m_rcList.IsEmpty())
        return nullptr;
    auto pImage = std::make_unique<TextImageCLASS>();
    Check(pImage->Load(scText, m_rcList.GetWidth(), m_fntText), "pTextImage->Load(scText,ulWidth,m_fntText)");
    pImage->SetTextColor(m_rgbText);
    pImage->SetBackColor(m_rgbBack);
    pImage->SetBkMode(m_bOpaqueText ? TextImageCLASS::BkMode_Opaque : TextImageCLASS::BkMode_Transparent);
    return pImage;
}

Boolean DlgTextListCLASS::m_HasID(DWORD dwId) const
{
    for (SeqPos pos = m_lsID.GetFirstPos(); pos != m_lsID.NullPos(); pos = m_lsID.GetNextPos(pos))
        if (m_lsID.GetAtPos(pos) == dwId)
            return TRUE;
    return FALSE;
}

// Puts one line into the three containers at the same index. If the line cannot go in, its ID is
// taken out again so that the containers stay in step. The caller has already chosen the position
// and moved the other lines.
Boolean DlgTextListCLASS::m_Store(ULONG ulIndex, std::unique_ptr<TextImageCLASS> pImage, const PointCLASS& pt,
                                  DWORD dwId)
{
    if (!m_lsID.InsertAt(ulIndex, dwId)) {
        AssertFailed("m_lsID.InsertAt(ulIndex,dwUniqueID)", __FILE__, __LINE__);
        return FALSE;
    }
    if (!m_lsLines.InsertAt(ulIndex, LayerItemCLASS(pImage.get(), pt))) {
        m_lsID.DeleteAt(ulIndex);
        return FALSE;
    }
    // The line item keeps the plain pointer taken above. Moving a unique_ptr, here or when the
    // vector shifts its elements, leaves the picture at its address, so that pointer stays good.
    m_vpImages.insert(m_vpImages.begin() + static_cast<std::ptrdiff_t>(ulIndex), std::move(pImage));
    return TRUE;
}

Boolean DlgTextListCLASS::InsertFirst(const StrCLASS& scText, DWORD dwId)
{
    // An ID of 0 stands for no ID and may occur on several lines; another value must be unique in
    // the list.
    if (dwId != 0 && m_HasID(dwId))
        return FALSE;
    std::unique_ptr<TextImageCLASS> pImage = m_CreateTextImage(scText);
    if (!pImage)
        return FALSE;
    // Back to the start first, so that the first line stands at the top, where the new one is
    // about to go.
    Home();
    // With a gap of 8, a new picture 32 high moves the others down by 40, and a failed m_Store
    // moves them back by 40.
    const LONG lMove = Height(pImage->GetRect()) + m_lLineGap;
    m_Shift(lMove, 0);
    if (!m_Store(0, std::move(pImage), m_rcList.GetUpperLeft(), dwId)) {
        m_Shift(-lMove, 0);
        return FALSE;
    }
    AddDirty(m_lsLines.GetFirst().GetRect());
    m_UpdateRange();
    return TRUE;
}

// Places the line a gap below the last one, wherever scrolling has taken that: a bottom at 180 and
// a gap of 8 give 188. The other lines need no move beforehand.
Boolean DlgTextListCLASS::InsertLast(const StrCLASS& scText, DWORD dwId)
{
    if (dwId != 0 && m_HasID(dwId))
        return FALSE;
    std::unique_ptr<TextImageCLASS> pImage = m_CreateTextImage(scText);
    if (!pImage)
        return FALSE;
    PointCLASS pt = m_rcList.GetUpperLeft();
    if (GetLineCount() != 0) {
        pt = m_lsLines.GetLast().GetRect().GetLowerLeft();
        pt = PointCLASS(m_rcList.Left(), pt.Y() + m_lLineGap);
    }
    const ULONG ulIndex = GetLineCount();
    if (!m_Store(ulIndex, std::move(pImage), pt, dwId))
        return FALSE;
    AddDirty(m_lsLines.GetLast().GetRect());
    m_UpdateRange();
    return TRUE;
}

// Index 0 and indexes at or past the end go to InsertFirst and InsertLast, so no empty places
// arise. In between, the new line takes over the position of the line at that index, and the lines
// from there on move down. Unlike InsertFirst, this does not scroll to the start.
Boolean DlgTextListCLASS::InsertAt(ULONG ulIndex, const StrCLASS& scText, DWORD dwId)
{
    if (ulIndex == 0)
        return InsertFirst(scText, dwId);
    if (ulIndex >= GetLineCount())
        return InsertLast(scText, dwId);
    if (dwId != 0 && m_HasID(dwId))
        return FALSE;
    std::unique_ptr<TextImageCLASS> pImage = m_CreateTextImage(scText);
    if (!pImage)
        return FALSE;
    const PointCLASS pt = m_lsLines.PeekAt(ulIndex).GetPos();
    const LONG       lMove = Height(pImage->GetRect()) + m_lLineGap;
    m_Shift(lMove, ulIndex);
    if (!m_Store(ulIndex, std::move(pImage), pt, dwId)) {
        m_Shift(-lMove, ulIndex);
        return FALSE;
    }
    AddDirty(m_lsLines.PeekAt(ulIndex).GetRect());
    m_UpdateRange();
    return TRUE;
}

Boolean DlgTextListCLASS::DeleteAt(ULONG ulIndex)
{
    if (ulIndex >= GetLineCount())
        return FALSE;
    const LayerItemCLASS item = m_lsLines.PeekAt(ulIndex);
    AddDirty(item.GetRect());
    Check(m_lsID.DeleteAt(ulIndex), "m_lsID.DeleteAt(ulIndex)");
    if (!m_lsLines.DeleteAt(ulIndex))
        return FALSE;
    // The line is already out of m_lsLines, so ulIndex now names its successor, and the lines from
    // there on close up. The picture has to live until here because its height gives the distance.
    // After a removal at the end m_Shift finds nothing to move.
    m_Shift(-(Height(m_vpImages[ulIndex]->GetRect()) + m_lLineGap), ulIndex);
    m_vpImages.erase(m_vpImages.begin() + static_cast<std::ptrdiff_t>(ulIndex));
    m_UpdateRange();
    return TRUE;
}

// Deletes the first line with the ID and returns at once, so the walk does not go on from a
// position that the deletion has taken away.
Boolean DlgTextListCLASS::DeleteID(DWORD dwId)
{
    ULONG ulIndex = 0;
    for (SeqPos pos = m_lsID.GetFirstPos(); pos != m_lsID.NullPos(); pos = m_lsID.GetNextPos(pos), ++ulIndex)
        if (m_lsID.GetAtPos(pos) == dwId)
            return DeleteAt(ulIndex);
    return FALSE;
}

// Signed, with -1 for an unknown ID, unlike FindText, which gives ulITEM_NOT_FOUND.
LONG DlgTextListCLASS::IndexOfID(DWORD dwId) const
{
    LONG lIndex = 0;
    for (SeqPos pos = m_lsID.GetFirstPos(); pos != m_lsID.NullPos(); pos = m_lsID.GetNextPos(pos), ++lIndex)
        if (m_lsID.GetAtPos(pos) == dwId)
            return lIndex;
    return -1;
}

StrCLASS DlgTextListCLASS::GetTextOfID(DWORD dwId) const
{
    const LONG lIndex = IndexOfID(dwId);
    return lIndex < 0 ? StrCLASS("") : GetText(static_cast<ULONG>(lIndex));
}

Boolean DlgTextListCLASS::DeleteText(const StrCLASS& scText)
{
    const ULONG ulIndex = FindText(scText);
    return ulIndex != ulITEM_NOT_FOUND && DeleteAt(ulIndex);
}

Boolean DlgTextListCLASS::DeleteAll()
{
    if (GetLineCount() == 0)
        return FALSE;
    // The lines go before the pictures they point to.
    m_lsLines.DeleteAll();
    m_vpImages.clear();
    m_lsID.DeleteAll();
    AddDirty(m_rcList);
    m_PlaceThumb(m_liTrack.GetY());
    m_UpdateRange();
    return TRUE;
}

ULONG DlgTextListCLASS::FindText(const StrCLASS& scText) const
{
    for (ULONG ulIndex = 0; ulIndex < m_vpImages.size(); ++ulIndex)
        if (m_vpImages[ulIndex]->GetText() == scText)
            return ulIndex;
    return ulITEM_NOT_FOUND;
}

StrCLASS DlgTextListCLASS::GetText(ULONG ulIndex) const
{
    const TextImageCLASS* pImage = GetTextImage(ulIndex);
    return pImage ? StrCLASS(pImage->GetText()) : StrCLASS();
}

// 0 comes back both for an unknown text and for a line stored without an ID.
DWORD DlgTextListCLASS::GetTextID(const StrCLASS& scText) const
{
    const ULONG ulIndex = FindText(scText);
    return ulIndex == ulITEM_NOT_FOUND ? 0 : m_lsID.PeekAt(ulIndex);
}

TextImageCLASS* DlgTextListCLASS::GetTextImage(ULONG ulIndex) const
{
    if (ulIndex >= GetLineCount())
        return nullptr;
    return m_vpImages[ulIndex].get();
}

RectCLASS DlgTextListCLASS::GetLineRect(ULONG ulIndex) const
{
    return ulIndex < GetLineCount() ? m_lsLines.PeekAt(ulIndex).GetRect() : RectCLASS();
}

// The list rectangle is tested first because lines scrolled out of view keep positions above or
// below it. A point in the gap between two lines hits none.
ULONG DlgTextListCLASS::GetIndex(const PointCLASS& pt) const
{
    if (!m_rcList.IsPtInRect(pt))
        return ulITEM_NOT_FOUND;
    ULONG ulIndex = 0;
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos), ++ulIndex)
        if (m_lsLines.GetAtPos(pos).GetRect().IsPtInRect(pt))
            return ulIndex;
    return ulITEM_NOT_FOUND;
}

Boolean DlgTextListCLASS::GetID(const PointCLASS& pt, DWORD& dwId) const
{
    const ULONG ulIndex = GetIndex(pt);
    if (ulIndex == ulITEM_NOT_FOUND)
        return FALSE;
    dwId = m_lsID.PeekAt(ulIndex);
    return TRUE;
}

// A position from m_lsLines has no meaning in m_lsID, so both are walked side by side until the
// wanted one comes up.
DWORD DlgTextListCLASS::GetIDAtPos(SeqPos posFind) const
{
    SeqPos posID = m_lsID.GetFirstPos();
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos() && posID != m_lsID.NullPos();
         pos = m_lsLines.GetNextPos(pos), posID = m_lsID.GetNextPos(posID))
        if (pos == posFind)
            return m_lsID.GetAtPos(posID);
    return 0;
}

// An index past the end changes nothing; OnMouseMove relies on that when it passes on a failed
// GetIndex.
void DlgTextListCLASS::m_SetLineColors(ULONG ulIndex, const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack)
{
    TextImageCLASS* pImage = GetTextImage(ulIndex);
    if (!pImage)
        return;
    pImage->SetTextColor(rgbText);
    pImage->SetBackColor(rgbBack);
    AddDirty(m_lsLines.PeekAt(ulIndex).GetRect());
}

// A selection is recorded only in the colours of the picture, so SetAllLineColors wipes it as
// well.
void DlgTextListCLASS::Select(ULONG ulIndex)
{
    if (m_bSelectable)
        m_SetLineColors(ulIndex, m_rgbSelText, m_rgbSelBack);
}

void DlgTextListCLASS::Deselect(ULONG ulIndex)
{
    if (m_bSelectable)
        m_SetLineColors(ulIndex, m_rgbText, m_rgbBack);
}

void DlgTextListCLASS::SetAllLineColors(const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack)
{
    for (const auto& pImage : m_vpImages) {
        pImage->SetTextColor(rgbText);
        pImage->SetBackColor(rgbBack);
    }
    AddDirty(m_rcList);
}

void DlgTextListCLASS::SetColors(const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack,
                                 const RgbColorCLASS& rgbSelText, const RgbColorCLASS& rgbSelBack)
{
    m_rgbText = rgbText;
    m_rgbBack = rgbBack;
    m_rgbSelText = rgbSelText;
    m_rgbSelBack = rgbSelBack;
    SetAllLineColors(m_rgbText, m_rgbBack);
}

void DlgTextListCLASS::SetTextColor(const RgbColorCLASS& rgb)
{
    m_rgbText = rgb;
    SetAllLineColors(m_rgbText, m_rgbBack);
}

void DlgTextListCLASS::SetBackColor(const RgbColorCLASS& rgb)
{
    m_rgbBack = rgb;
    SetAllLineColors(m_rgbText, m_rgbBack);
}

void DlgTextListCLASS::SetOpaqueText(Boolean bOpaque)
{
    // Compares truth values, as two Booleans that both mean TRUE may hold different numbers.
    if (!bOpaque == !m_bOpaqueText)
        return;
    m_bOpaqueText = bOpaque;
    AddDirty(m_rcList);
}

void DlgTextListCLASS::SetFont(const FontCLASS& fnt)
{
    m_fntText = fnt;
    m_lLineHeight = static_cast<LONG>(m_fntText.GetLineHeight());
    m_lLineGap = m_lLineHeight / 2;
    // The pictures are measured again before m_Layout stacks the lines by their new heights.
    for (const auto& pImage : m_vpImages)
        pImage->Recalc(m_fntText);
    m_Layout();
    m_UpdateRange();
}

void DlgTextListCLASS::SetRect(const RectCLASS& rc)
{
    // Returning here also keeps the scroll position, which m_Layout would reset.
    if (rc == m_rcList)
        return;
    AddDirty(m_rcList);
    m_rcList = rc;
    m_Layout();
    m_UpdateRange();
}

LONG DlgTextListCLASS::m_FirstTop() const
{
    return m_lsLines.PeekAt(0).GetRect().Top();
}

// Needs at least one line: with none, the count less 1 wraps to a huge index. Callers test the
// line count first.
LONG DlgTextListCLASS::m_LastBottom() const
{
    return m_lsLines.PeekAt(GetLineCount() - 1).GetRect().Bottom();
}

// Stacks the lines anew from the top of the list, which also scrolls back to the start. With a top
// of 100, a gap of 8 and heights of 16 and 32, the first two lines start at 100 and 124 and a
// third at 164.
void DlgTextListCLASS::m_Layout()
{
    if (GetLineCount() == 0)
        return;
    PointCLASS pt = m_rcList.GetUpperLeft();
    ULONG      ulIndex = 0;
    for (m_lsLines.GoFirst(); m_lsLines.HaveCurr(); m_lsLines.GoNext(), ++ulIndex) {
        LayerItemCLASS& item = m_lsLines.GetCurrRef();
        item.SetPos(pt);
        // The width is set before the bottom is read, because the text's height at that width
        // decides where the next line goes.
        m_vpImages[ulIndex]->SetWidth(m_rcList.GetWidth());
        pt = PointCLASS(m_rcList.Left(), item.GetRect().Bottom() + m_lLineGap);
    }
    AddDirty(m_rcList);
}

// Moves the lines from ulFirst on, down for a positive distance and up for a negative one. The
// walk uses the current position of m_lsLines, so a caller cannot keep that position across a
// shift.
void DlgTextListCLASS::m_Shift(LONG lDistance, ULONG ulFirst)
{
    if (lDistance == 0 || ulFirst >= GetLineCount())
        return;
    ULONG ulIndex = 0;
    for (m_lsLines.GoFirst(); m_lsLines.HaveCurr(); m_lsLines.GoNext(), ++ulIndex) {
        if (ulIndex < ulFirst)
            continue;
        LayerItemCLASS& item = m_lsLines.GetCurrRef();
        item.SetPos(PointCLASS(item.GetX(), item.GetY() + lDistance));
    }
    AddDirty(m_rcList);
}

void DlgTextListCLASS::m_Align()
{
    m_Shift(m_AlignOffset(m_rcList), 0);
}

// Gives the distance that would bring a row or line start to the top of rc, judged by the last
// line that starts above it. 0 means that the top already lies on such an edge or that nothing is
// hidden.
LONG DlgTextListCLASS::m_AlignOffset(const RectCLASS& rc) const
{
    const LONG lTop = rc.Top();
    RectCLASS  rcLine;
    Boolean    bFound = FALSE;
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos)) {
        const RectCLASS rcNext = m_lsLines.GetAtPos(pos).GetRect();
        if (rcNext.Top() < lTop) {
            rcLine = rcNext;
            bFound = TRUE;
        }
    }
    if (!bFound || rcLine.Bottom() == lTop)
        return 0;
    // The line crosses the top, so the part row has to go up: with rows of 16 and 40 pixels left
    // below the top, 40 % 16 gives -8, and two whole rows remain.
    if (rcLine.Bottom() > lTop)
        return m_lLineHeight > 0 ? -((rcLine.Bottom() - lTop) % m_lLineHeight) : 0;
    // The top lies in the gap after the line. With the line's bottom 3 above the top and a gap of
    // 8 the result is -5, which takes the next line up to the top.
    return lTop - rcLine.Bottom() - m_lLineGap;
}

ULONG DlgTextListCLASS::m_CountSteps(const RectCLASS& rc) const
{
    // Without a row height y would not advance and the inner loop would not end.
    if (m_lLineHeight <= 0)
        return m_ulStepCount;
    if (GetLineCount() == 0)
        return 0;
    LONG  y = m_FirstTop();
    ULONG ulCount = 0;
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos() && y < rc.Top();
         pos = m_lsLines.GetNextPos(pos)) {
        const RectCLASS rcLine = m_lsLines.GetAtPos(pos).GetRect();
        // The steps add up only if a line starts where the gap before it ended and holds whole
        // rows.
        if (rcLine.Top() != y || Height(rcLine) % m_lLineHeight != 0)
            return m_ulStepCount;
        while (y < rcLine.Bottom() && y < rc.Top()) {
            y += m_lLineHeight;
            ++ulCount;
        }
        if (y < rc.Top()) {
            y += m_lLineGap;
            ++ulCount;
        }
    }
    return ulCount;
}

void DlgTextListCLASS::m_UpdateRange()
{
    // After a deletion in a scrolled list the lines may end above the list's
    // bottom while earlier lines lie above its top: pull them down to fill
    // the list, or they could not be scrolled back into view.
    if (GetLineCount() != 0 && m_LastBottom() < m_rcList.Bottom() && m_FirstTop() < m_rcList.Top()) {
        // The smaller distance is taken: 30 free at the bottom and 16 hidden above give 16, so the
        // first line does not sink below the top.
        m_Shift(std::min(m_rcList.Bottom() - m_LastBottom(), m_rcList.Top() - m_FirstTop()), 0);
        m_Align();
        if (m_FirstTop() >= m_rcList.Top()) {
            // The thumb is set here because the return below, taken when the lines fit, passes
            // over m_SyncThumb.
            m_PlaceThumb(m_liTrack.GetY());
            m_ulThumbStep = 0;
        }
    }
    // The range follows the height of the lines, wherever they are scrolled.
    if (GetLineCount() == 0 || m_LastBottom() - m_FirstTop() <= Height(m_rcList)) {
        m_ulStepCount = 1;
        return;
    }
    // rcEnd is the list's rectangle placed where it would stand with the lines at their end; the
    // align offset corrects it as m_Align does in End. With rows of 16, a gap of 8, a list 40 high
    // and three one-row lines, 64 in all, rcEnd starts 24 down. That is one row and one gap, so 2
    // steps, and the start makes it a count of 3.
    RectCLASS rcEnd = m_rcList;
    rcEnd.MoveTo(PointCLASS(m_rcList.Left(), m_LastBottom() - Height(m_rcList)));
    rcEnd.MoveTo(PointCLASS(m_rcList.Left(), rcEnd.Top() - m_AlignOffset(rcEnd)));
    m_ulStepCount = m_CountSteps(rcEnd) + 1;
    m_SyncThumb();
}

// Takes the thumb from where the lines are now; if the steps cannot be counted, the thumb stays as
// it was.
void DlgTextListCLASS::m_SyncThumb()
{
    if (m_ulStepCount <= 1)
        return;
    const ULONG ulStep = m_CountSteps(m_rcList);
    if (ulStep < m_ulStepCount)
        m_SetThumb(ulStep);
}

void DlgTextListCLASS::m_PlaceThumb(LONG lTop)
{
    AddDirty(m_liThumb.GetRect());
    m_liThumb.SetPos(PointCLASS(m_liThumb.GetX(), lTop));
    AddDirty(m_liThumb.GetRect());
}

void DlgTextListCLASS::m_SetThumb(ULONG ulStep)
{
    if (ulStep >= m_ulStepCount)
        return;
    m_ulThumbStep = ulStep;
    const double dTravel = static_cast<double>(MediaHeight(m_liTrack) - MediaHeight(m_liThumb));
    // The last step has to bring the thumb to the track's end, hence the count less 1: a track of
    // 100, a thumb of 20 and 5 steps give 80 / 4 = 20, and step 3 stands 60 below the track's top.
    const double dStep = m_ulStepCount > 1 ? dTravel / static_cast<double>(m_ulStepCount - 1) : 0.0;
    // Cut to whole pixels after the multiplication, so that the lost fractions do not add up from
    // step to step.
    m_PlaceThumb(m_liTrack.GetY() + static_cast<LONG>(dStep * static_cast<double>(ulStep)));
}

// Moves the lines down by one step. If a line starts exactly at the top, the gap above it comes
// into view next, otherwise one more row.
void DlgTextListCLASS::LineUp()
{
    if (GetLineCount() == 0 || m_ulStepCount <= 1 || m_FirstTop() >= m_rcList.Top())
        return;
    LONG             lDistance = m_lLineHeight;
    const PointCLASS ptTop = m_rcList.GetUpperLeft();
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos))
        if (m_lsLines.GetAtPos(pos).GetPos() == ptTop) {
            lDistance = m_lLineGap;
            break;
        }
    m_Shift(lDistance, 0);
    if (m_ulThumbStep >= 1)
        m_SetThumb(m_ulThumbStep - 1);
}

// Mirror of LineUp: a line that ends exactly at the top leaves its gap there, so the gap goes
// next. With rows of 16 and a gap of 8, a one-row line leaves in a step of 16, and its gap in a
// step of 8.
void DlgTextListCLASS::LineDown()
{
    if (GetLineCount() == 0 || m_ulStepCount <= 1 || m_LastBottom() <= m_rcList.Bottom())
        return;
    LONG             lDistance = m_lLineHeight;
    const PointCLASS ptTop = m_rcList.GetUpperLeft();
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos))
        if (m_lsLines.GetAtPos(pos).GetRect().GetLowerLeft() == ptTop) {
            lDistance = m_lLineGap;
            break;
        }
    m_Shift(-lDistance, 0);
    if (m_ulThumbStep + 1 < m_ulStepCount)
        m_SetThumb(m_ulThumbStep + 1);
}

void DlgTextListCLASS::PageUp()
{
    if (GetLineCount() == 0 || m_ulStepCount <= 1)
        return;
    const LONG lTop = m_rcList.Top();
    const LONG lFirst = m_FirstTop();
    if (lTop <= lFirst)
        return;
    // Less than a page is hidden above, so this goes straight to the start: with a list 100 high
    // and a gap of 8, that holds for up to 92.
    if (lTop - lFirst <= Height(m_rcList) - std::min(m_lLineGap, m_lLineHeight)) {
        Home();
        return;
    }
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos)) {
        const LONG lBottom = m_lsLines.GetAtPos(pos).GetRect().Bottom();
        if (lBottom < lTop)
            continue;
        if (lBottom == lTop) {
            // The gap stands at the top, so the page is the list's height less that gap.
            m_Shift(Height(m_rcList) - m_lLineGap, 0);
        } else {
            // Rows that do not meet the top evenly stop the move. Otherwise the row at the top
            // stays in view: with a height of 100 and rows of 16 the shift is 84, which takes that
            // row to the bottom.
            if (m_lLineHeight <= 0 || (lBottom - lTop) % m_lLineHeight != 0)
                return;
            m_Shift(Height(m_rcList) - m_lLineHeight, 0);
        }
        break;
    }
    // The list's height need not be a whole number of rows, so a page can end inside one. Because
    // the number of steps moved varies too, m_SyncThumb counts them afterwards.
    m_Align();
    m_SyncThumb();
}

void DlgTextListCLASS::PageDown()
{
    if (GetLineCount() == 0 || m_ulStepCount <= 1)
        return;
    const LONG lBottom = m_rcList.Bottom();
    const LONG lLast = m_LastBottom();
    if (lLast <= lBottom)
        return;
    if (lLast - lBottom <= Height(m_rcList) - m_lLineGap) {
        End();
        return;
    }
    if (m_lLineHeight <= 0)
        return;
    // Looks for the first line that ends below the list, since it shows what the bottom edge cuts
    // through. The distance then takes the last row or gap seen whole to the top.
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos)) {
        const RectCLASS rcLine = m_lsLines.GetAtPos(pos).GetRect();
        if (rcLine.Bottom() <= lBottom)
            continue;
        const LONG lTop = rcLine.Top();
        LONG       lDistance = 0;
        if (lTop > lBottom) {
            // The edge lies in a gap, so the last row of the line before it goes to the top. With
            // a list from 0 to 100, this line at 104, rows of 16 and a gap of 8, the distance is
            // 80, and the row from 80 to 96 moves to 0.
            lDistance = lTop - m_lLineHeight - m_lLineGap - m_rcList.Top();
        } else if (lTop == lBottom) {
            lDistance = Height(m_rcList) - m_lLineGap;
        } else {
            // r is the part row cut by the edge. In a list from 0 to 100 with rows of 16 and a gap
            // of 8, a line at 70 gives r = 14 and a distance of 70, so its one whole row goes to
            // the top. A line at 90 shows no whole row: r = 10, the distance is 82, and the gap
            // before it goes there.
            const LONG r = (lBottom - lTop) % m_lLineHeight;
            lDistance = Height(m_rcList) - (lBottom - r == lTop ? m_lLineGap : m_lLineHeight) - r;
        }
        m_Shift(-lDistance, 0);
        break;
    }
    m_SyncThumb();
}

void DlgTextListCLASS::Home()
{
    if (GetLineCount() == 0 || m_ulStepCount <= 1 || m_FirstTop() >= m_rcList.Top())
        return;
    m_Shift(m_rcList.Top() - m_FirstTop(), 0);
    m_PlaceThumb(m_liTrack.GetY());
    m_ulThumbStep = 0;
}

void DlgTextListCLASS::End()
{
    if (GetLineCount() == 0 || m_ulStepCount <= 1 || m_LastBottom() <= m_rcList.Bottom())
        return;
    m_Shift(m_rcList.Bottom() - m_LastBottom(), 0);
    // With the last line at the list's bottom, a row may be cut at the top; m_Align then moves the
    // lines a little further up and leaves a strip free below them.
    m_Align();
    // Set against the track's bottom directly, so the cut to whole pixels in m_SetThumb plays no
    // part.
    m_PlaceThumb(m_liTrack.GetRect().Bottom() - MediaHeight(m_liThumb));
    m_ulThumbStep = m_ulStepCount - 1;
}

// Exchanges the item's picture at the same position. The old and the new rectangle are both
// marked, as the pictures may differ in size.
void DlgTextListCLASS::m_Show(LayerItemCLASS& item, MediaCLASS* pMedia)
{
    AddDirty(item.GetRect());
    item = LayerItemCLASS(pMedia, item.GetPos());
    AddDirty(item.GetRect());
}

// The pictures are held by plain pointers, so they must outlive their use here. A pressed picture
// may be null; the mouse handlers then leave the normal one showing.
void DlgTextListCLASS::SetScrollArrows(MediaCLASS* pimgUp, const PointCLASS& ptUp, MediaCLASS* pimgDown,
                                       const PointCLASS& ptDown, MediaCLASS* pimgUpPressed,
                                       MediaCLASS* pimgDownPressed)
{
    AddDirty(m_liUpArrow.GetRect());
    AddDirty(m_liDownArrow.GetRect());
    m_pimgUp = pimgUp;
    m_pimgUpPressed = pimgUpPressed;
    m_pimgDown = pimgDown;
    m_pimgDownPressed = pimgDownPressed;
    m_liUpArrow = LayerItemCLASS(pimgUp, ptUp);
    m_liDownArrow = LayerItemCLASS(pimgDown, ptDown);
    AddDirty(m_liUpArrow.GetRect());
    AddDirty(m_liDownArrow.GetRect());
}

void DlgTextListCLASS::SetScrollBar(MediaCLASS* pimgTrack, const PointCLASS& pt, MediaCLASS* pimgThumb)
{
    AddDirty(m_liTrack.GetRect());
    AddDirty(m_liThumb.GetRect());
    m_liTrack = LayerItemCLASS(pimgTrack, pt);
    // The thumb shares the track's position, which is its place for step 0.
    m_liThumb = LayerItemCLASS(pimgThumb, pt);
    AddDirty(m_liTrack.GetRect());
    AddDirty(m_liThumb.GetRect());
}

void DlgTextListCLASS::SetBackground(const LayerItemCLASS& liBack)
{
    AddDirty(m_liBackground.GetRect());
    m_liBackground = liBack;
    m_rcBackground = m_liBackground.GetRect();
    AddDirty(m_rcBackground);
}

void DlgTextListCLASS::AddDirty(const RectCLASS& rc)
{
    if (!rc.IsEmpty())
        m_rcDirty |= rc;
}

void DlgTextListCLASS::Invalidate()
{
    AddDirty(m_rcList);
    for (const LayerItemCLASS* pItem : {&m_liBackground, &m_liUpArrow, &m_liDownArrow, &m_liTrack, &m_liThumb})
        pItem->Invalidate();
}

Boolean DlgTextListCLASS::IsDirty() const
{
    if (!m_rcDirty.IsEmpty())
        return TRUE;
    for (const LayerItemCLASS* pItem : {&m_liBackground, &m_liUpArrow, &m_liDownArrow, &m_liTrack, &m_liThumb})
        if (pItem->IsDirty())
            return TRUE;
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos))
        if (m_lsLines.GetAtPos(pos).IsDirty())
            return TRUE;
    return FALSE;
}

RegionCLASS DlgTextListCLASS::GetDirtyRegion() const
{
    ClipCLASS clip;
    GetDirtyClip(clip);
    return clip.GetRegion();
}

Boolean DlgTextListCLASS::GetDirtyClip(ClipCLASS& clip) const
{
    Boolean bAny = FALSE;
    if (!m_rcDirty.IsEmpty()) {
        clip.Add(m_rcDirty);
        bAny = TRUE;
    }
    // No early return, since each item has to add its own part to the clip.
    for (const LayerItemCLASS* pItem : {&m_liBackground, &m_liUpArrow, &m_liDownArrow, &m_liTrack, &m_liThumb})
        if (pItem->GetDirtyClip(clip))
            bAny = TRUE;
    return bAny;
}

Boolean DlgTextListCLASS::GetArea(ClipCLASS& clip) const
{
    Boolean bAny = FALSE;
    // The list's rectangle counts only while it has lines; the pictures count by their own
    // rectangles.
    if (GetLineCount() != 0 && !m_rcList.IsEmpty()) {
        clip.Add(m_rcList);
        bAny = TRUE;
    }
    for (const LayerItemCLASS* pItem : {&m_liBackground, &m_liUpArrow, &m_liDownArrow, &m_liTrack, &m_liThumb}) {
        const RectCLASS rc = pItem->GetRect();
        if (!rc.IsEmpty()) {
            clip.Add(rc);
            bAny = TRUE;
        }
    }
    return bAny;
}

void DlgTextListCLASS::Validate()
{
    m_rcDirty = RectCLASS();
    for (const LayerItemCLASS* pItem : {&m_liBackground, &m_liUpArrow, &m_liDownArrow, &m_liTrack, &m_liThumb})
        pItem->Validate();
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos))
        m_lsLines.GetAtPos(pos).Validate();
}

void DlgTextListCLASS::Update(const MilliSecCLASS& msNow)
{
    m_liBackground.Update(msNow);
}

void DlgTextListCLASS::Draw(BitSurfaceCLASS& bsrfDest, const ClipCLASS& clip) const
{
    m_liBackground.Draw(bsrfDest, clip);
    if (IsScrollable())
        for (const LayerItemCLASS* pItem : {&m_liUpArrow, &m_liDownArrow, &m_liTrack, &m_liThumb})
            pItem->Draw(bsrfDest, clip);
    if (m_rcList.IsEmpty())
        return;
    // Scrolled lines reach beyond the list, so they are cut to its rectangle. A null clip sets no
    // further limit, and one that misses the list leaves no line to draw.
    ClipCLASS clipList(m_rcList);
    if (!clip.IsNull())
        clipList &= clip;
    if (clipList.IsEmpty())
        return;
    for (SeqPos pos = m_lsLines.GetFirstPos(); pos != m_lsLines.NullPos(); pos = m_lsLines.GetNextPos(pos))
        m_lsLines.GetAtPos(pos).Draw(bsrfDest, clipList);
}

ULONG DlgTextListCLASS::GetKBytes() const
{
    ULONG ulKBytes = 0;
    for (const auto& pImage : m_vpImages)
        ulKBytes += pImage->GetKBytes();
    // A picture that is not set counts nothing.
    for (MediaCLASS* pMedia : {m_liBackground.GetMedia(), m_pimgUp, m_pimgUpPressed, m_pimgDown, m_pimgDownPressed,
                               m_liTrack.GetMedia(), m_liThumb.GetMedia()})
        if (pMedia)
            ulKBytes += pMedia->GetKBytes();
    return ulKBytes;
}

ULONG DlgTextListCLASS::OnMouseDown(const PointCLASS& pt, DialogLayerCLASS& dlgLayer, DWORD* pdwId)
{
    m_bMouseDown = TRUE;
    const ULONG ulIndex = GetIndex(pt);
    // A line wins over the scroll controls, and a press on it starts no scroll.
    if (ulIndex != ulITEM_NOT_FOUND) {
        if (pdwId)
            Check(GetID(pt, *pdwId), "GetID(ptMouse,*pdwUniqueID)");
        return ulIndex;
    }
    if (!IsScrollable())
        return ulITEM_NOT_FOUND;
    if (m_liUpArrow.GetRect().IsPtInRect(pt)) {
        m_eScrollMode = Scroll_LineUp;
        if (m_pimgUpPressed)
            m_Show(m_liUpArrow, m_pimgUpPressed);
        // The first step is taken at once; the timer is started for the repeats, which arrive
        // through the layer's Update.
        LineUp();
        Check(dlgLayer.StartTimer(), "dlgLayer.StartTimer()");
    } else if (m_liDownArrow.GetRect().IsPtInRect(pt)) {
        m_eScrollMode = Scroll_LineDown;
        if (m_pimgDownPressed)
            m_Show(m_liDownArrow, m_pimgDownPressed);
        LineDown();
        Check(dlgLayer.StartTimer(), "dlgLayer.StartTimer()");
    } else if (m_liThumb.GetRect().IsPtInRect(pt)) {
        m_eScrollMode = Scroll_Thumb;
        // Remembers where the mouse took hold: a pointer at 57 and a thumb top at 50 give 7. The
        // drag subtracts this, so the thumb does not jump to the pointer.
        m_lThumbGrab = pt.Y() - m_liThumb.GetY();
    } else if (m_liTrack.GetRect().IsPtInRect(pt)) {
        // The thumb lies on the track and was tested before it, so the rest of the track is split
        // at the thumb's top.
        if (pt.Y() < m_liThumb.GetY()) {
            m_eScrollMode = Scroll_PageUp;
            PageUp();
        } else {
            m_eScrollMode = Scroll_PageDown;
            PageDown();
        }
        Check(dlgLayer.StartTimer(), "dlgLayer.StartTimer()");
    } else {
        m_eScrollMode = Scroll_None;
    }
    return ulITEM_NOT_FOUND;
}

// Turns the mouse position into steps and lets LineUp or LineDown do the scrolling. Needs
// m_ulStepCount above 1, as it divides by one less. FALSE means that the steps could not be
// counted afterwards.
Boolean DlgTextListCLASS::m_DragThumb(const PointCLASS& pt)
{
    const LONG lLeft = m_liThumb.GetX();
    const LONG lRight = lLeft + static_cast<LONG>(m_liThumb.GetSrcRect().GetWidth());
    if (pt.X() < lLeft - lTHUMB_BAND || pt.X() > lRight + lTHUMB_BAND) {
        // Too far to the side, the thumb goes back to the place of its current step and the lines
        // stay where they are.
        m_SetThumb(m_ulThumbStep);
        return TRUE;
    }
    const LONG   lTrackTop = m_liTrack.GetY();
    const LONG   lTravel = MediaHeight(m_liTrack) - MediaHeight(m_liThumb);
    const LONG   lNewTop = std::max(lTrackTop, std::min(pt.Y() - m_lThumbGrab, lTrackTop + lTravel));
    const double dStep = static_cast<double>(lTravel) / static_cast<double>(m_ulStepCount - 1);
    const LONG   lStepTop = lTrackTop + static_cast<LONG>(dStep * static_cast<double>(m_ulThumbStep));
    // A track shorter than the step count gives steps under a pixel: one
    // row per pixel then.
    const LONG lStepPixels = std::max<LONG>(static_cast<LONG>(dStep), 1);
    // With a track top of 100, a travel of 80 and 5 steps, step 1 stands at 120. A new top of 165
    // is 45 away, and 45 / 20 gives two moves down.
    const LONG lRows = (lNewTop > lStepTop ? lNewTop - lStepTop : lStepTop - lNewTop) / lStepPixels;
    for (LONG i = 0; i < lRows; ++i) {
        const LONG lBefore = m_FirstTop();
        lNewTop < lStepTop ? LineUp() : LineDown();
        // LineUp and LineDown do nothing at the ends, so lines that have not moved end the loop.
        if (m_FirstTop() == lBefore)
            break;
    }
    const ULONG ulStep = m_CountSteps(m_rcList);
    if (ulStep >= m_ulStepCount)
        return FALSE;
    m_SetThumb(ulStep);
    // m_SetThumb has stored the step and put the thumb on it; this second placing lets the thumb
    // follow the mouse between steps until m_EndHeldScroll snaps it back.
    m_PlaceThumb(lNewTop);
    return TRUE;
}

ULONG DlgTextListCLASS::OnMouseMove(const PointCLASS& pt, DialogLayerCLASS& dlgLayer, ULONG ulPrevHover)
{
    if (m_bMouseDown && IsScrollable()) {
        switch (m_eScrollMode) {
        case Scroll_LineUp:
        case Scroll_LineDown: {
            const Boolean   bUp = m_eScrollMode == Scroll_LineUp;
            LayerItemCLASS& liArrow = bUp ? m_liUpArrow : m_liDownArrow;
            MediaCLASS*     pimgNormal = bUp ? m_pimgUp : m_pimgDown;
            MediaCLASS*     pimgPressed = bUp ? m_pimgUpPressed : m_pimgDownPressed;
            if (liArrow.GetRect().IsPtInRect(pt)) {
                // A move over the held arrow takes a step of its own, besides the repeats from the
                // timer.
                bUp ? LineUp() : LineDown();
                Check(dlgLayer.StartTimer(), "dlgLayer.StartTimer()");
                if (pimgPressed && liArrow.GetMedia() == pimgNormal)
                    m_Show(liArrow, pimgPressed);
            } else {
                if (pimgPressed && liArrow.GetMedia() == pimgPressed)
                    m_Show(liArrow, pimgNormal);
                // Off the arrow the repeat ends, with or without a pressed picture.
                dlgLayer.StopScroll();
            }
            break;
        }
        case Scroll_Thumb:
            if (!m_DragThumb(pt))
                return ulITEM_NOT_FOUND;
            break;
        case Scroll_PageUp:
        case Scroll_PageDown: {
            const Boolean bOnTrack = m_liTrack.GetRect().IsPtInRect(pt);
            // The held part is the track above the thumb or below it. Once paging has brought the
            // thumb under the mouse, the next move stops the repeat; coming back to the part
            // starts it again.
            const Boolean bOnPart = bOnTrack && (m_eScrollMode == Scroll_PageUp ? pt.Y() < m_liThumb.GetY()
                                                                                : pt.Y() >= m_liThumb.GetRect().Bottom());
            if (!bOnPart && dlgLayer.IsTimerRunning())
                dlgLayer.StopScroll();
            else if (bOnPart && !dlgLayer.IsTimerRunning())
                Check(dlgLayer.StartTimer(), "dlgLayer.StartTimer()");
            break;
        }
        default:
            break;
        }
    }
    const ULONG ulIndex = GetIndex(pt);
    if (m_bSelectable) {
        // The old line is reset before the new one is set; in the other order a move within one
        // line would leave it unselected.
        if (ulPrevHover != ulITEM_NOT_FOUND)
            Deselect(ulPrevHover);
        Select(ulIndex);
    }
    return ulIndex;
}

// Undoes what a press changed: the arrow pictures, the thumb's place between steps, and the timer.
// The initial wait has to return too, or the next press would repeat after the shorter wait set by
// m_StartScroll.
void DlgTextListCLASS::m_EndHeldScroll(DialogLayerCLASS& dlgLayer)
{
    if (m_pimgUpPressed && m_liUpArrow.GetMedia() == m_pimgUpPressed)
        m_Show(m_liUpArrow, m_pimgUp);
    if (m_pimgDownPressed && m_liDownArrow.GetMedia() == m_pimgDownPressed)
        m_Show(m_liDownArrow, m_pimgDown);
    if (m_eScrollMode == Scroll_Thumb)
        m_SetThumb(m_ulThumbStep);
    dlgLayer.StopScroll();
    dlgLayer.ResetScrollWait();
}

ULONG DlgTextListCLASS::OnMouseUp(const PointCLASS& pt, DialogLayerCLASS& dlgLayer, DWORD* pdwId)
{
    // Cleared even if the list cannot scroll, so that later moves are not taken for a held scroll.
    m_bMouseDown = FALSE;
    // A release over a line ends a held scroll too, so that it cannot repeat on.
    if (IsScrollable())
        m_EndHeldScroll(dlgLayer);
    const ULONG ulIndex = GetIndex(pt);
    if (ulIndex != ulITEM_NOT_FOUND && pdwId)
        Check(GetID(pt, *pdwId), "GetID(ptMouse,*pdwUniqueID)");
    return ulIndex;
}
