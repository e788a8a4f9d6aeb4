#pragma once

#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/FxCLASS.h"
#include "lib/display/FxTimingCLASS.h"
#include "lib/display/TransparencyCLASS.h"

// A forward motion between two view pictures: the inner picture opens out
// from a focus column between two soft seams until it fills the view, or
// starts almost full and closes until the outer picture fills it. The
// first frame is a smeared starting picture; the seams then move 100
// pixels per frame. Shares the pictures' pixels; main thread only.
class ForwardMotionFxCLASS final : public FxCLASS, public FxTimingCLASS {
public:
    ForwardMotionFxCLASS(const PointCLASS& ptFocus, const RectCLASS& rcFx, MediaCLASS& mediaOuter,
                         MediaCLASS& mediaInner, const MilliSecCLASS& msDuration1, const MilliSecCLASS& msDuration2,
                         Boolean bOpen, const TransparencyCLASS& tpDraw);
    ~ForwardMotionFxCLASS() override = default;

    Boolean IsDone() override { return m_bDone; }
    void    Step(const MilliSecCLASS& msNow) override;
    using FxCLASS::Apply;
    // Draws the current frame; the media itself is not drawn. TRUE when any
    // copy succeeded.
    Boolean Apply(MediaCLASS& media, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                  const ClipCLASS& clip) override;

    LONG GetLeft() const { return m_iLeft; }
    LONG GetRight() const { return m_iRight; }

private:
    // Copies columns of a picture to the destination, placed by ptPlace.
    Boolean m_Copy(BitSurfaceCLASS& bsrfSource, BitSurfaceCLASS& bsrfDest, LONG lLeft, LONG lRight, LONG lHeight,
                   const PointCLASS& ptPlace, const ClipCLASS& clip);
    // Builds the seam over rcColumns (the over picture through the seam
    // mask onto the under one) and copies it to the destination.
    Boolean m_Seam(BitSurfaceCLASS& bsrfUnder, BitSurfaceCLASS& bsrfOver, BitSurfaceCLASS& bsrfDest,
                   const RectCLASS& rcColumns, const PointCLASS& ptPlace, const ClipCLASS& clip);

    Boolean           m_bDone = FALSE;
    LONG              m_iLeft;
    LONG              m_iRight;
    Boolean           m_bFirstApply = TRUE;
    Boolean           m_bOpen;
    BitSurfaceCLASS   m_bsrfTo;
    BitSurfaceCLASS   m_bsrfFrom;
    BitSurfaceCLASS   m_bsrfBlend;
    BitSurfaceCLASS   m_bsrfBlur;
    TransparencyCLASS m_transDraw;
    BitSurfaceCLASS   m_bsrfAlphaMask;  // the seam's mask
    TransparencyCLASS m_tpAlphaMask;
};
