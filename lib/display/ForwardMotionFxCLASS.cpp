/*
 * Draws a transition between two pictures as two vertical seams that part from a column or close
 * in from the sides. The constructor prepares the seam mask and a smeared starting picture, which
 * the first Apply shows and then unloads. After that, Step shifts both seams and Apply composes
 * the frame from left to right: outer picture, seam, inner picture, seam, outer picture. Apply
 * also decides when the motion is done, and Step then stops asking for redraws.
 */
#include "lib/display/ForwardMotionFxCLASS.h"

#include <algorithm>

#include "lib/core/AssertFailed.h"
#include "lib/display/MediaCLASS.h"
#include "lib/display/MotionSeam.h"

ForwardMotionFxCLASS::ForwardMotionFxCLASS(const PointCLASS& ptFocus, const RectCLASS& rcFx, MediaCLASS& mediaOuter,
                                           MediaCLASS& mediaInner, const MilliSecCLASS& msDuration1,
                                           const MilliSecCLASS& msDuration2, Boolean bOpen,
                                           const TransparencyCLASS& tpDraw)
    : FxCLASS(rcFx),
      FxTimingCLASS(msDuration1, msDuration2),
      m_iLeft(bOpen ? ptFocus.X() - lSEAM_WIDTH : 0),
      m_iRight(bOpen ? ptFocus.X() : static_cast<LONG>(rcFx.GetWidth()) - lSEAM_WIDTH),
      m_bOpen(bOpen),
      m_bsrfTo(mediaInner.GetBitSurface()),
      m_bsrfFrom(mediaOuter.GetBitSurface()),
      m_transDraw(tpDraw)
{
    // The seam's mask, ramping from 1 at the left column to 254 at the right.
    qfMakeSeamMask(m_bsrfAlphaMask, m_tpAlphaMask, 1, 254,
                   "m_bsrfAlphaMask.Create(rcBLEND,PixBuf_GWorld,BppCLASS::Bits_8)",
                   "m_bsrfAlphaMask.GetGWorld().AddAlphaRamp(1,254,rcBLEND,((Boolean)0))");
    Check(m_bsrfBlend.Create(qfSeamRect(), PixBuf_Default, BppCLASS(BppCLASS::Bits_UseScreenDepth)),
          "m_bsrfBlend.Create(rcBLEND)");

    // The starting picture, smeared in two parts either side of the focus.
    m_bsrfBlur = m_bOpen ? m_bsrfFrom : m_bsrfTo;
    BitSurfaceCLASS bsrfSmeared = m_bsrfBlur;
    const RectCLASS rcPicture = bsrfSmeared.GetRect();
    // A focus outside the picture would give one part crossed edges; clamped, that part is merely
    // empty.
    const LONG      lFocus = std::clamp(ptFocus.X(), rcPicture.Left(), rcPicture.Right());
    const LONG      lDir = m_bOpen ? 1 : -1;
    const RectCLASS rcLeftPart(rcPicture.Left(), rcPicture.Top(), lFocus, rcPicture.Bottom());
    const RectCLASS rcRightPart(lFocus, rcPicture.Top(), rcPicture.Right(), rcPicture.Bottom());
    (void)qfSmear(bsrfSmeared, m_bsrfBlur, rcLeftPart, lDir);
    (void)qfSmear(bsrfSmeared, m_bsrfBlur, rcRightPart, lDir);
}

void ForwardMotionFxCLASS::Step(const MilliSecCLASS& msNow)
{
    Tick(msNow);
    if (IsDone()) {
        return;
    }
    // The seams stay put until the starting picture has been drawn. With a seam width of 100 and
    // an opening at column 320 they start at 220 and 320, so the first composed frame has them at
    // 120 and 420.
    if (!m_bFirstApply) {
        const LONG lMove = m_bOpen ? lSEAM_WIDTH : -lSEAM_WIDTH;
        m_iLeft -= lMove;
        m_iRight += lMove;
    }
    Invalidate();
}

Boolean ForwardMotionFxCLASS::m_Copy(BitSurfaceCLASS& bsrfSource, BitSurfaceCLASS& bsrfDest, LONG lLeft, LONG lRight,
                                     LONG lHeight, const PointCLASS& ptPlace, const ClipCLASS& clip)
{
    // A seam clamped to the picture's edge leaves no columns beside it. That is normal, and FALSE
    // keeps the empty band from counting as drawn.
    if (lRight <= lLeft) {
        return FALSE;
    }
    const RectCLASS rcSource(lLeft, 0, lRight, lHeight);
    RectCLASS       rcDest(rcSource);
    rcDest.Offset(ptPlace);
    return bsrfSource.BlastTo(bsrfDest, rcSource, rcDest, clip, m_transDraw);
}

Boolean ForwardMotionFxCLASS::m_Seam(BitSurfaceCLASS& bsrfUnder, BitSurfaceCLASS& bsrfOver, BitSurfaceCLASS& bsrfDest,
                                     const RectCLASS& rcColumns, const PointCLASS& ptPlace, const ClipCLASS& clip)
{
    if (rcColumns.IsEmpty()) {
        return FALSE;
    }
    (void)qfBuildSeam(bsrfUnder, rcColumns, bsrfOver, rcColumns, m_bsrfBlend, m_tpAlphaMask);
    // The blend surface holds the seam at its origin, while rcColumns lies in picture columns.
    // Both seams of a frame use this one surface, so a seam has to be copied out before the next
    // is built.
    RectCLASS rcSeam(rcColumns);
    rcSeam.MoveToOrigin();
    RectCLASS rcPlaced(rcColumns);
    rcPlaced.Offset(ptPlace);
    return m_bsrfBlend.BlastTo(bsrfDest, rcSeam, rcPlaced, clip, m_transDraw);
}

Boolean ForwardMotionFxCLASS::Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                                    const RectCLASS& rcDest, const ClipCLASS& clip)
{
    (void)media;
    RectCLASS rcWork = GetRect();
    // The effect rectangle is in source coordinates; this shift carries it to the destination,
    // where it limits the drawing even when the caller's clip is null.
    rcWork.Offset(PointCLASS(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top()));
    ClipCLASS clipWork(rcWork);
    if (!clip.IsNull()) {
        clipWork &= clip;
    }
    if (m_bFirstApply) {
        // Cleared before the copy, so the starting picture gets one attempt whether or not it
        // succeeds.
        m_bFirstApply = FALSE;
        const Boolean bDrawn = m_bsrfBlur.BlastTo(bsrfDest, rcSource, rcDest, clipWork, m_transDraw);
        m_bsrfBlur.Unload();
        return bDrawn;
    }

    const LONG       lWidth = static_cast<LONG>(m_bsrfTo.GetRect().GetWidth());
    // The bands take the same rows from both pictures, so the shorter picture sets the height.
    const LONG       lHeight = std::min({static_cast<LONG>(m_bsrfTo.GetRect().GetHeight()),
                                         static_cast<LONG>(m_bsrfFrom.GetRect().GetHeight()), LONG{240}});
    const PointCLASS ptPlace(rcDest.Left(), rcDest.Top());
    // A closing in a 640-column view goes from 0 and 540 to 100 and 440, 200 and 340, then 300 and
    // 240; there the seams have crossed and the outer picture is drawn whole.
    if (!m_bOpen && m_iLeft > m_iRight) {
        const Boolean bDrawn = m_Copy(m_bsrfFrom, bsrfDest, 0, lWidth, lHeight, ptPlace, clipWork);
        m_bDone = TRUE;
        return bDrawn;
    }
    auto       clamp = [lWidth](LONG lColumn) { return std::clamp<LONG>(lColumn, 0, lWidth); };
    const LONG xL = clamp(m_iLeft);
    const LONG xLB = clamp(m_iLeft + lSEAM_WIDTH);
    const LONG xR = clamp(m_iRight);
    const LONG xRB = clamp(m_iRight + lSEAM_WIDTH);

    Boolean bAny = m_Copy(m_bsrfFrom, bsrfDest, 0, xL, lHeight, ptPlace, clipWork);
    // The mask grows to the right, so the picture on the right of a seam is the one laid over. The
    // call stands before the || so that it runs even when bAny is already TRUE.
    bAny = m_Seam(m_bsrfFrom, m_bsrfTo, bsrfDest, RectCLASS(xL, 0, xLB, lHeight), ptPlace, clipWork) || bAny;
    bAny = m_Copy(m_bsrfTo, bsrfDest, xLB, xR, lHeight, ptPlace, clipWork) || bAny;
    bAny = m_Seam(m_bsrfTo, m_bsrfFrom, bsrfDest, RectCLASS(xR, 0, xRB, lHeight), ptPlace, clipWork) || bAny;
    bAny = m_Copy(m_bsrfFrom, bsrfDest, xRB, lWidth, lHeight, ptPlace, clipWork) || bAny;
    // Both seams are clamped to nothing, so the inner picture has just been drawn across the full
    // width.
    if (xLB == xL && xRB == xR) {
        m_bDone = TRUE;
    }
    return bAny;
}
