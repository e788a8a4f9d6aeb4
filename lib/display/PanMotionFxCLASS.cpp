/*
 * Slides two pictures and the seam between them across the view. The constructor prepares the
 * blended seam and the smeared copies up front; each Step then only changes source and destination
 * rectangles, which Apply draws side by side. When the seam would leave the view, Step sets
 * m_bFinished, and the next Apply draws the sharp new picture and sets m_bDone. IsDone answers
 * m_bDone, so the effect ends only after that last Apply.
 */
#include "lib/display/PanMotionFxCLASS.h"

#include <array>

#include "lib/core/AssertFailed.h"
#include "lib/display/MotionSeam.h"

namespace {

// The step widths in pixels; every step after the last uses the last.
constexpr std::array<LONG, 10> arrPAN_DELTA = {100, 25, 50, 100, 125, 125, 100, 50, 25, 25};

RectCLASS Columns(LONG lLeft, LONG lRight, LONG lHeight)
{
    return {lLeft, 0, lRight, lHeight};
}

}  // namespace

PanMotionFxCLASS::PanMotionFxCLASS(const RectCLASS& rcFx, const BitImageCLASS& bimFrom, const BitImageCLASS& bimTo,
                                   Boolean bFromRight, const MilliSecCLASS& msDuration1,
                                   const MilliSecCLASS& msDuration2, const TransparencyCLASS& tpBlend)
    : FxCLASS(rcFx),
      FxTimingCLASS(msDuration1, msDuration2),
      m_bFromRight(bFromRight),
      m_bimFrom(bimFrom),
      m_bimTo(bimTo),
      m_bimToBlur(bimTo),
      m_bimFromBlur(bimFrom),
      m_iDelta(arrPAN_DELTA[0])
{
    // The seam's mask, ramping from 254 at the left column to 1 at the right.
    BitSurfaceCLASS   bsrfAlphaMask;
    // Declared after the mask surface, so it is destroyed before the surface it depends on.
    TransparencyCLASS tpAlphaMask;
    qfMakeSeamMask(bsrfAlphaMask, tpAlphaMask, 254, 1, "bsrfAlphaMask.Create(rcBLEND,PixBuf_GWorld,BppCLASS::Bits_8)",
                   "bsrfAlphaMask.GetGWorld().AddAlphaRamp(254,1,rcBLEND,((Boolean)0))");
    const RectCLASS rcBlend = qfSeamRect();
    Check(m_bimBlend.Create(rcBlend), "m_bimBlend.Create(rcBLEND)");
    (void)m_bimBlend.SetTransparency(tpBlend);
    m_rcBlendSrc = m_bimBlend.GetRect();

    const LONG lWidthTo = static_cast<LONG>(m_bimTo.GetRect().GetWidth());
    const LONG lWidthFrom = static_cast<LONG>(m_bimFrom.GetRect().GetWidth());
    const LONG lHeight = static_cast<LONG>(m_bimTo.GetRect().GetHeight());

    // The seam: the left-hand picture's right edge fading into the
    // right-hand picture's left edge.
    BitImageCLASS& bimLeft = m_bFromRight ? m_bimFrom : m_bimTo;
    BitImageCLASS& bimRight = m_bFromRight ? m_bimTo : m_bimFrom;
    const LONG     lRightEdge = static_cast<LONG>(bimRight.GetRect().GetWidth());
    (void)qfBuildSeam(bimRight.GetBitSurface(), rcBlend, bimLeft.GetBitSurface(),
                      Columns(lRightEdge - lSEAM_WIDTH, lRightEdge, rcBlend.Bottom()), m_bimBlend.GetBitSurface(),
                      tpAlphaMask);

    // The smear runs against the motion of the incoming picture.
    const RectCLASS rcPan(0, 0, 600, 240);
    const LONG      lDir = m_bFromRight ? 1 : -1;
    (void)qfSmear(m_bimTo.GetBitSurface(), m_bimToBlur.GetBitSurface(), rcPan, lDir);
    (void)qfSmear(m_bimFrom.GetBitSurface(), m_bimFromBlur.GetBitSurface(), rcPan, lDir);

    // The new picture starts with no columns showing and the seam at the edge it enters from. The
    // seam already holds 100 columns of each picture, so both source rectangles leave those out.
    // For 600-pixel pictures entering from the left, m_rcToSrc is 500 to 500, m_rcFromSrc 100 to
    // 600 and the seam 0 to 100.
    if (!m_bFromRight) {
        m_rcToSrc = Columns(lWidthTo - lSEAM_WIDTH, lWidthTo - lSEAM_WIDTH, lHeight);
        m_rcToDst = Columns(0, 0, lHeight);
        m_rcFromSrc = Columns(lSEAM_WIDTH, lWidthFrom, lHeight);
        m_rcBlendDst = Columns(0, lSEAM_WIDTH, lHeight);
    } else {
        m_rcToSrc = Columns(lSEAM_WIDTH, lSEAM_WIDTH, lHeight);
        m_rcToDst = Columns(lWidthTo, lWidthTo, lHeight);
        m_rcFromSrc = Columns(0, lWidthFrom - lSEAM_WIDTH, lHeight);
        m_rcBlendDst = Columns(lWidthTo - lSEAM_WIDTH, lWidthTo, lHeight);
    }
    m_rcFromDst = m_rcFromSrc;
}

void PanMotionFxCLASS::Step(const MilliSecCLASS& msNow)
{
    Tick(msNow);
    if (IsDone()) {
        return;
    }
    ++m_iStep;
    // m_iStep is already 1 on the first call, so the first move is 25 pixels; the leading 100 is
    // only what GetDelta answers before any step. With 600-pixel pictures, moves of 25, 50, 100,
    // 125 and 125 carry the seam 425 pixels, and the sixth, 100 more, would pass the edge and so
    // finishes the pan.
    m_iDelta = arrPAN_DELTA[static_cast<size_t>(std::min<LONG>(m_iStep, arrPAN_DELTA.size() - 1))];
    const LONG lWidthTo = static_cast<LONG>(m_bimTo.GetRect().GetWidth());
    const LONG lWidthFrom = static_cast<LONG>(m_bimFrom.GetRect().GetWidth());
    if (m_bFromRight) {
        m_StepFromRight(lWidthTo);
        if (m_rcBlendDst.Left() - m_iDelta < 0) {
            m_bFinished = TRUE;
        } else {
            m_rcBlendDst.Offset(PointCLASS(-m_iDelta, 0));
        }
    } else {
        m_StepFromLeft(lWidthTo, lWidthFrom);
        if (m_rcBlendDst.Right() + m_iDelta > lWidthFrom) {
            m_bFinished = TRUE;
        } else {
            m_rcBlendDst.Offset(PointCLASS(m_iDelta, 0));
        }
    }
    Invalidate();
}

// Uncovers the new picture leftwards from its seam columns while its destination grows rightwards
// from 0. The old picture gives up columns on its right and so seems to slide out. After a first
// step of 25 with 600-pixel pictures, new columns 475 to 500 are drawn at 0 to 25, and old columns
// 100 to 575 at 125 to 600.
void PanMotionFxCLASS::m_StepFromLeft(LONG lWidthTo, LONG lWidthFrom)
{
    (void)lWidthTo;
    const LONG lHidden = m_rcToSrc.Left();
    if (lHidden > m_iDelta) {
        m_rcToSrc.Left() -= m_iDelta;
        m_rcToDst.Right() += m_iDelta;
        m_rcFromSrc.Right() -= m_iDelta;
        m_rcFromDst.Left() += m_iDelta;
        // Reached only when the old picture is narrower than the new one and runs out first; both
        // rectangles are then made empty instead of inverted.
        if (m_rcFromSrc.Right() < m_rcFromSrc.Left()) {
            m_rcFromSrc.Right() = m_rcFromSrc.Left();
            m_rcFromDst.Left() = lWidthFrom;
            m_rcFromDst.Right() = lWidthFrom;
        }
    } else {
        m_rcToSrc.Left() = 0;
        m_rcToDst.Right() += lHidden;
        m_rcFromSrc.Right() = m_rcFromSrc.Left();
        m_rcFromDst.Left() = m_rcFromDst.Right();
    }
}

// Mirrors m_StepFromLeft: the new picture's source grows rightwards from column 100 while its
// destination grows leftwards from the right edge.
void PanMotionFxCLASS::m_StepFromRight(LONG lWidthTo)
{
    const LONG lHidden = lWidthTo - m_rcToSrc.Right();
    if (lHidden > m_iDelta) {
        m_rcToSrc.Right() += m_iDelta;
        m_rcToDst.Left() -= m_iDelta;
        m_rcFromSrc.Left() += m_iDelta;
        m_rcFromDst.Right() -= m_iDelta;
        if (m_rcFromSrc.Right() < m_rcFromSrc.Left()) {
            m_rcFromSrc.Left() = m_rcFromSrc.Right();
            m_rcFromDst.Left() = 0;
            m_rcFromDst.Right() = 0;
        }
    } else {
        m_rcToSrc.Right() = lWidthTo;
        m_rcToDst.Left() -= lHidden;
        m_rcFromSrc.Left() = m_rcFromSrc.Right();
        m_rcFromDst.Right() = m_rcFromDst.Left();
    }
}

Boolean PanMotionFxCLASS::Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource,
                                const RectCLASS& rcDest, const ClipCLASS& clip)
{
    (void)media;
    const PointCLASS ptPlace(rcDest.Left(), rcDest.Top());
    RectCLASS        rcWork = GetRect();
    // Carries the effect's area from source to destination coordinates, so that drawing stays
    // inside it.
    rcWork.Offset(PointCLASS(rcDest.Left() - rcSource.Left(), rcDest.Top() - rcSource.Top()));
    ClipCLASS clipWork(rcWork);
    if (!clip.IsNull()) {
        clipWork &= clip;
    }
    auto placed = [&ptPlace](RectCLASS rc) {
        rc.Offset(ptPlace);
        return rc;
    };
    if (m_bFinished) {
        const Boolean bDrawn = m_bimTo.Draw(bsrfDest, m_bimTo.GetRect(), placed(m_bimTo.GetRect()), clipWork);
        // Set even when the draw fails, so that the effect still ends.
        m_bDone = TRUE;
        return bDrawn;
    }
    Boolean bAny = m_bimFromBlur.Draw(bsrfDest, m_rcFromSrc, placed(m_rcFromDst), clipWork);
    // Each Draw stands before bAny, so all three parts are drawn whatever the others answered.
    bAny = m_bimBlend.Draw(bsrfDest, m_rcBlendSrc, placed(m_rcBlendDst), clipWork) || bAny;
    bAny = m_bimToBlur.Draw(bsrfDest, m_rcToSrc, placed(m_rcToDst), clipWork) || bAny;
    return bAny;
}
