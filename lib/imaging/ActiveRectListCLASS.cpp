/*
 * Keeps rectangles sorted by left edge, so that GetBands can merge them into separate intervals in
 * a single pass.
 */
#include "lib/imaging/ActiveRectListCLASS.h"

Boolean ActiveRectListCLASS::Add(const RectCLASS& rc)
{
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos)) {
        if (GetAtPos(pos).Left() > rc.Left()) {
            SetCurrPos(pos);
            return InsertBeforeCurr(rc);
        }
    }
    return InsertLast(rc);
}

Boolean ActiveRectListCLASS::Delete(const RectCLASS& rc)
{
    for (SeqPos pos = GetFirstPos(); pos != NullPos(); pos = GetNextPos(pos)) {
        if (IsEqualItem(GetAtPos(pos), rc)) {
            DeleteAtPos(pos);
            return TRUE;
        }
    }
    return FALSE;
}

void ActiveRectListCLASS::GetBands(tOrderedSeq<RectBandCLASS>& bands, const RectEdgeCLASS& edge)
{
    bands.DeleteAll();
    if (IsEmpty())
        return;
    const RectCLASS& rcFirst = GetFirst();
    RectBandCLASS    band(rcFirst.Left(), rcFirst.Right(), edge.GetY());
    while (GoNext()) {
        const RectCLASS& rc = GetCurr();
        // A rectangle ending inside the band adds nothing; going on would pull the band's right
        // edge back.
        if (rc.Right() < band.m_lRight)
            continue;
        // Rectangles 0-10, 5-20 and 30-40 give the bands 0-20 and 30-40.
        if (rc.Left() > band.m_lRight) {
            bands.InsertLast(band);
            band.m_lLeft = rc.Left();
        }
        band.m_lRight = rc.Right();
    }
    // The last band is still open when the loop ends.
    bands.InsertLast(band);
}
